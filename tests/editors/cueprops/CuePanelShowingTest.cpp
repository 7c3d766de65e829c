// Showing a cue, stream cue or preset in either idiom: what is visible,
// enabled and written, the help topics, one SizeChanged per record shown, and
// what taking and refreshing a record keep.
#include "CuePanelFixture.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/CollapsibleNote.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QLabel>

namespace {

// Hands records to the panel and reads back what its fields, labels, menus and help regions show,
// and what taking, refreshing and clearing leave behind. Show passes false, which takes the record
// and drops pending text, while CopyToFields with true draws the held record again. What is
// expected depends on two things together: the idiom, fixed when Make builds the panel, and the
// type of the record. Accepted edits go into the record the test holds, so they are checked there
// as well as in the host's lists.
TEST_F(CuePanelTest, ShowsEachKindOfRecordInEitherIdiom)
{
    enum Record { Cue, Stream, Preset, Invalid, None };
    struct Case
    {
        const char *why;
        bool cueIdiom;
        Record record;
        const char *number;
        const char *fadeLabel;
        bool fadeField;
        bool modeMenu;
        const char *numberTopic;
        const char *fadeTopic;
        const char *follow;
        const char *link;
        // How many times SizeChanged is sent for this one Show; a record that is missing or
        // invalid sends none.
        int sizes;
    };
    const Case cases[] = {
        { "cue", true, Cue, "2.5", "Fade:", true, false, "cue-number", "cue-fade", "1.5", "3", 1 },
        { "stream cue", true, Stream, "2.5", "End of Stream Action:", false, true, "cue-number", "cue-stream-end",
          "1.5", "3", 1 },
        { "preset", false, Preset, "250", "Fade:", true, false, "preset-number", "preset-fade", "", "", 1 },
        { "stream cue of a zone", false, Stream, "250", "End of Stream Action:", false, true, "preset-number",
          "cue-stream-end", "1.5", "3", 1 },
        { "invalid record", true, Invalid, "", "Fade:", true, false, "cue-number", "cue-fade", "", "", 0 },
        { "none", true, None, "", "Fade:", true, false, "cue-number", "cue-fade", "", "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A new panel and host for each case, so the counts of sizes and changes start from zero.
        ASSERT_NO_FATAL_FAILURE(Make(c.cueIdiom));
        std::shared_ptr<CueResource> record;
        if (c.record != None) {
            // Stream gets type 1, Preset type 2, Cue and Invalid type 0. All have the number 250,
            // which the cue idiom shows in hundredths as 2.5 and the preset idiom as 250.
            record = MakeCue(c.record == Stream ? 1 : c.record == Preset ? 2 : 0, 250);
            // The invalid record still gets all the values below, so its empty fields show that
            // validity decides and not a lack of data.
            record->valid = c.record != Invalid;
            record->followTime = 1.5f;
            record->linkCue = 300;
            record->streamMode = 3;
            FadeTimes times;
            // Equal up and down times are shown as a single number, here 2.
            times.upTime = times.downTime = 2;
            record->setFadeTimes(times);
        }
        // For None the pointer is null, and Data turns it into an empty QVariant.
        Show(record);
        const bool shown = c.record != None && c.record != Invalid;
        EXPECT_EQ(panel->NumberField()->isEnabled(), shown);
        EXPECT_EQ(panel->NameField()->isEnabled(), shown);
        EXPECT_EQ(panel->NoteButton()->isEnabled(), shown);
        EXPECT_EQ(panel->NumberField()->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(panel->NameField()->text(), shown ? QStringLiteral("Opening") : QString());
        EXPECT_EQ(panel->FadeLabel()->text(), QString::fromLatin1(c.fadeLabel));
        // isVisible() is true only when the parents are visible too, which is why the panel has to
        // be on screen before these checks.
        EXPECT_EQ(panel->FadeField()->isVisible(), c.fadeField);
        EXPECT_EQ(panel->FadeMoreButton()->isVisible(), c.fadeField);
        EXPECT_EQ(panel->ModePopupMenu()->isVisible(), c.modeMenu);
        if (c.fadeField) {
            EXPECT_EQ(panel->FadeField()->isEnabled(), shown);
        }
        if (c.fadeField && shown) {
            EXPECT_EQ(panel->FadeField()->text(), QStringLiteral("2"));
        }
        if (c.modeMenu) {
            EXPECT_EQ(panel->ModePopupMenu()->currentText(), QStringLiteral("Release"));
        }
        EXPECT_EQ(panel->NumberHelpRegion()->uri(), QString::fromLatin1(c.numberTopic));
        EXPECT_EQ(panel->FadeHelpRegion()->uri(), QString::fromLatin1(c.fadeTopic));
        // The text is written even where the group is hidden: a stream cue in the preset idiom
        // expects 1.5 and 3 here, although FollowLinkGroup is not visible.
        EXPECT_EQ(panel->FollowField()->text(), QString::fromLatin1(c.follow));
        EXPECT_EQ(panel->LinkField()->text(), QString::fromLatin1(c.link));
        // The idiom alone decides this, so the group stays visible in a cue panel that has no
        // record.
        EXPECT_EQ(panel->FollowLinkGroup()->isVisible(), c.cueIdiom);
        EXPECT_EQ(host.sizes, c.sizes);
        EXPECT_TRUE(host.changes.isEmpty()) << "showing is no edit";
    }
}

TEST_F(CuePanelTest, EmptyValuesShowHintsAndPresetsTakeWholeNumbers)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    // A number of -1 has no decimal form and is shown as a dash.
    auto record = MakeCue(0, -1);
    record->linkCue = 0;
    Show(record);
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("-"));
    EXPECT_EQ(panel->FadeField()->text(), QString());
    EXPECT_EQ(panel->FadeField()->placeholderText(), QStringLiteral("None"));
    EXPECT_FALSE(IsRed(panel->FadeField()));
    EXPECT_EQ(panel->FollowField()->placeholderText(), QStringLiteral("None"));
    EXPECT_EQ(panel->LinkField()->text(), QStringLiteral("0")) << "only -1 is no link";
    record->linkCue = -1;
    record->newResID = 300;
    // The record was changed behind the panel's back, so it has to be refreshed to read the values
    // again. The pending 300 then takes the place of -1 and shows as 3.
    panel->CopyToFields(Data(record), true);
    EXPECT_EQ(panel->LinkField()->text(), QString());
    EXPECT_EQ(panel->LinkField()->placeholderText(), QStringLiteral("Next Cue"));
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("3")) << "the pending number is shown";

