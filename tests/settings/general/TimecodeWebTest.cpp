// The Timecode and Web topics: what they show of the stored keys, the live
// previews of Timecode (for the running show only) and Revert's resend, the
// three rules of Web, a pasted line break dropped, and a tree whose "smpte"
// or "web" entry is no group refusing the apply.
#include "CaseNames.h"
#include "GeneralFixture.h"
#include "MVHTTPSocketTestAccess.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperRadioButton.h"
#include "settings/general/TimecodeSettingsPanel.h"
#include "settings/general/WebSettingsPanel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Adds a read position over the device's command log, so that each step of a test compares just
// the commands it caused. Offline the helpers give empty lists or true without looking at the log,
// so the same expectations serve both modes.
class TopicPage : public GeneralFixture
{
protected:
    // The Dravish commands since the last call, once count of them came (live).
    QStringList nextCommands(qsizetype count)
    {
        if (!live())
            return {};
        // Each on a connection of its own: on a loaded machine one may come seconds late.
        TestSupport::waitFor([&] { return f.commands().size() >= mTaken + count; });
        // The result of the wait is not checked: after a timeout the list is merely short and the
        // caller's comparison fails. The log is read in full, not up to count, so when two
        // commands have arrived where one was expected, both are returned and the extra one shows.
        const QStringList all = f.commands();
        QStringList next = all.mid(mTaken);
        mTaken = all.size();
        // Commands sent together travel on separate connections, in any order.
        next.sort();
        // Expected lists must be written in this sorted order too. A quote sorts before a capital
        // letter, so "smpte.skipSeconds" = 300 stands before SMPTE IN 0, whichever came first.
        return next;
    }
    QStringList expected(const QStringList &commands) const { return live() ? commands : QStringList(); }
    // Live: command comes, the last of the commands; those before it are taken too.
    bool cameLast(const QString &command)
    {
        if (!live())
            return true;
        // On an empty log the index is -1, for which value() gives an empty string instead of
        // failing, so the wait simply goes on.
        const bool came = TestSupport::waitFor(
            [&] { return f.commands().value(f.commands().size() - 1) == command; });
        // Everything so far counts as taken, however many commands came before the last; a later
        // nextCommands() would otherwise return them.
        mTaken = f.commands().size();
        return came;
    }
    qsizetype mTaken = 0;
};

using TimecodePage = TopicPage;
// The device's own answers matter: live only.
using LiveTimecodePage = TopicPage;
using WebPage = TopicPage;

const QString kSkip = QStringLiteral("\"smpte.skipSeconds\" = ");

} // namespace

TEST_P(TimecodePage, ShowsTheStoredValuesPinnedAndAnOutOfRangeValueIsAnEdit)
{
    // An absent skipEnable shows as ticked and absent skipSeconds as 300. Seconds are pinned to 0
    // to 86400, so 90000 becomes 86400 and -5 becomes 0, and such a correction enables Apply. A
    // boolean skipEnable = true shows unticked and is no edit, whereas the integer 2 shows ticked
    // and is one.
    const struct
    {
        const char *stored;
        bool ticked;
        const char *seconds;
        const char *source;
        bool touched;
    } table[] = {
        { "", true, "300", "Internal", false },
        { "skipEnable = 0;\n skipSeconds = 45;", false, "45", "Internal", false },
        { "skipEnable = true;", false, "300", "Internal", false },
        { "skipSeconds = 90000;", true, "86400", "Internal", true },
        { "skipSeconds = -5;", true, "0", "Internal", true },
        { "skipEnable = 2;", true, "300", "Internal", true },
        { "inputSource = 5;", true, "300", "Audio Input", true },
    };
    // Reloads add up over the table, while just the touched rows apply, so the expected count
    // rises there alone and ends at 4.
    int loads = 0;
    for (const auto &row : table) {
        auto *page = openOn<TimecodeSettingsPanel>(QByteArray("smpte = {\n ") + row.stored + "\n};\n",
                                                   QStringLiteral("Timecode"));
        ASSERT_TRUE(page) << row.stored;
        EXPECT_EQ(page->PlaybackSkipCheckbox()->isChecked(), row.ticked) << row.stored;
        EXPECT_EQ(page->PlaybackSkipField()->isEnabled(), row.ticked) << row.stored;
        EXPECT_EQ(page->PlaybackSkipField()->text(), row.seconds) << row.stored;
        EXPECT_EQ(page->InputSourceMenu()->currentText(), row.source) << row.stored;
        EXPECT_EQ(canApply(), row.touched) << row.stored;
        if (row.touched) {
            apply();
            libconfig::Config cfg;
            ASSERT_TRUE(stored(cfg) && reloaded(++loads));
            // lookup() throws for a missing key, and the int conversion throws for another type.
            // The row that stores nothing but skipSeconds = 90000 therefore also proves that Apply
            // adds skipEnable = 1 as an integer.
            EXPECT_EQ(QString::number(int(cfg.lookup("smpte.skipSeconds"))), row.seconds);
            EXPECT_EQ(int(cfg.lookup("smpte.skipEnable")), row.ticked ? 1 : 0);
            EXPECT_FALSE(canApply());
        }
        close();
    }
    ASSERT_TRUE(f.show.answered());
    // A count of 0 returns at once with all commands so far. The applies above cause commands of
    // their own, so the log is filtered rather than expected empty; filter() minds case, hence one
    // search for SMPTE and one for the lower-case key.
    EXPECT_EQ(nextCommands(0).filter("SMPTE").size() + f.commands().filter("smpte").size(), 0)
        << "filling sends nothing";
}

