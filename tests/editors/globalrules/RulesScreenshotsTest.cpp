// Pictures of the global rules and DMX triggers editors for a person to look
// at, light and dark: rules with their summaries and a rule shown, a refused
// rule, DMX triggers of each type; and every control of both editors named
// for assistive readers. OV_SCREENSHOT_DIR keeps the pictures;
// QT_SCALE_FACTOR=2 doubles them.
#include "../NumberedRecordListSupport.h"
#include "RuleTexts.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/RuleResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>

namespace {

// The text is given in the readable form that RuleText takes, and the result is the complete bytes
// of a .rule file, ready to be written into the show folder.
QByteArray RuleFile(qint64 id, const QString &name, const char *text, const QString &note = {})
{
    RuleResource rule(id);
    rule.name = name;
    rule.ruleStr = RuleText(text);
    rule.note = note;
    return rule.StringValue();
}

// The common fields are filled in first and the callback runs last, just before the record is
// turned into bytes, so whatever it sets ends up in the file and may even override the name or
// mode given here.
QByteArray TriggerFile(qint64 id, const QString &name, qint64 mode, const std::function<void(DMXTrigResource &)> &set)
{
    DMXTrigResource trigger;
    trigger.resID = id;
    trigger.name = name;
    trigger.mode = mode;
    set(trigger);
    return trigger.StringValue();
}

// Every control a reader reaches has a name, from its own text or its caption.
void ExpectNamed(QWidget *panel)
{
    QAccessible::setActive(true);
    // The search is recursive, so controls nested in containers are reached as well; the panel
    // itself is not among them.
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // Visibility is asked relative to the panel, so controls hidden for the current selection
        // are left out. They are checked only when a record that shows them is selected.
        if (!control->isVisibleTo(panel))
            continue;
        // Labels and plain containers are passed over; only the kinds listed here must carry a
        // name of their own.
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
              || qobject_cast<SuperListBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
              || qobject_cast<SuperTextArea *>(control) || qobject_cast<SuperPopupMenu *>(control)))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        // A fatal failure leaves this helper alone, not the test that called it: the remaining
        // controls go unchecked, yet the test still counts as failed.
        ASSERT_NE(face, nullptr);
        // A name of nothing but blanks counts as missing. The class and object name in the message
        // tell which control it was.
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }
}

class RulesPictures : public NumberedRecordListSupport::PicturesTest<RulesEditorPanel>
{
protected:
    RulesPictures()
        : PicturesTest("rules", QSize(660, 560))
    { }
    // The fatal assertions only return from this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void open()
    {
        ASSERT_TRUE(f.show.mkpath("rules"));
        ASSERT_TRUE(f.show.write("rules/1.rule", RuleFile(1, "Opening", "W:102~1##T:901~Channel 512 @ FL",
                                                          "Brings the house lights up when the show starts")));
        // Two conditions and two actions, so that both counts appear in the summary.
        ASSERT_TRUE(f.show.write("rules/2.rule", RuleFile(2, "Guarded", "W:102~1#A:501^A:502#T:901~a^T:901~b")));
        // A readable record whose rule text the model refuses, unlike 4.rule below, which is no
        // record at all.
        ASSERT_TRUE(f.show.write("rules/3.rule", RuleFile(3, "Refused", "W:101#T:901")));
        ASSERT_TRUE(f.show.write("rules/4.rule", "not a rule"));
        // The 4 matches the files written above, the unreadable one included.
        ASSERT_NO_FATAL_FAILURE(show(4));
    }
};

TEST_F(RulesPictures, RulesAndARuleShown)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    picture("rule");
    select(2);
    picture("refused-rule");
}

TEST_F(RulesPictures, EveryControlIsNamedForAssistiveReaders)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    ExpectNamed(panel);
}

class DMXTriggersPictures : public NumberedRecordListSupport::PicturesTest<DMXTriggersEditorPanel>
{
protected:
    DMXTriggersPictures()
        : PicturesTest("dmxtriggers", QSize(660, 620))
    { }
    void open()
    {
        ASSERT_TRUE(f.show.mkpath("dmxtriggers"));
        // Each trigger sets only the fields its type has a use for in the picture; the rest keep
        // the defaults of a new DMXTrigResource.
        ASSERT_TRUE(f.show.write("dmxtriggers/1.dmxtrig",
                                 TriggerFile(1, "Door", DMXTrigResource::EnterExitRange, [](DMXTrigResource &t) {
                                     t.channel = 509;
                                     t.rules = { RuleText("W:114~0##T:901~Playback 1; Cue 1 Go"),
                                                 RuleText("W:114~1##T:901~Playback 1; Clear") };
                                     t.note = QStringLiteral("The stage door's contact");
                                 })));
        ASSERT_TRUE(f.show.write("dmxtriggers/2.dmxtrig",
                                 TriggerFile(2, "Fader", DMXTrigResource::SubmasterControl, [](DMXTrigResource &t) {
                                     t.channel = 3;
                                     t.playback = 4;
                                     t.invert = true;
                                 })));
        ASSERT_TRUE(f.show.write("dmxtriggers/3.dmxtrig",
                                 TriggerFile(3, "Watch", DMXTrigResource::ActOnChange, [](DMXTrigResource &t) {
                                     t.action = QStringLiteral("Button 1 On");
                                     t.delay = 250;
                                 })));
        // The same type as Door with nothing set, to picture a range trigger without rules.
        ASSERT_TRUE(f.show.write("dmxtriggers/4.dmxtrig",
                                 TriggerFile(4, "Quiet", DMXTrigResource::EnterExitRange, [](DMXTrigResource &) {})));
        ASSERT_NO_FATAL_FAILURE(show(4));
    }
};

TEST_F(DMXTriggersPictures, EachTypeOfTrigger)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    picture("range");
    select(1);
    picture("submaster");
    select(2);
    picture("act-on-change");
    select(3);
    picture("no-rules");
}

TEST_F(DMXTriggersPictures, EveryControlIsNamedForAssistiveReaders)
{
    // Rows 0 to 2 cover the three types, each checked after its own selection because hidden
    // controls are skipped. Row 3 repeats the type of row 0.
    for (int row : { 0, 1, 2 }) {
        // The records are written and the panel shown once; later rounds only move the selection.
        if (row == 0) {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        select(row);
        ExpectNamed(panel);
    }
}

} // namespace