    ASSERT_NO_FATAL_FAILURE(Make(false));
    Show(MakeCue(2, 12));
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("12"));
    EXPECT_FALSE(panel->NumberField()->allowDecimals);
    EXPECT_EQ(panel->NoRulesLabel()->text(), QStringLiteral("No rules are defined for this preset."));
}

// A reader hears a field's hint ("None", "Next Cue") only while the field
// is empty, as it is seen: beside a value it would contradict it.
TEST_F(CuePanelTest, AHintIsHeardOnlyWhileItsFieldIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    auto record = MakeCue(0, 100);
    record->fadeUpTime = record->fadeDownTime = 3;
    record->followTime = 2;
    record->linkCue = 500;
    Show(record);
    // Joins what a reader gets as value and as description, so one comparison covers both: 3| is a
    // value without a hint, |None a hint without a value.
    const auto heard = [](SuperTextField *field) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(field);
        return reader ? (reader->text(QAccessible::Value) + u'|' + reader->text(QAccessible::Description))
                            .toStdString()
                      : std::string("(none)");
    };
    EXPECT_EQ(heard(panel->FadeField()), "3|");
    EXPECT_EQ(heard(panel->FollowField()), "2|");
    EXPECT_EQ(heard(panel->LinkField()), "5|");
    // Retype selects the text and presses Backspace, and with an empty string types nothing more,
    // so the field is left empty.
    Retype(panel->FadeField(), QString());
    EXPECT_EQ(heard(panel->FadeField()), "|None") << "emptied: the hint is what is seen";
    QTest::keyClicks(panel->FadeField(), QStringLiteral("4"));
    EXPECT_EQ(heard(panel->FadeField()), "4|") << "typed again";
    record->followTime = 0;
    record->linkCue = -1;
    panel->CopyToFields(Data(record), true);
    EXPECT_EQ(heard(panel->FollowField()), "|None");
    EXPECT_EQ(heard(panel->LinkField()), "|Next Cue");
}