TEST_P(TimecodePage, EachChangeIsPreviewedForTheRunningShowAndRevertResendsBoth)
{
    auto *page = openOn<TimecodeSettingsPanel>("", QStringLiteral("Timecode"));
    ASSERT_TRUE(page);
    choose(page->InputSourceMenu(), 1);
    EXPECT_EQ(nextCommands(1), expected({ "SMPTE IN 1" }));
    QTest::mouseClick(page->PlaybackSkipCheckbox(), Qt::LeftButton);
    EXPECT_FALSE(page->PlaybackSkipField()->isEnabled());
    // Switching the skip off is previewed as 0 seconds. The disabled field keeps its 300, which
    // goes out again when the box is ticked.
    EXPECT_EQ(nextCommands(1), expected({ kSkip + "0" }));
    QTest::mouseClick(page->PlaybackSkipCheckbox(), Qt::LeftButton);
    EXPECT_EQ(nextCommands(1), expected({ kSkip + "300" }));
    type(page->PlaybackSkipField(), QStringLiteral("1"));
    EXPECT_EQ(nextCommands(1), expected({ kSkip + "1" }));
    QTest::keyClick(page->PlaybackSkipField(), Qt::Key_2);
    EXPECT_EQ(nextCommands(1), expected({ kSkip + "12" }));
    QTest::keyClick(page->PlaybackSkipField(), Qt::Key_X);
    EXPECT_EQ(page->PlaybackSkipField()->text(), "12") << "the text is the pinned number at once";
    // The rejected X still causes a preview, with the unchanged 12; this list would be empty if
    // the page sent changed numbers alone.
    EXPECT_EQ(nextCommands(1), expected({ kSkip + "12" }));
    type(page->PlaybackSkipField(), QStringLiteral("9"));
    type(page->PlaybackSkipField(), QStringLiteral("100000"));
    EXPECT_EQ(page->PlaybackSkipField()->text(), "86400");
    // Keys typed faster than the answers come: changes wait, the newest comes last.
    EXPECT_TRUE(cameLast(kSkip + "86400"));
    EXPECT_TRUE(canApply());

    revert();
    EXPECT_EQ(nextCommands(2), expected({ kSkip + "300", "SMPTE IN 0" })) << "both, whichever changed";
    EXPECT_EQ(page->PlaybackSkipField()->text(), "300");
    EXPECT_FALSE(canApply());

    // Another show than the running one: the edit stays, nothing is previewed.
    f.host().active = false;
    choose(page->InputSourceMenu(), 1);
    EXPECT_TRUE(canApply());
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg) && reloaded(1));
    EXPECT_EQ(int(cfg.lookup("smpte.inputSource")), 1);
    // This takes everything since the revert, so a preview sent by the choice above would stand
    // beside LOAD CONFIG and fail the comparison.
    EXPECT_EQ(nextCommands(1), expected({ "LOAD CONFIG" })) << "Apply itself sends nothing of the page's";
}

