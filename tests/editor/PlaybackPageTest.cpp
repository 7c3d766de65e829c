// The playback page of the DMX section: its stored side offline, and its live
// side against the device double's PLAD messages.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/config/DMXPlaybackEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "show/config/ShowConfig.h"

#include <QAccessible>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// Drives the playback page through the DMX editor shell: start() writes a show with two playbacks,
// opens the shell and picks the list row that shows the first of them. Offline, the tests compare
// the controls with that stored text and with what Apply writes back. Live, send() delivers PLAD
// messages, and the tests check which values reach the controls, which sync buttons appear, what
// command Apply sends and what the page subscribes to. Every test calls start() first, because
// page() returns null until the shell shows the playback page.
const QByteArray kShow = "dmx = {\n  playbackCount = 2;\n  playbacks = ( { mode = 1; }, { name = \"Side\"; } );\n};\n";

// Another page's registration: it hears every PLAD the page hears, in the same turn.
class PlaybackWatcher : public QObject, public WebSocketObserver
{
public:
    // Counts messages without reading them, so send() can tell that its own has been delivered
    // whatever the page does with it.
    void WebSocketMessage(quint32, const std::optional<QByteArray> &) override { ++heard; }
    int heard = 0;
};

// Holds the shell, the watcher and the helpers the tests share. The member f brings the show, the
// device double and the host that the panels talk to.
class PlaybackPage : public ::testing::Test
{
protected:
    // The order matters: link, stacks and show.cfg are in place before the shell opens, so the
    // page finds all three when it is created. The asserts in here only leave this helper, which
    // is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void start(bool live)
    {
        ASSERT_TRUE(f.start(live));
        if (live) {
            // A Morvantis 3 Base: the WebSocket link is for Morvantis 2 and 3.
            f.show.controller.model = 0x2042;
            f.show.controller.serial = QStringLiteral("30001");
            f.show.controller.WebSocketEstablish();
            // Waiting here makes sure the page opens on a connected controller and not while the
            // link is still being set up.
            ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
        }
        // In the stack popup these become rows 2 and 3, after None at row 0 and the separator at
        // row 1. The second name carries quotes for the quoting test.
        f.host().stacks = { QStringLiteral("Intro"), QStringLiteral("Say \"Hi\"") };
        ASSERT_TRUE(f.show.write("show.cfg", kShow));
        shell = new DMXEditorPanel;
        f.view->ShowPanel(shell, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return shell->loaded(); }));
        // Row 6 is the first playback's page. The click has to follow loaded(), and the page is
        // then waited for because it need not be current when the click returns.
        QTest::mouseClick(shell->UniverseListBox()->viewport(), Qt::LeftButton, {},
                          shell->UniverseListBox()->CellRect(6, 0).center());
        ASSERT_TRUE(TestSupport::waitFor([&] { return page() != nullptr; }));
    }
    // Lets the host's queue run dry before the fixture is destroyed, so no queued work outlives
    // the test that started it.
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // Looks the page up afresh on each call. It gives null before start() has made the shell and
    // while a different kind of panel is current, so it also serves as a wait condition.
    DMXPlaybackEditorPanel *page() const
    {
        return qobject_cast<DMXPlaybackEditorPanel *>(shell ? shell->ScrollView()->currentPanel() : nullptr);
    }
    // Sends one PLAD and waits until a watcher of the page's playback heard it.
    void send(const QJsonObject &fields)
    {
        // Taken before the message goes out. Comparing with the old count, not with zero, lets one
        // test send several messages and wait for each.
        const int before = watcher.heard;
        // The watcher joins at the first send, when start() has already opened the page, and the
        // flag keeps it to one registration per test.
        if (!watching) {
            watching = true;
            f.show.controller.WebSocketObserverAdd(&watcher, &f.form, { 0x03000002 });
        }
        QJsonObject message = fields;
        // The message kind goes in the key "name", replacing one the caller may have set. The
        // playback's own name travels as "playbackName".
        message.insert("name", "PLAD");
        ASSERT_TRUE(f.show.device.send(QJsonArray { message }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return watcher.heard > before; }));
    }
    // The order is mode, enabled, stopped, stack, Disable LTP, user access, as in kAll and kNone.
    // The name field is left out because it stays editable even before the first message.
    QList<bool> enabledControls() const
    {
        return { page()->ModePopup()->isEnabled(),      page()->EnabledCheckbox()->isEnabled(),
                 page()->StoppedCheckbox()->isEnabled(), page()->StackPopup()->isEnabled(),
                 page()->LTPDisableCheckbox()->isEnabled(), page()->UserAccessCheckbox()->isEnabled() };
    }
    // The indexes run name, mode, enabled, stopped, stack, LTP, user access. isHidden() reads the
    // button's own state, so a parent that is not on screen does not change the result.
    QList<bool> syncShown() const
    {
        QList<bool> shown;
        for (int i = 0; i < 7; ++i)
            shown << !page()->SyncButton(i)->isHidden();
        return shown;
    }

    // The user's choice of a row, as the popup's list reports it.
    static void choose(SuperPopupMenu *popup, int row)
    {
        // Setting the index from code does not emit activated, which Qt keeps for the user's
        // choices, so the signal is sent by hand afterwards, when the popup already shows the new
        // row.
        popup->setCurrentIndex(row);
        emit popup->activated(row);
    }

    EditorFixture f;
    DMXEditorPanel *shell = nullptr;
    PlaybackWatcher watcher;
    bool watching = false;
};