TEST_F(CuePanelTest, TakingDropsPendingStateWhileARefreshKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    auto first = MakeCue(0, 100);
    Show(first);
    // This text is not accepted as a fade time: it stays in the field as pending text, marked red.
    Retype(panel->FadeField(), QStringLiteral("0-3"));
    EXPECT_EQ(panel->editedFadeTimes(), QStringLiteral("0-3"));
    EXPECT_TRUE(IsRed(panel->FadeField()));

    // A refresh with another record shows the one held, pending text and all.
    auto other = MakeCue(0, 900);
    panel->CopyToFields(Data(other), true);
    // The record passed along with true is ignored. The number stays 1, from 100, and does not
    // become 9, from 900.
    EXPECT_EQ(panel->cue(), first);
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->FadeField()->text(), QStringLiteral("0-3"));

    // Taking even the same record drops it.
    panel->CopyToFields(Data(first), false);
    // The asterisk stands for no pending text, which keeps it apart from a field that was emptied.
    EXPECT_EQ(panel->editedFadeTimes(), QStringLiteral("*"));
    EXPECT_EQ(panel->FadeField()->text(), QString());
    EXPECT_FALSE(IsRed(panel->FadeField()));

    // Nothing with true clears but keeps the record; with false drops it.
    panel->CopyToFields(QVariant(), true);
    EXPECT_EQ(panel->cue(), first);
    EXPECT_FALSE(panel->NumberField()->isEnabled());
    panel->CopyToFields(QVariant(), false);
    EXPECT_EQ(panel->cue(), nullptr);
    EXPECT_FALSE(panel->NumberField()->isEnabled());
    // Without a record the panel falls back to the fade field, as for a plain cue, and hides the
    // menu of stream modes.
    EXPECT_TRUE(panel->FadeField()->isVisible());
    EXPECT_FALSE(panel->ModePopupMenu()->isVisible());
    EXPECT_EQ(panel->RuleCount(), 0);
    EXPECT_FALSE(panel->NoRulesLabel()->isVisible());
    EXPECT_FALSE(panel->RuleAddFirstButton()->isVisible());

    panel->CopyFromFields(Data(first));
    // Compared with a new cue made from the same arguments: the refused 0-3 must not have reached
    // the record at any step.
    EXPECT_EQ(first->StringValue(), MakeCue(0, 100)->StringValue()) << "the record is as it was taken";
}

TEST_F(CuePanelTest, TheNoteOpensForANoteAndNamesThePresetInItsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(Make(false));
    auto preset = MakeCue(2, 4);
    preset->note = QStringLiteral("House left");
    Show(preset);
    // The note area opens by itself because the record has a note; below, a cue without one leaves
    // it closed.
    EXPECT_TRUE(panel->Note()->isOpen());
    EXPECT_EQ(panel->NoteField()->mText(), QStringLiteral("House left"));
    // With a note present the button means removal, so it asks first. The record's note goes only
    // with the answer.
    QTest::mouseClick(panel->NoteButton(), Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to remove the note from this Preset?"));
    Answer(0);
    EXPECT_TRUE(preset->note.isEmpty());
    EXPECT_EQ(host.changes, QList<bool>({ true }));
    EXPECT_FALSE(panel->Note()->isOpen());

    ASSERT_NO_FATAL_FAILURE(Make(true));
    auto plain = MakeCue(0, 100);
    Show(plain);
    EXPECT_FALSE(panel->Note()->isOpen());
    // Here there is no note yet, so the same button opens the area for typing.
    QTest::mouseClick(panel->NoteButton(), Qt::LeftButton);
    panel->NoteField()->setFocus();
    QTest::keyClicks(panel->NoteField(), QStringLiteral("Go"));
    // Enter on the keypad ends the entry and asks the host to apply, where a plain line break
    // would only add to the text.
    QTest::keyClick(panel->NoteField(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(plain->note, QStringLiteral("Go"));
    EXPECT_EQ(host.changes, QList<bool>({ true, true }));
    EXPECT_EQ(host.applies, 1);
    QTest::mouseClick(panel->NoteButton(), Qt::LeftButton);
    // The list still holds the preset's question from the first half, since Make does not empty
    // it, so the last one is read.
    EXPECT_EQ(questions.last().text, QStringLiteral("Are you sure you want to remove the note from this Cue?"));
}

TEST_F(CuePanelTest, FocusPanelPutsTheCaretIntoTheNumber)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100));
    panel->FocusPanel();
    // Focus may arrive only once events have been handled, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->NumberField()->hasFocus(); }, TestSupport::kProgramWaitMs));
}

} // namespace

// Where the panel is as narrow as its form allows (the window's least size),
// each record's captions keep their whole text: the stream cue's longer
// "End of Stream Action:" too.
TEST_F(CuePanelTest, EveryCaptionKeepsItsTextWhereThePanelIsNarrowest)
{
    const struct
    {
        const char *why;
        qint64 type;
    } cases[] = { { "cue", 0 }, { "stream cue", 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(Make(true));
        Show(MakeCue(c.type, 250));
        // Lets the layout take in this record's captions first, so that the least width asked for
        // next already counts the longer one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        panel->resize(panel->minimumSizeHint().width(), panel->height());
        // The resize may post further layout requests, which have to be delivered before the
        // labels are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QLabel *label : panel->findChildren<QLabel *>()) {
            // Labels that wrap may be narrower than their text, and hidden or empty ones show
            // nothing that could be cut off.
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
                continue;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << qPrintable(label->text());
        }
    }
}
