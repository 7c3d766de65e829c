// A configuration file panel over the test window, live at the device double
// and offline: load, edit, apply (store, then "LOAD CONFIG"), revert, and the
// failures the panel must not hide.
#include "EditorFixture.h"
#include "PanelLeave.h"
#include "RecordingWebDAVListener.h"
#include "TestSupport.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "show/config/ShowConfig.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// The two names tell the playbacks apart in the assertions: index 0 is "Main", index 1 is "Side".
// preferredModel lies outside the dmx group and has no field in NamePanel, so finding it in the
// stored file shows that a store writes the whole tree and not only what the panel edits.
const QByteArray kShow = "dmx = {\n  playbackCount = 2;\n  playbacks = ( { name = \"Main\"; }, { name = \"Side\"; } );\n};\n"
                         "preferredModel = 8256;\n";

// A panel with one field: the first playback's name.
class NamePanel : public MVConfigEditorPanel
{
public:
    // The path is set here because open() does nothing more than hand the panel to ShowPanel, and
    // the load that follows has to ask for this file.
    explicit NamePanel(const QString &file = QStringLiteral("/show.cfg"))
        : field(new QLineEdit(this))
    {
        path = file;
        field->setAccessibleName(QStringLiteral("Name"));
        // textEdited is emitted for typing but not for setText, so filling the field from the tree
        // neither writes back into the tree nor runs CheckTouched.
        connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
            config()->SetStringValue(QStringLiteral("dmx,playbacks,0,name"), text, false);
            CheckTouched();
        });
    }
    void CopyToFields(const QVariant &, bool) override
    {
        // Counted before the tree is checked, so the fill that comes before any file has arrived
        // counts as well; the load test expects 1 then and 2 after the answer.
        ++filled;
        if (config())
            field->setText(config()->GetStringValue(QStringLiteral("dmx,playbacks,0,name"), QString()));
    }
    // Selecting first makes the keys replace the old name instead of adding to it. Real key events
    // are needed, since setText would not emit textEdited and the edit would never reach the tree.
    void type(const QString &text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    QLineEdit *field;
    int filled = 0;
};

// The parameter is passed to EditorFixture::start as its live flag: true runs a test against the
// device double, false runs it offline.
class ConfigPanel : public ::testing::TestWithParam<bool>
{
protected:
    // options() is called from SetUp and not from a constructor, so the override in
    // ConfigPanelRefused takes effect here.
    void SetUp() override { ASSERT_TRUE(f.start(GetParam(), options())); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    virtual DeviceDoubleOptions options() const { return {}; }

    // Writes the file before the panel is shown, because showing starts the load. mid(1) turns the
    // panel's "/show.cfg" into the show's "show.cfg". A gtest ASSERT needs a void function, so a
    // failed step is only recorded here and the panel is returned all the same.
    NamePanel *open(const QByteArray &text = kShow, const QString &file = QStringLiteral("/show.cfg"))
    {
        EXPECT_TRUE(f.show.write(file.mid(1), text));
        auto *panel = new NamePanel(file);
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitFor([panel] { return panel->loaded(); })) << "the load answers";
        return panel;
    }
    // The number is the total of LOAD CONFIG commands since the fixture started, not those since
    // the last call. Offline no command is ever recorded, so an idle queue is enough there; live,
    // the device's record is polled until the count is exactly met.
    bool storedAndReloaded(int loads)
    {
        if (!f.host().waitForIdle())
            return false;
        return !f.show.live() || TestSupport::waitFor([&] { return f.commands().count("LOAD CONFIG") == loads; });
    }

    EditorFixture f;
};

} // namespace