const QList<bool> kAll { true, true, true, true, true, true };
const QList<bool> kNone { false, false, false, false, false, false };

} // namespace

TEST_F(PlaybackPage, OfflineShowsTheDefaultsAndSendsNothing)
{
    // Without the macro a failed assert in start() would end only start(), and the lines below
    // would use a null page.
    ASSERT_NO_FATAL_FAILURE(start(false));
    DMXPlaybackEditorPanel *p = page();
    // The title counts from 1 and the configuration path from 0, so "Playback 1" is entry 0 of the
    // list. That entry stores no name.
    EXPECT_EQ(p->TitleLabel()->text(), "Playback 1");
    EXPECT_EQ(p->mPropertyPath(), "dmx,playbacks,0,");
    EXPECT_EQ(p->ModePopup()->currentText(), "Override");
    // The stored entry holds only its mode. This value and those of the other controls below are
    // therefore the page's defaults for absent keys.
    EXPECT_TRUE(p->EnabledCheckbox()->selected());
    EXPECT_FALSE(p->StoppedCheckbox()->selected());
    EXPECT_EQ(p->StackPopup()->currentText(), "None");
    EXPECT_EQ(p->StackPopup()->count(), 4) << "None, a separator and the window's stacks";
    EXPECT_FALSE(p->LTPDisableCheckbox()->selected());
    EXPECT_TRUE(p->UserAccessCheckbox()->selected());
    EXPECT_EQ(enabledControls(), kAll) << "offline, every control can be edited at once";
    EXPECT_EQ(syncShown(), QList<bool>(7, false));
    QTest::mouseClick(p->LTPDisableCheckbox(), Qt::LeftButton);
    // The fallback is true, so only a false that was really stored passes. A missing key would
    // fail.
    EXPECT_FALSE(shell->config()->GetBoolValue("dmx,playbacks,0,ltp", true)) << "Disable LTP stores ltp false";
    QTest::keyClicks(p->NameField(), "Front");
    EXPECT_EQ(shell->config()->GetStringValue("dmx,playbacks,0,name", {}), "Front");
    EXPECT_TRUE(shell->ApplyButton()->isEnabled());
    QTest::mouseClick(shell->ApplyButton(), Qt::LeftButton);
    // The file is read only once the host is idle, since Apply stores through the host's queue.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.read("show.cfg").contains("name = \"Front\";"));
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty());
}

// Each control reads as the label beside it, not as its kind.
TEST_F(PlaybackPage, EachControlReadsAsItsLabel)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    DMXPlaybackEditorPanel *p = page();
    const struct
    {
        QWidget *control;
        const char *heard;
    } controls[] = {
        { p->EnabledCheckbox(), "Enabled" },
        { p->StoppedCheckbox(), "Stopped" },
        { p->LTPDisableCheckbox(), "Disable LTP" },
        { p->UserAccessCheckbox(), "User Access" },
    };
    for (const auto &c : controls) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), c.heard);
    }
}