TEST_P(WebPage, ShowsAndStoresTheThreeRules)
{
    // The exact text * selects the rule for all origins, but " *" with its leading space counts as
    // an origin of its own. A missing key and one that holds a group both show as disabled, and
    // none of these stored values counts as an edit.
    const struct
    {
        const char *stored;
        const char *chosen;
        bool field;
    } table[] = {
        { "", "CORSDisabledRadio", false },
        { "web = {\n  corsOrigin = \"*\";\n};\n", "CORSAllRadio", false },
        { "web = {\n  corsOrigin = \" *\";\n};\n", "CORSOriginRadio", true },
        { "web = {\n  corsOrigin = bare;\n};\n", "CORSOriginRadio", true },
        { "web = {\n  corsOrigin = { a = 1; };\n};\n", "CORSDisabledRadio", false },
    };
    for (const auto &row : table) {
        auto *page = openOn<WebSettingsPanel>(row.stored, QStringLiteral("Web"));
        ASSERT_TRUE(page);
        auto *chosen = page->findChild<SuperRadioButton *>(QString::fromLatin1(row.chosen));
        ASSERT_TRUE(chosen);
        EXPECT_TRUE(chosen->isChecked()) << row.stored;
        EXPECT_EQ(page->CORSOriginField()->isEnabled(), row.field) << row.stored;
        EXPECT_FALSE(canApply()) << row.stored;
        close();
    }

    auto *page = openOn<WebSettingsPanel>("", QStringLiteral("Web"));
    ASSERT_TRUE(page);
    QTest::mouseClick(page->CORSOriginRadio(), Qt::LeftButton);
    EXPECT_TRUE(page->CORSOriginField()->hasFocus());
    leave(page->CORSOriginField());
    EXPECT_TRUE(page->CORSDisabledRadio()->isChecked()) << "an empty origin is no origin";
    QTest::mouseClick(page->CORSOriginRadio(), Qt::LeftButton);
    QTest::keyClicks(page->CORSOriginField(), QStringLiteral("https://Show.example"));
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg) && reloaded(1));
    EXPECT_STREQ(cfg.lookup("web.corsOrigin"), "https://Show.example");

    type(page->CORSOriginField(), QStringLiteral("https://show.example"));
    EXPECT_TRUE(canApply()) << "a case-only edit of the origin is an edit";
    type(page->CORSOriginField(), QStringLiteral("*"));
    leave(page->CORSOriginField());
    EXPECT_TRUE(page->CORSAllRadio()->isChecked());
    QTest::mouseClick(page->CORSDisabledRadio(), Qt::LeftButton);
    apply();
    ASSERT_TRUE(stored(cfg) && reloaded(2));
    // lookup() would throw if Apply had removed the key, so this tells an empty value from a
    // missing one.
    EXPECT_STREQ(cfg.lookup("web.corsOrigin"), "") << "the key stays, empty";
}

TEST_P(WebPage, APastedLineBreakOrTabNeverReachesTheOrigin)
{
    auto *page = openOn<WebSettingsPanel>("", QStringLiteral("Web"));
    ASSERT_TRUE(page);
    QTest::mouseClick(page->CORSOriginRadio(), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("https://a.example\r\nSet-Cookie:\tx"));
    focus(page->CORSOriginField());
    QTest::keyClick(page->CORSOriginField(), Qt::Key_V, Qt::ControlModifier);
    // The carriage return, the line feed and the tab are dropped and the text after them is kept,
    // so the two lines join into one.
    EXPECT_EQ(page->CORSOriginField()->text(), "https://a.exampleSet-Cookie:x");
    EXPECT_GE(f.hooks.beeps, 1);
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg) && reloaded(1));
    EXPECT_STREQ(cfg.lookup("web.corsOrigin"), "https://a.exampleSet-Cookie:x");
}

