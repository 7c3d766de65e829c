// The note that takes no room while empty: opening, typing, removing with and
// without a question, Option held, Enter and Return, a late answer, colours.
#include "HeldQuestions.h"
#include "RecordingHooks.h"
#include "TestFont.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "editors/CollapsibleNote.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the note reports is collected in `changes`, `removals` and `applies`, and what it asks in
// the base's `questions`. The tests drive the widgets and then compare these, so a report too many
// shows up as well as one too few.
class NoteTest : public ::testing::Test, protected HeldQuestions
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        auto *row = new QHBoxLayout(&form);
        name = new SuperTextField(&form);
        note = new CollapsibleNote(&form);
        row->addWidget(name);
        row->addWidget(note, 0, Qt::AlignTop);
        // 269 is the least width the companion may shrink to when the area opens; the first test
        // checks that bound.
        note->setCompanion(name, 269);
        form.resize(580, 80);
        form.show();
        form.activateWindow();
        // A widget gets keyboard focus only in an active window, so the focus and typing checks
        // depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, TestSupport::kProgramWaitMs));
        QObject::connect(note, &CollapsibleNote::NoteChanged, [this](const QString &text) { changes << text; });
        QObject::connect(note, &CollapsibleNote::NoteRemoved, [this] { ++removals; });
        QObject::connect(note, &CollapsibleNote::RequestApply, [this] { ++applies; });
    }
    void Press() { QTest::mouseClick(note->button(), Qt::LeftButton); }
    // A record with this note handed over.
    void Take(const QString &text)
    {
        // TakeRecord tells the note that another record follows. ShowNote alone counts as a
        // refresh of the same record and leaves an opened area open, which the tests below rely
        // on.
        note->TakeRecord();
        note->ShowNote(text);
    }

    RecordingHooks hooks;
    QWidget form;
    SuperTextField *name = nullptr;
    CollapsibleNote *note = nullptr;
    QStringList changes;
    int removals = 0;
    int applies = 0;
};

TEST_F(NoteTest, TheButtonOpensTheAreaBesideANarrowerCompanionAndReportsNothing)
{
    Take(QString());
    // Measured while closed, as the reference for the narrower width after opening.
    const int closedWidth = name->width();
    EXPECT_FALSE(note->isOpen());
    EXPECT_FALSE(note->field()->isVisible());
    EXPECT_EQ(note->button()->toolTip(), QStringLiteral("Click to Add a Note"));
    EXPECT_EQ(note->button()->accessibleName(), QStringLiteral("Add a Note"));
    // Closed, the button stands at the right edge of the row.
    EXPECT_EQ(note->geometry().right(), form.contentsRect().right() - form.layout()->contentsMargins().right());

    Press();
    EXPECT_TRUE(note->isOpen());
    EXPECT_TRUE(note->field()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return note->field()->hasFocus(); }, TestSupport::kProgramWaitMs));
    EXPECT_EQ(note->button()->toolTip(), QStringLiteral("Click to Remove this Note"));
    // Applies a pending layout change at once, so the widths read next are those of the open
    // state.
    form.layout()->activate();
    EXPECT_LT(name->width(), closedWidth);
    EXPECT_GE(name->width(), 269);
    // The button stands 4 px left of the area.
    EXPECT_EQ(note->field()->geometry().left() - note->button()->geometry().right() - 1, 4);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(removals, 0);
    EXPECT_TRUE(questions.isEmpty());
}