TEST_P(ConfigPanel, LoadsIntoTwoTreesWithTheFieldsReadOnlyUntilTheFileCame)
{
    ASSERT_TRUE(f.show.write("show.cfg", kShow));
    auto *panel = new NamePanel;
    f.view->ShowPanel(panel, {});
    EXPECT_FALSE(panel->field->isEnabled()) << "nothing typed now could be lost to the answer";
    EXPECT_EQ(panel->filled, 1) << "the host fills the fields once before the file arrives";
    ASSERT_TRUE(TestSupport::waitFor([panel] { return panel->loaded(); }));
    EXPECT_TRUE(panel->field->isEnabled());
    EXPECT_EQ(panel->filled, 2);
    EXPECT_EQ(panel->field->text(), "Main");
    EXPECT_FALSE(panel->touched());
    // The pointers must differ while the texts agree: were both the same tree, typing would change
    // the backup too and there would be nothing left to compare an edit with or to revert to.
    EXPECT_NE(panel->config(), panel->configBackup());
    EXPECT_EQ(panel->config()->StringValue(0), panel->configBackup()->StringValue(0));
}

TEST_P(ConfigPanel, AFileTheShowLacksLeavesThePageEditableFromEmpty)
{
    // No file is written first, unlike in open(), so the load gets its answer without one.
    auto *panel = new NamePanel(QStringLiteral("/variables.cfg"));
    f.view->ShowPanel(panel, {});
    EXPECT_FALSE(panel->field->isEnabled());
    // Waits for the field itself and not for loaded(), so a page that counted as loaded but stayed
    // greyed would fail here.
    ASSERT_TRUE(TestSupport::waitFor([panel] { return panel->field->isEnabled(); }))
        << "the answer without a file greys nothing for good";
    EXPECT_TRUE(panel->loaded()) << "an empty file stands in for the missing one";
    ASSERT_NE(panel->config(), nullptr);
    EXPECT_TRUE(panel->field->text().isEmpty());
    EXPECT_FALSE(panel->touched());
    panel->type(QStringLiteral("Front"));
    EXPECT_TRUE(panel->touched()) << "what is typed there is an edit, which Apply stores";
}

TEST_P(ConfigPanel, ApplyStoresThenReloadsAndCountsTheTextAsStoredAtOnce)
{
    NamePanel *panel = open();
    panel->ApplyChanges();
    // An untouched Apply must return before it queues anything, so this can be checked at once
    // without waiting for the host.
    EXPECT_EQ(f.host().started.size(), 0) << "an untouched panel queues nothing";
    panel->type(QStringLiteral("Front"));
    EXPECT_TRUE(panel->touched());
    panel->ApplyChanges();
    // Checked before any wait: the backup takes the new text when Apply is pressed, not when the
    // device answers. A store that fails must therefore put the old backup back, which
    // ConfigPanelRefused checks.
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->configBackup()->GetStringValue("dmx,playbacks,0,name", {}), "Front");
    ASSERT_EQ(f.host().updatedConfigs.size(), 1) << "the window has the text before the store runs";
    EXPECT_TRUE(f.host().updatedConfigs[0].contains("\"Front\""));
    ASSERT_TRUE(storedAndReloaded(1));
    // Storing and reloading are two steps, and both are started offline too; only the command
    // itself is missing there.
    ASSERT_EQ(f.host().started.size(), 2);
    EXPECT_TRUE(f.host().started[0].contains("show.cfg")) << qPrintable(f.host().started[0]);
    EXPECT_TRUE(f.show.read("show.cfg").contains("name = \"Front\";"));
    EXPECT_TRUE(f.show.read("show.cfg").contains("preferredModel = 8256;"));
}

TEST_P(ConfigPanel, AnotherFileIsStoredAndReloadedButNotHandedToTheWindow)
{
    // The content is the same as in the other tests, so the file name alone decides that
    // updatedConfigs stays empty.
    NamePanel *panel = open(kShow, QStringLiteral("/variables.cfg"));
    panel->type(QStringLiteral("X"));
    panel->ApplyChanges();
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.host().updatedConfigs.isEmpty());
    EXPECT_TRUE(f.show.read("variables.cfg").contains("\"X\""));
}