TEST_P(TopicPage, AnEntryThatIsNoGroupRefusesTheApplyAndNamesTheKey)
{
    f.hooks.recordAssertions();
    const QByteArray timecode = "smpte = 5;\n";
    auto *clock = openOn<TimecodeSettingsPanel>(timecode, QStringLiteral("Timecode"));
    ASSERT_TRUE(clock);
    choose(clock->InputSourceMenu(), 1);
    apply();
    ASSERT_EQ(f.hooks.messages.size(), 1);
    // The edit was to the input source, yet the message names skipEnable, so Apply does not write
    // the changed key alone.
    EXPECT_TRUE(f.hooks.messages.last().text.contains("smpte,skipEnable"));
    EXPECT_TRUE(canApply()) << "the edit stays";
    click(5);
    EXPECT_EQ(pageOf<TimecodeSettingsPanel>(), clock) << "the page stays with its edit";
    EXPECT_EQ(panel->SettingListBox()->selectedRow(), 4);
    close();
    EXPECT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.show.read("show.cfg"), timecode) << "nothing stored";

    const QByteArray web = "web = ( 1, 2 );\n";
    auto *origin = openOn<WebSettingsPanel>(web, QStringLiteral("Web"));
    ASSERT_TRUE(origin);
    EXPECT_TRUE(origin->CORSDisabledRadio()->isChecked());
    QTest::mouseClick(origin->CORSAllRadio(), Qt::LeftButton);
    // The attempts to leave and to close the Timecode page may have added messages, so the count
    // is taken just before this apply.
    const qsizetype messages = f.hooks.messages.size();
    apply();
    ASSERT_EQ(f.hooks.messages.size(), messages + 1);
    EXPECT_TRUE(f.hooks.messages.last().text.contains("web,corsOrigin"));
    EXPECT_TRUE(canApply());
    EXPECT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.show.read("show.cfg"), web);
    EXPECT_TRUE(reloaded(0));
}

// "4" then "5" typed while the device holds its answer to "4": 45 follows
// that answer, not the first command on a second connection.
TEST_P(LiveTimecodePage, SecondsTypedBeforeTheAnswerReachTheDeviceAfterIt)
{
    DeviceDouble &device = f.show.device;
    // This is the URL form of the command for 4, with %22 for a quote, + for a space and %3D for
    // the equals sign. The answer is held once, so the later command for 45 gets its own without a
    // release.
    const QString held = QStringLiteral("/exe.cgi?usr=-1&cmd=%22smpte.skipSeconds%22+%3D+4");
    ASSERT_TRUE(device.setHttpBehaviour(
        held,
        QJsonObject { { QStringLiteral("hold"), QStringLiteral("four") }, { QStringLiteral("times"), 1 } }));
    auto *page = openOn<TimecodeSettingsPanel>("", QStringLiteral("Timecode"));
    ASSERT_TRUE(page);
    type(page->PlaybackSkipField(), QStringLiteral("4"));
    EXPECT_EQ(nextCommands(1), QStringList { kSkip + "4" });
    QTest::keyClick(page->PlaybackSkipField(), Qt::Key_5);
    EXPECT_EQ(MVHTTPSocketTestAccess::underWay(f.show.controller, QStringLiteral("skipSeconds")).size(), 1)
        << "45 waits for the answer to 4";
    // Another setting goes out at once meanwhile.
    choose(page->InputSourceMenu(), 1);
    // The exact comparison also shows that 45 has not slipped out together with the input source.
    EXPECT_EQ(nextCommands(1), QStringList { "SMPTE IN 1" });
    EXPECT_EQ(page->PlaybackSkipField()->text(), "45");

    ASSERT_TRUE(device.release(QStringLiteral("four")));
    EXPECT_EQ(nextCommands(1), QStringList { kSkip + "45" });
    // seq puts the release and the arrival of 45 on one scale. last stays -1 if 45 was never
    // recorded, which fails the comparison below.
    qint64 released = -1, last = -1;
    for (const QJsonObject &entry : device.record()) {
        if (entry.value("kind").toString() == QLatin1String("released"))
            released = entry.value("seq").toInteger();
        if (entry.value("command").toString() == kSkip + "45")
            last = entry.value("seq").toInteger();
    }
    EXPECT_GT(last, released) << "45 left only once 4 was answered";
    EXPECT_EQ(page->PlaybackSkipField()->text(), "45");
}

// Bool() runs each test with false and with true. The live suite below takes true alone, since
// holding and releasing an answer needs the device.
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, TimecodePage, ::testing::Bool(), TestSupport::liveOrOffline);
INSTANTIATE_TEST_SUITE_P(Live, LiveTimecodePage, ::testing::Values(true), TestSupport::liveOrOffline);
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, WebPage, ::testing::Bool(), TestSupport::liveOrOffline);
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, TopicPage, ::testing::Bool(), TestSupport::liveOrOffline);