// All rows run on one note, so each iteration first clears the records of the one before and takes
// a new record.
TEST_F(NoteTest, RemovingAsksOnlyWhenTheNoteHoldsTextAndOptionIsUp)
{
    struct Case
    {
        const char *why;
        const char *text;
        bool option;
        // Otherwise the index into the question's buttons: 0 is Remove, 1 is Cancel.
        int answer; // -1: no question expected
        bool removed;
    };
    const Case cases[] = {
        { "empty: removed at once", "", false, -1, true },
        { "text, Option held: removed at once", "Hang the gobo", true, -1, true },
        { "text, Remove chosen", "Hang the gobo", false, 0, true },
        { "text, Cancel chosen", "Hang the gobo", false, 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        questions.clear();
        removals = 0;
        Take(QString::fromUtf8(c.text));
        // An empty note comes up closed and needs a press to open; one with text is open already.
        // The press further down is therefore the removing one in every row.
        if (!note->isOpen())
            Press();
        // The detector's query returns this flag, so it is set before Tick and before the press
        // that depends on it.
        option = c.option;
        ModifierKeyDetector::instance().Tick();
        Press();
        if (c.answer >= 0) {
            // Fatal, because the lines below index the first question and Answer needs one
            // pending.
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to remove the note from this Cue?"));
            EXPECT_EQ(questions[0].icon, SystemHooks::MessageIcon::Caution);
            EXPECT_EQ(questions[0].buttons, QStringList({ "Remove", "Cancel" }));
            EXPECT_EQ(questions[0].cancelButton, 1);
            EXPECT_EQ(removals, 0) << "nothing before the answer";
            // Runs the held callback directly, so its effect can be checked on the next lines
            // without waiting.
            Answer(c.answer);
        } else {
            EXPECT_TRUE(questions.isEmpty());
        }
        // One removal and no more, whether it came at once or through the answer. After Cancel the
        // count stays 0 and the area stays open with its text.
        EXPECT_EQ(removals, c.removed ? 1 : 0);
        EXPECT_EQ(note->isOpen(), !c.removed);
        if (c.removed) {
            // The host stores the empty note and shows the record again: it stays closed.
            note->ShowNote(QString());
            EXPECT_FALSE(note->isOpen());
            EXPECT_FALSE(note->noteEdited());
        } else {
            EXPECT_EQ(note->field()->mText(), QString::fromUtf8(c.text));
        }
        option = false;
    }
}

// Only the last word changes: "Preset" ends the question in "from this Preset?". Without a word
// set, the test above sees "Cue".
TEST_F(NoteTest, TheQuestionNamesTheRecordWord)
{
    for (const char *word : { "Preset", "Macro" }) {
        note->setRecordWord(QString::fromLatin1(word));
        EXPECT_EQ(note->removeQuestion(),
                  QStringLiteral("Are you sure you want to remove the note from this ") + QString::fromLatin1(word) + u'?');
    }
}

// The callback held here belongs to the question about "First". Answering it with 0, Remove, after
// "Second" was taken must not touch the note now shown.
TEST_F(NoteTest, AnAnswerAfterAnotherRecordWasShownRemovesNothing)
{
    Take(QStringLiteral("First"));
    Press();
    ASSERT_EQ(questions.size(), 1);
    Take(QStringLiteral("Second"));
    Answer(0);
    EXPECT_EQ(removals, 0);
    EXPECT_TRUE(note->isOpen());
    EXPECT_EQ(note->field()->mText(), QStringLiteral("Second"));
}

// Each key reports the whole remaining text: "ab" gives "a", then the empty string. Emptying by
// typing is an edit, not a removal, so the area must not close under the user.
TEST_F(NoteTest, TypingReportsEveryChangeAndKeepsAnEmptiedNoteOpenUntilAnotherRecord)
{
    Take(QStringLiteral("ab"));
    note->field()->setFocus();
    note->field()->moveCursor(QTextCursor::End);
    QTest::keyClick(note->field(), Qt::Key_Backspace);
    QTest::keyClick(note->field(), Qt::Key_Backspace);
    EXPECT_EQ(changes, QStringList({ "a", "" }));
    EXPECT_TRUE(note->noteEdited());
    note->ShowNote(QString()); // the host's refresh of the edited record
    EXPECT_TRUE(note->isOpen());
    Take(QString()); // another record
    EXPECT_FALSE(note->isOpen());
    EXPECT_FALSE(note->noteEdited());
}

// Unlike the test above, nothing is typed here: the press alone has to keep the empty area open
// through a refresh.
TEST_F(NoteTest, AnAreaOpenedByTheButtonStaysOpenUntilAnotherRecord)
{
    Take(QString());
    Press();
    note->ShowNote(QString()); // a refresh after an edit elsewhere
    EXPECT_TRUE(note->isOpen());
    Take(QString());
    EXPECT_FALSE(note->isOpen());
}

TEST_F(NoteTest, EnterAsksToApplyAndReturnBreaksTheLine)
{
    Take(QStringLiteral("Line"));
    note->field()->setFocus();
    note->field()->moveCursor(QTextCursor::End);
    // Key_Enter with the keypad modifier is the keypad's key; Key_Return below is the main one.
    // The first raises RequestApply and leaves the text alone, the second only inserts a line
    // break.
    QTest::keyClick(note->field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(note->field()->mText(), QStringLiteral("Line"));
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClick(note->field(), Qt::Key_Return);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(note->field()->mText(), QStringLiteral("Line\n"));
    EXPECT_EQ(changes, QStringList({ "Line\n" }));
}

// Clear is the host's doing, not the user's, so neither a change nor a removal may be reported.
TEST_F(NoteTest, ClearingClosesDisablesAndEmptiesSilently)
{
    Take(QStringLiteral("Text"));
    note->Clear();
    EXPECT_FALSE(note->isOpen());
    EXPECT_FALSE(note->button()->isEnabled());
    EXPECT_TRUE(note->field()->mText().isEmpty());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(removals, 0);
}

TEST_F(NoteTest, ThePaperFollowsTheAppearance)
{
    struct Case
    {
        Appearance::Mode mode;
        QColor paper;
    };
    for (const Case &c : { Case { Appearance::Mode::Dark, QColor(0x70, 0x5F, 0x2A) },
                           Case { Appearance::Mode::Light, QColor(0xFF, 0xFB, 0xE6) } }) {
        // The palette is read straight after the override without a wait, so the note has to
        // recolour within this call.
        Appearance::instance().setOverride(c.mode);
        EXPECT_EQ(note->field()->palette().color(QPalette::Base), c.paper);
        EXPECT_EQ(note->field()->palette().color(QPalette::Text), ColorExtensions::UIColor(22));
    }
    // The Appearance instance is shared by the whole program, so the override is lifted for later
    // tests. The checks above are EXPECTs, so a failed one still reaches this line.
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
}

} // namespace