TEST_P(ConfigPanel, WithoutAutoReloadTheFileIsStoredAndNothingSent)
{
    NamePanel *panel = open();
    panel->type(QStringLiteral("Quiet"));
    panel->ApplyChanges();
    // Read when the queued step runs, not when Apply was pressed.
    panel->setAutoReloadConfig(false);
    // Without this wait the empty command list below would prove nothing, since a reload still in
    // the queue would look the same.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.read("show.cfg").contains("\"Quiet\""));
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty());
}

TEST_P(ConfigPanel, RevertRebuildsTheWorkingTreeFromTheStoredCopy)
{
    NamePanel *panel = open();
    panel->type(QStringLiteral("Gone"));
    // Taken after the typing, so the one further fill expected below can only come from
    // RevertConfig.
    const int filled = panel->filled;
    panel->RevertConfig();
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->filled, filled + 1);
    EXPECT_EQ(panel->field->text(), "Main");
    EXPECT_TRUE(f.host().started.isEmpty()) << "nothing is stored";
}

TEST_P(ConfigPanel, AReplyAfterClosingChangesNothing)
{
    ASSERT_TRUE(f.show.write("show.cfg", kShow));
    // The view may delete a closed panel at any later time; QPointer turns null then, where a
    // plain pointer would dangle.
    QPointer<NamePanel> panel = new NamePanel;
    f.view->ShowPanel(panel, {});
    // Closes the panel directly after its load was asked for, with no event loop run by the test
    // in between, so the answer finds it already closed.
    f.view->ShowPanel(nullptr, {});
    ASSERT_TRUE(panel->closed());
    const int filled = panel->filled;
    // A second load of the file, asked after the panel's, answers after it;
    // the closed panel waits for its deletion meanwhile.
    RecordingWebDAVListener later;
    ASSERT_TRUE(f.host().RequestLoadFile(QStringLiteral("/show.cfg"), &later, QVariant()));
    ASSERT_TRUE(later.waitForCalls(1));
    // Guards the calls below against a deleted panel, and shows that the panel still existed when
    // its answer came; otherwise the test would pass without testing anything.
    ASSERT_FALSE(panel.isNull());
    EXPECT_FALSE(panel->loaded());
    EXPECT_EQ(panel->filled, filled);
}

// A case-only edit is an edit: it is applied and stored.
TEST_P(ConfigPanel, ACaseOnlyEditCountsAsTouched)
{
    NamePanel *panel = open();
    // "Main" and "MAIN" differ in case alone, so a comparison that ignored case would leave the
    // panel untouched and Apply would store nothing.
    panel->type(QStringLiteral("MAIN"));
    EXPECT_TRUE(panel->touched());
    panel->ApplyChanges();
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.show.read("show.cfg").contains("name = \"MAIN\";"));
}

// Text cut halfway parses only up to the fault: it is shown, never stored.
TEST_P(ConfigPanel, ADamagedFileIsShownButNeverStored)
{
    // The dmx group is complete and comes first, so the playback's name can still be read; the
    // ports list after it is never closed.
    const QByteArray damaged = "dmx = {\n  playbackCount = 2;\n  playbacks = ( { name = \"Main\"; } );\n};\n"
                               "ports = ( { type = 1 \n preferredModel = 8256;\n";
    NamePanel *panel = open(damaged);
    EXPECT_EQ(panel->field->text(), "Main");
    // Zero or more is the byte position of the fault, and the same number is expected in the
    // message below.
    ASSERT_GE(panel->damagedAt(), 0);
    panel->type(QStringLiteral("Edited"));
    panel->ApplyChanges();
    // No wait is needed: the refusal comes before anything is queued.
    EXPECT_TRUE(f.host().started.isEmpty());
    EXPECT_EQ(f.show.read("show.cfg"), damaged) << "every entry after the fault survives";
    EXPECT_TRUE(panel->touched());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text,
              QStringLiteral("“show.cfg” is damaged at byte %1 and was not stored.").arg(panel->damagedAt()));
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty());

    // Leaving tries the apply again: refused, the user stays on the edits.
    EXPECT_EQ(TestSupport::MayLeave(panel), false);
    // The second message shows that leaving went through the same refused apply again and did not
    // drop the edit silently.
    EXPECT_EQ(f.hooks.messages.size(), 2);
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(panel->field->text(), "Edited");
    EXPECT_EQ(f.show.read("show.cfg"), damaged);
    // Reverting is the way out of a damaged file: with no edit pending, leaving has nothing to
    // store and so nothing to refuse.
    panel->RevertConfig();
    EXPECT_EQ(TestSupport::MayLeave(panel), true) << "nothing pending, nothing keeps the user";
}