// Works through one live page in steps: a message for another playback, two for its own, the
// syncs, a mode the popup lacks and a control the user has changed. Each step builds on the
// configuration left by the one before.
TEST_F(PlaybackPage, TakesOverItsPlaybacksStateAndOffersSyncs)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    DMXPlaybackEditorPanel *p = page();
    EXPECT_EQ(enabledControls(), kNone) << "only the name before the first message";
    EXPECT_TRUE(p->NameField()->isEnabled());
    // Another playback's message changes nothing.
    send({ { "playbackNumber", 2 }, { "playbackFlags", 0x21 }, { "playbackMode", 4 } });
    EXPECT_EQ(enabledControls(), kNone);
    EXPECT_FALSE(p->livePropertiesValid());

    struct Row
    {
        int flags;
        int access;
        bool enabled, stopped, ltpDisabled, userAccess;
    };
    // The two rows expect opposite values in every column, so a control that ignored its message
    // would fail on one of them. The second row's state stays on the page for the sync checks
    // below.
    for (const Row &row : { Row { 0x21, 0x02, false, true, false, true }, Row { 0x80, 0x01, true, false, true, false } }) {
        send({ { "playbackNumber", 1 }, { "playbackFlags", row.flags }, { "playbackMode", 1 },
               { "stackName", "Intro" }, { "playbackName", "Main" }, { "accessFlags", row.access } });
        EXPECT_TRUE(p->livePropertiesValid());
        EXPECT_EQ(p->EnabledCheckbox()->selected(), row.enabled) << row.flags;
        EXPECT_EQ(p->StoppedCheckbox()->selected(), row.stopped) << row.flags;
        EXPECT_EQ(p->LTPDisableCheckbox()->selected(), row.ltpDisabled) << row.flags;
        EXPECT_EQ(p->UserAccessCheckbox()->selected(), row.userAccess) << row.access;
    }
    EXPECT_EQ(enabledControls(), kAll);
    EXPECT_EQ(p->NameField()->text(), "Main");
    EXPECT_EQ(p->StackPopup()->currentText(), "Intro");
    // Stored: no name, mode 1, enabled, not stopped, no stack, ltp on, user access.
    EXPECT_EQ(syncShown(), QList<bool>({ true, false, false, false, true, true, true }));
    // The tool tip speaks in the checkbox's terms, the reverse of the stored key. The stored ltp
    // of true reads as Disable LTP "False", and the click that makes it "True" stores ltp as
    // false.
    EXPECT_EQ(p->SyncButton(5)->toolTip(),
              "The default setting is \"False\".\nClick to change the default to \"True\".");
    QTest::mouseClick(p->SyncButton(5), Qt::LeftButton);
    EXPECT_FALSE(shell->config()->GetBoolValue("dmx,playbacks,0,ltp", true));
    // The button goes away because the stored value now equals the live one.
    EXPECT_TRUE(p->SyncButton(5)->isHidden());
    EXPECT_TRUE(shell->touched()) << "the configuration now differs from its stored copy";
    QTest::mouseClick(p->SyncButton(6), Qt::LeftButton);
    EXPECT_FALSE(shell->config()->GetBoolValue("dmx,playbacks,0,userAccess", true));

    // A mode without a row clears the popup, reads "Unknown" and syncs as its number.
    send({ { "playbackNumber", 1 }, { "playbackMode", 9 }, { "stackName", "Intro" }, { "playbackName", "Main" } });
    EXPECT_EQ(p->ModePopup()->currentIndex(), -1);
    EXPECT_TRUE(p->SyncButton(1)->toolTip().endsWith("\"Unknown\"."));
    QTest::mouseClick(p->SyncButton(1), Qt::LeftButton);
    // The number itself is stored although no row stands for it. The fallback of -1 cannot be
    // mistaken for the expected 9.
    EXPECT_EQ(shell->config()->GetIntValue("dmx,playbacks,0,mode", -1), 9);
    EXPECT_TRUE(p->SyncButton(1)->isHidden());

    // A control the user changed keeps the user's choice.
    choose(p->ModePopup(), 2);
    // The device now reports mode 4, but the popup stays on row 2, and no sync is offered for the
    // changed control either.
    send({ { "playbackNumber", 1 }, { "playbackMode", 4 }, { "stackName", "Intro" }, { "playbackName", "Main" } });
    EXPECT_EQ(p->ModePopup()->currentText(), "Scale");
    EXPECT_TRUE(p->SyncButton(1)->isHidden());
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "a sync sends nothing";
}