// Leaving applies what is pending, and lets the user go.
TEST_P(ConfigPanel, LeavingAppliesTheEditsAndLetsTheUserGo)
{
    NamePanel *panel = open();
    EXPECT_EQ(TestSupport::MayLeave(panel), true) << "no edits";
    panel->type(QStringLiteral("Edited"));
    ASSERT_TRUE(panel->touched());
    // The answer is yes as soon as the store is queued; the file itself is only checked after the
    // wait below.
    EXPECT_EQ(TestSupport::MayLeave(panel), true);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(storedAndReloaded(1));
    EXPECT_TRUE(f.show.read("show.cfg").contains("Edited"));
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// A later load while the user has edits keeps them and says the device's file changed.
TEST_P(ConfigPanel, AReloadWhileTouchedKeepsTheEdits)
{
    NamePanel *panel = open();
    panel->type(QStringLiteral("Mine"));
    // The device's change is made to the second playback and the user's to the first, so each tree
    // shows whose text it holds. The copy is needed because replace works in place and kShow is
    // const.
    ASSERT_TRUE(f.show.write("show.cfg", QByteArray(kShow).replace("Side", "Theirs")));
    panel->LoadConfig();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages[0].text, "“show.cfg” changed on the device while you were editing it.");
    EXPECT_EQ(panel->field->text(), "Mine");
    EXPECT_EQ(panel->config()->GetStringValue("dmx,playbacks,0,name", {}), "Mine");
    // The backup follows the device while the working tree keeps the user's text, so the panel
    // stays touched against the newer file.
    EXPECT_EQ(panel->configBackup()->GetStringValue("dmx,playbacks,1,name", {}), "Theirs");
    EXPECT_TRUE(panel->touched());
}

INSTANTIATE_TEST_SUITE_P(Show, ConfigPanel, ::testing::Bool(), ModeName);

// A store the device refuses is told; the stored copy goes back, and no reload is sent.
class ConfigPanelRefused : public ConfigPanel
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions refuse;
        // Only PUT and MOVE on this one file are answered with 500, so the load in open() still
        // succeeds and the failure falls on the store alone.
        refuse.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} in {'PUT','MOVE'}\">")
                              << QStringLiteral("Redirect 500 /sdcard/shows/Gala/show.cfg") << QStringLiteral("</If>");
        return refuse;
    }
};

TEST_P(ConfigPanelRefused, AFailedStoreIsToldAndTheTextCountsAsUnstored)
{
    NamePanel *panel = open();
    panel->type(QStringLiteral("Refused"));
    panel->ApplyChanges();
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages[0].text, "“show.cfg” could not be stored.");
    EXPECT_EQ(f.hooks.messages[0].explanation, "The device answered with code 500. Your changes are kept; Apply tries again.");
    EXPECT_TRUE(panel->touched());
    // Apply had moved the backup on to "Refused"; after the failure it holds "Main" again, which
    // is what makes the panel count as touched and lets a second Apply try again.
    EXPECT_EQ(panel->configBackup()->GetStringValue("dmx,playbacks,0,name", {}), "Main");
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no LOAD CONFIG after a failed store";
    EXPECT_TRUE(f.show.read("show.cfg").contains("\"Main\""));
}

// Live only, since the refusal comes from directives given to the device double.
INSTANTIATE_TEST_SUITE_P(Show, ConfigPanelRefused, ::testing::Values(true), ModeName);