// Names go into the command quoted for Dravish: a quote cannot end the text early.
TEST_F(PlaybackPage, ApplySendsOneCommandWithQuotedNames)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    DMXPlaybackEditorPanel *p = page();
    // Sets the state the command must repeat: disabled, stopped, LTP on and user access on. These
    // turn up below as DIS, STO, ltp 1 and userAccess 1, though the test edits only the name and
    // the stack.
    send({ { "playbackNumber", 1 }, { "playbackFlags", 0x21 }, { "playbackMode", 1 }, { "stackName", "Intro" },
           { "playbackName", "Main" }, { "accessFlags", 0x02 } });
    // Selecting the old name first makes the typed text replace "Main" instead of being added to
    // it.
    p->NameField()->selectAll();
    QTest::keyClicks(p->NameField(), "Ma\"in");
    choose(p->StackPopup(), 3);
    ASSERT_EQ(p->StackPopup()->currentText(), "Say \"Hi\"");
    QTest::mouseClick(shell->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.commands().isEmpty(); }));
    ASSERT_TRUE(f.host().waitForIdle());
    // Compares the whole list, so a second command would fail too. Once the C++ escapes are
    // undone, the name is sent as "Ma\"in", with a backslash before its inner quote.
    EXPECT_EQ(f.commands(), QStringList({ "P1 SET playback.name \"Ma\\\"in\" SET playback.mode \"Override\" DIS STO "
                                          "STACK \"Say \\\"Hi\\\"\" SET playback.ltp 1 SET playback.userAccess 1" }))
        << "and no LOAD CONFIG while the page is shown";
    EXPECT_TRUE(f.show.read("show.cfg").contains("name = \"Ma\\\"in\";"));
    // Leaving the page with changes stores, and the reload follows again.
    QTest::keyClicks(p->NameField(), "!");
    QTest::mouseClick(shell->UniverseListBox()->viewport(), Qt::LeftButton, {},
                      shell->UniverseListBox()->CellRect(1, 0).center());
    ASSERT_TRUE(f.host().waitForIdle());
    // Waited for separately, because the reload may reach the device after the host has gone idle.
    EXPECT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("LOAD CONFIG"); }));
}

// The page subscribes to its playback while it is shown, once, and gives the
// subscription back when it is left.
TEST_F(PlaybackPage, SubscribesWhileShownAndOnlyOnce)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    // The playback entries of the newest subscription list the device received.
    const auto playbackEntries = [&] {
        // Stays -1 until a subscription list has arrived, which keeps "none received" apart from a
        // list without playback entries.
        int entries = -1;
        for (const QJsonObject &record : f.show.device.recordOf(QStringLiteral("ws")))
            if (record.value("id").toString() == "SUBL") {
                // The count restarts at each list, so the last one recorded decides the result.
                entries = 0;
                for (const QJsonValue &entry : record.value("entries").toArray())
                    entries += entry.toObject().value("kind").toInt() == 3 ? 1 : 0;
            }
        return entries;
    };
    const auto chooseRow = [&](int row) {
        QTest::mouseClick(shell->UniverseListBox()->viewport(), Qt::LeftButton, {},
                          shell->UniverseListBox()->CellRect(row, 0).center());
    };
    // Tests for exactly 1, so a playback subscribed twice in the same list would count 2 and time
    // out.
    EXPECT_TRUE(TestSupport::waitFor([&] { return playbackEntries() == 1; }));
    chooseRow(1);
    // Leaving the page must produce a new list without the playback. Its 0 also proves that the 1
    // awaited after returning comes from a later list.
    EXPECT_TRUE(TestSupport::waitFor([&] { return playbackEntries() == 0; }));
    chooseRow(6);
    ASSERT_TRUE(TestSupport::waitFor([&] { return page() != nullptr; }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return playbackEntries() == 1; }));
}
