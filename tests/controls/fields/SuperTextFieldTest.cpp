/*
 * Drives a text field with simulated keys, clicks, drops and focus changes, then checks the text,
 * cursor, signals and beeps that result. Text gets in by two routes that behave differently:
 * typing passes the filters and raises TextChanged, while setMText writes silently. Beeps are
 * counted by a RecordingHooks object that is created before the keys are sent. The long-text cases
 * give the same steps to a plain QLineEdit and compare the painted pixels, so both widgets need
 * the same font, size and focus state. Cases about focus first wait for an active window and use a
 * second field to take the focus away.
 */
#include "RecordingHooks.h"
#include "controls/SuperTextField.h"
#include "controls/fields/SuperUpDownArrows.h"
#include "device/Touchscreen.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <string>

namespace {

// The members are built in the order they are declared: the hooks come before the field, and the
// spy comes last because it connects to the field. Signals are therefore counted from before
// SetUp, which is why tests compare with an earlier count where typing has already happened.
class NumberField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.allowNumbersOnly = true;
        field.show();
        field.setFocus();
    }
    void type(const QString &text) { QTest::keyClicks(&field, text); }

    RecordingHooks hooks;
    SuperTextField field;
    QSignalSpy changed { &field, &SuperTextField::TextChanged };
};

} // namespace

// Shows the cost of a refused key: one beep and exactly one further TextChanged, with the cursor
// back at the end of the restored text. The count is taken after "12", so the signals of the two
// good digits do not matter.
TEST_F(NumberField, ARejectedKeyRestoresTheLastGoodText)
{
    type(QStringLiteral("12"));
    const int before = changed.count();
    type(QStringLiteral("a"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    EXPECT_EQ(field.cursorPosition(), 2);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(changed.count(), before + 1);
}

TEST(TextFieldFilter, PatternsOfTheFilters)
{
    using TextFieldFilter::Options;
    // The flags are positional. As the cases below show, the second admits a decimal point, the
    // third hexadecimal digits and the fourth a leading minus. "1.5" fails here because the second
    // flag is off.
    Options negatives { true, false, false, true };
    Options both { true, true, false, true };
    // Hexadecimal overrides the minus flag: that flag is set here too, yet "-1" is refused.
    Options hex { true, true, true, true };
    Options singles { true, true };
    // The range check is a separate switch. The same 40-digit text that fails with it is accepted
    // by the options named both, which leave it off.
    singles.finiteSingle = true;
    // The largest single is about 3.4e38, so 1e39 lies beyond it and 1e38 within it. Both strings
    // are named variables because the cases keep bare pointers into them, which must stay valid
    // throughout the loop.
    const std::string past = "1" + std::string(39, '0'); // beyond the largest single
    const std::string within = "1" + std::string(38, '0');
    struct Case
    {
        Options options;
        const char *text;
        bool accepted;
    };
    // Unfinished entries such as "-", "-.", "." and "5." have to pass, since the filter sees the
    // text after each key and a number could otherwise not be typed from left to right. Text that
    // no further typing could complete, such as "7-" or "1.2.3", is refused.
    for (const Case &c : { Case { negatives, "-", true }, Case { negatives, "-7", true }, Case { negatives, "7-", false },
                           Case { negatives, "--7", false }, Case { negatives, "1.5", false }, Case { both, "-.", true },
                           Case { both, ".", true }, Case { both, "1.2.3", false }, Case { hex, "AB09", true },
                           Case { hex, "-1", false }, Case { Options { true }, "", true },
                           Case { singles, past.c_str(), false }, Case { singles, within.c_str(), true },
                           Case { singles, "5.", true }, Case { singles, ".", true }, Case { both, past.c_str(), true } })
        EXPECT_EQ(TextFieldFilter::Matches(c.options, QString::fromLatin1(c.text)), c.accepted) << c.text;
}

// "ab" is stored as "AB" and read as 10 * 16 + 11 = 171; writing 255 gives "FF". Changing the case
// of a letter is no refusal, hence no beep.
TEST_F(NumberField, HexadecimalIsUpperCasedAndReadAsHex)
{
    field.allowHexadecimal = true;
    type(QStringLiteral("ab"));
    EXPECT_EQ(field.text(), QStringLiteral("AB"));
    EXPECT_EQ(field.numericValue(), 171);
    field.setNumericValue(255);
    EXPECT_EQ(field.text(), QStringLiteral("FF"));
    EXPECT_EQ(hooks.beeps, 0);
}

// The bounds act on the whole number after each key. With 1 to 512, "6" and "60" stand, but the
// next "0" makes 600, which becomes 512 with one beep and the cursor behind it.
TEST_F(NumberField, PinningMovesATypedNumberToTheBound)
{
    field.pinDuringEntry = true;
    field.pinMin = 1;
    field.pinMax = 512;
    type(QStringLiteral("6"));
    type(QStringLiteral("0"));
    EXPECT_EQ(field.text(), QStringLiteral("60"));
    type(QStringLiteral("0"));
    EXPECT_EQ(field.text(), QStringLiteral("512"));
    EXPECT_EQ(field.cursorPosition(), 3);
    EXPECT_EQ(hooks.beeps, 1);
    field.selectAll();
    // Emptying the field must not pin it to the minimum, or the user could not clear it to type
    // another number.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QString());

    field.pinMax = 64;
    // The lower bound acts while typing too: 0 is below 1 and becomes "1" at once.
    type(QStringLiteral("0"));
    EXPECT_EQ(field.text(), QStringLiteral("1"));

    // No bounds: no pinning and no clamping.
    field.pinMin = field.pinMax = 0;
    field.setMText(QStringLiteral("99999"));
    EXPECT_EQ(field.numericValue(), 99999);
}

// Clamping happens on reading and leaves the text alone. It is on as soon as one bound is not
// zero, and a bound left at zero then counts as a real limit.
TEST(SuperTextField, NumericValueClampsOnceEitherBoundIsSet)
{
    SuperTextField field;
    field.pinMin = 5;
    field.pinMax = 10;
    // An empty field reads as the lower bound here, not as zero.
    EXPECT_EQ(field.numericValue(), 5);
    // With bounds 5 and 0, just one of them is applied to a value: 3 is below 5 and gives 5, which
    // is not then cut to 0, whereas 7 passes the lower bound, exceeds 0 and gives 0.
    field.pinMax = 0;
    field.setMText(QStringLiteral("3"));
    EXPECT_EQ(field.numericValue(), 5);
    field.setMText(QStringLiteral("7"));
    EXPECT_EQ(field.numericValue(), 0);
    // Without allowNumbersOnly pinning does nothing.
    field.pinDuringEntry = true;
    // The 9 is typed behind the 7 left from above. 79 exceeds 6 and still stays.
    field.pinMax = 6;
    field.show();
    QTest::keyClicks(&field, QStringLiteral("9"));
    EXPECT_EQ(field.text(), QStringLiteral("79"));
}

// A refused key puts back the last stored text, not the text that was showing. setMText does not
// store, so the first refusal empties the field although it showed "12"; after StoreTextChanges
// the same key brings "12" back.
TEST_F(NumberField, SilentTextIsNoRestorePointUntilStored)
{
    field.setMText(QStringLiteral("12"));
    field.setCursorPosition(2);
    type(QStringLiteral("a"));
    EXPECT_EQ(field.text(), QString());
    field.setMText(QStringLiteral("12"));
    field.StoreTextChanges();
    field.setCursorPosition(2);
    type(QStringLiteral("a"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
}

// A change of letter case alone is written, silently (change detection is
// case-sensitive).
TEST(SuperTextField, SilentSetterWritesCaseOnlyChangesAndRaisesNothing)
{
    Touchscreen device;
    SuperTextField field;
    device.deviceName->setValue(QStringLiteral("abc"));
    device.deviceName->LinkToControl(&field, nullptr);
    device.deviceName->UpdateValue();
    // The spy starts after linking and UpdateValue, so it counts nothing from filling the field
    // with the device's name.
    QSignalSpy changed(&field, &SuperTextField::TextChanged);
    field.setMText(QStringLiteral("ABC"));
    EXPECT_EQ(field.text(), QStringLiteral("ABC"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(device.deviceName->changed());

    // Typed text reaches the controller; a name too long is held as rejected.
    field.show();
    // With the old name selected, the first key replaces it in a single change. That makes five
    // signals for the five letters, with none extra for the removal.
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("Foyer"));
    EXPECT_EQ(device.deviceName->userValue().toString(), QStringLiteral("Foyer"));
    EXPECT_EQ(changed.count(), 5);
}

// The clear button shows while the field has text, however the text came, and
// a click on it empties the field as an edit by the user.
TEST(SuperTextField, ClearButtonShowsWithTextAndEmptiesTheField)
{
    SuperTextField field;
    field.ShowClearButton();
    field.show();
    QAction *clear = field.clearButton();
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible());
    EXPECT_FALSE(clear->icon().isNull());

    QTest::keyClicks(&field, QStringLiteral("St"));
    EXPECT_TRUE(clear->isVisible());
    field.setMText(QString());
    EXPECT_FALSE(clear->isVisible());
    field.setMText(QStringLiteral("Station"));
    EXPECT_TRUE(clear->isVisible());

    // The action is associated with the field as well as with the button that shows it, so the
    // loop skips the field to find the widget to click.
    QWidget *button = nullptr;
    for (QObject *object : clear->associatedObjects())
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget != &field)
            button = widget;
    ASSERT_NE(button, nullptr);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    // The button shows just an icon, so a screen reader depends on this name.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Clear"));

    // Both spies start after the silent writes above. QLineEdit raises textEdited for edits by the
    // user and not for a programmatic change, so its count proves that the click is treated as an
    // edit.
    QSignalSpy changed(&field, &SuperTextField::TextChanged);
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edited.count(), 1);
    EXPECT_FALSE(clear->isVisible());
}

// The hint is the field's description for a reader only while the field is
// empty, however its text came: typed, set, or written by the silent setter.
TEST(SuperTextField, TheHintIsHeardOnlyWhileTheFieldIsEmpty)
{
    SuperTextField field;
    field.show();
    const auto description = [&] {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&field);
        // The fallback text matches no expected description, so a missing accessibility interface
        // fails the comparison instead of crashing.
        return reader ? reader->text(QAccessible::Description) : QStringLiteral("(none)");
    };
    field.setPlaceholderText(QStringLiteral("None"));
    EXPECT_EQ(description(), QStringLiteral("None"));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("None"));
    // Three routes to the same text. Each round ends with the field empty again, so the next route
    // starts from the same state.
    const struct
    {
        const char *how;
        std::function<void(const QString &)> write;
    } ways[] = {
        { "silent setter", [&](const QString &text) { field.setMText(text); } },
        { "set", [&](const QString &text) { field.setText(text); } },
        { "typed",
          [&](const QString &text) {
              // Emptying first lets one function serve both uses: with an empty text the Backspace
              // does all the work and no keys follow.
              field.selectAll();
              QTest::keyClick(&field, Qt::Key_Backspace);
              QTest::keyClicks(&field, text);
          } },
    };
    for (const auto &way : ways) {
        way.write(QStringLiteral("3"));
        EXPECT_EQ(description(), QString()) << way.how;
        // The hint must vanish from the description alone; placeholderText still has to return it
        // for when the field is emptied.
        EXPECT_EQ(field.placeholderText(), QStringLiteral("None")) << way.how << ": the hint is kept";
        way.write(QString());
        EXPECT_EQ(description(), QStringLiteral("None")) << way.how;
    }
    field.setMText(QStringLiteral("2"));
    field.setPlaceholderText(QStringLiteral("Next Cue"));
    EXPECT_EQ(description(), QString()) << "a new hint waits for an empty field";
    field.setMText(QString());
    EXPECT_EQ(description(), QStringLiteral("Next Cue"));
}

// A long plain text skips the fallback fonts only while it is all ASCII,
// however the text came, so any other character still finds a font that has
// it; family and size stay those of the window around the field.
TEST(SuperTextField, LongPlainTextAsksOtherFontsOnlyBeyondAscii)
{
    QWidget window;
    // An unusual size on the window makes it visible if the long-text font replaces the inherited
    // one instead of just changing its strategy.
    QFont large = window.font();
    large.setPointSize(17);
    window.setFont(large);
    auto *field = new SuperTextField(&window);
    field->ForLongPlainText();
    window.show();
    field->setFocus();
    // ASCII and other texts alternate, typed and set, so the font has to switch in both
    // directions. A strategy that changed once and then stuck would fail at the third case.
    const struct
    {
        QString text;
        bool typed;
        bool otherFonts;
    } cases[] = {
        { QStringLiteral("1-3, 5"), true, false },
        { QStringLiteral("1-3, 5 \u03A9"), true, true },
        { QStringLiteral("7, 9"), true, false },
        { QStringLiteral("\u0627 7"), false, true },
        { QStringLiteral("7, 9, 11"), false, false },
        { QString(), true, false },
    };
    for (const auto &c : cases) {
        if (c.typed) {
            field->selectAll();
            if (c.text.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            // As a keyboard layout of that script types it: QTest spells ASCII only.
            for (const QChar key : c.text) {
                // The key code is 0 and the character travels in the event's text, which is what a
                // line edit inserts.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
                QCoreApplication::sendEvent(field, &press);
            }
        } else {
            field->setMText(c.text);
        }
        ASSERT_EQ(field->text(), c.text);
        const QFont font = field->font();
        // NoFontMerging is the flag that stops Qt from looking in other fonts for a missing
        // character, so its absence means the fallback is on. PreferNoShaping has to stay set in
        // both states.
        EXPECT_EQ(!(font.styleStrategy() & QFont::NoFontMerging), c.otherFonts) << c.text.toStdString();
        EXPECT_TRUE(font.styleStrategy() & QFont::PreferNoShaping) << c.text.toStdString();
        EXPECT_EQ(font.pointSize(), 17) << c.text.toStdString();
        EXPECT_EQ(font.family(), large.family()) << c.text.toStdString();
    }
}

namespace {

// Every other member up to 32,767: a text of about 109,000 characters.
QString OddMembers()
{
    // The 16,384 odd numbers have 76,365 digits, and the 16,383 separators add 32,766 characters:
    // 109,131 in all.
    QString members;
    for (int member = 1; member < 32768; member += 2)
        members += (members.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(member);
    return members;
}

// QLineEdit, and where it paints the place before a character: only its
// cursor says (Qt's own accessible character rectangles ignore the scroll).
struct PaintedLine : QLineEdit
{
    int PaintedX(int position)
    {
        const int cursor = cursorPosition();
        setCursorPosition(position);
        // The cursor rectangle starts 5 pixels to the left of the cursor itself, so 5 is added to
        // get the edge of the character.
        const int x = cursorRect().x() + 5;
        // The cursor is put back so that measuring a position does not change what the next
        // painting shows.
        setCursorPosition(cursor);
        return x;
    }
};

// A long-text field and, below it, the same line painted whole by QLineEdit;
// neither takes focus, so neither draws a frame or a cursor the other lacks.
struct LongLineBeside
{
    LongLineBeside()
    {
        window.resize(520, 80);
        // This has to run before the font is copied below, because it changes the field's font
        // strategy; different strategies could paint different pixels.
        field->ForLongPlainText();
        // The line gets its parent before a test shows the window. A child added to a visible
        // window would stay hidden.
        whole->setParent(&window);
        whole->setFont(field->font());
        whole->move(0, 40);
        for (QLineEdit *edit : both()) {
            // QLineEdit stops at 32,767 characters by default, which would cut the member list to
            // less than a third.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->resize(500, 26);
            edit->setFocusPolicy(Qt::NoFocus);
        }
    }
    QList<QLineEdit *> both() const { return { field, whole }; }

    // The window is declared first because the field is created as its child. It owns both lines
    // in the end and deletes them, so neither is deleted here.
    QWidget window;
    SuperTextField *field = new SuperTextField(&window);
    PaintedLine *whole = new PaintedLine;
};

} // namespace

// A long member list is painted from the part around the cursor only: after
// each step it looks as QLineEdit paints the whole line, and clicks land on the
// characters shown.
TEST(SuperTextField, LongPlainTextLooksAndClicksAsTheWholeLine)
{
    const QString members = OddMembers();
    LongLineBeside line;
    QWidget &window = line.window;
    SuperTextField *field = line.field;
    QLineEdit *whole = line.whole;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    field->setMText(members);
    whole->setText(members);
    // Without this the comparisons would prove little: a field that painted its whole line would
    // pass them as well.
    ASSERT_TRUE(field->paintsShownPartOnly());

    // The steps build on each other. A line edit scrolls no further than the cursor needs, so what
    // is visible depends on the earlier steps, and reordering them changes what is tested. The
    // shift-click, for example, extends from the place of the click before it.
    const struct
    {
        const char *step;
        std::function<void(QLineEdit *)> apply;
    } steps[] = {
        { "the end, as shown", [](QLineEdit *) {} },
        { "home", [](QLineEdit *edit) { edit->home(false); } },
        { "far right of the line", [](QLineEdit *edit) { edit->setCursorPosition(1000); } },
        { "a few back", [](QLineEdit *edit) { edit->cursorBackward(false, 7); } },
        { "a selection", [](QLineEdit *edit) { edit->cursorBackward(true, 12); } },
        { "a click left", [](QLineEdit *edit) { QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(30, 13)); } },
        { "a shift-click right",
          [](QLineEdit *edit) { QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(420, 13)); } },
        { "a double click", [](QLineEdit *edit) { QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(200, 13)); } },
        { "the end", [](QLineEdit *edit) { edit->end(false); } },
        { "typed", [](QLineEdit *edit) { QTest::keyClicks(edit, QStringLiteral(", 5")); } },
        { "a click past the end", [](QLineEdit *edit) { QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(495, 13)); } },
        { "text dropped",
          [](QLineEdit *edit) {
              QMimeData members;
              members.setText(QStringLiteral("8, "));
              const QPoint at(250, 13);
              // A drop needs the whole sequence of enter, move and drop, as in a real drag. The
              // events hold just a pointer to the data, so it has to outlive all three.
              QDragEnterEvent enter(at, Qt::CopyAction, &members, Qt::LeftButton, {});
              QCoreApplication::sendEvent(edit, &enter);
              QDragMoveEvent move(at, Qt::CopyAction, &members, Qt::LeftButton, {});
              QCoreApplication::sendEvent(edit, &move);
              QDropEvent drop(at, Qt::CopyAction, &members, Qt::LeftButton, {});
              QCoreApplication::sendEvent(edit, &drop);
          } },
        { "an edit at the start, seen from the end",
          [](QLineEdit *edit) {
              // Deleting the first character happens far outside the part seen at the end and
              // moves every later position by one, so a shown part kept from before the edit would
              // be out of step.
              edit->home(false);
              edit->del();
              edit->end(false);
          } },
    };
    for (const auto &step : steps) {
        step.apply(field);
        step.apply(whole);
        EXPECT_EQ(field->text(), whole->text()) << step.step;
        EXPECT_EQ(field->cursorPosition(), whole->cursorPosition()) << step.step;
        EXPECT_EQ(field->selectionStart(), whole->selectionStart()) << step.step;
        EXPECT_EQ(field->selectedText(), whole->selectedText()) << step.step;
        // The image also catches what the values above cannot: a wrong scroll, a shifted selection
        // or a missing character at the edge.
        EXPECT_TRUE(field->grab().toImage() == whole->grab().toImage()) << step.step;
    }
    EXPECT_TRUE(field->paintsShownPartOnly());

    // The cursor and the focus frame of each while it has the keyboard.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    // Focus belongs to one widget at a time, so the pictures are taken in turn and compared
    // afterwards. The index is 0 for the field and 1 for the plain line.
    QImage focused[2];
    for (QLineEdit *edit : { static_cast<QLineEdit *>(field), whole }) {
        edit->setFocusPolicy(Qt::StrongFocus);
        edit->setFocus();
        edit->cursorBackward(false, 3);
        ASSERT_TRUE(edit->hasFocus());
        focused[edit == whole] = edit->grab().toImage();
    }
    EXPECT_TRUE(focused[0] == focused[1]);
}

// Assistive tools find the long field's characters where they are painted:
// where QLineEdit, painting the same line, shows them.
TEST(SuperTextField, LongPlainTextCharactersAreReadWhereTheyArePainted)
{
    const QString members = OddMembers();
    LongLineBeside line;
    SuperTextField *field = line.field;
    PaintedLine *whole = line.whole;
    for (QLineEdit *edit : line.both())
        edit->setText(members);
    line.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line.window, TestSupport::kProgramWaitMs));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(field);
    QAccessibleTextInterface *text = face->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_EQ(text->characterCount(), members.size());
    EXPECT_EQ(text->text(0, 5), QStringLiteral("1, 3,"));

    const QPoint origin = field->mapToGlobal(QPoint());
    // The end, the start and two places in between, so the part that is painted begins at
    // different offsets in the text.
    for (const int cursor : { int(members.size()), 0, 40000, 12345 }) {
        for (QLineEdit *edit : line.both())
            edit->setCursorPosition(cursor);
        // Painting comes first: a line edit settles its scroll while it paints, and the positions
        // read below depend on that scroll.
        ASSERT_TRUE(field->grab().toImage() == whole->grab().toImage()) << cursor;
        ASSERT_TRUE(field->paintsShownPartOnly());
        EXPECT_EQ(text->cursorPosition(), cursor);
        // At the start nothing precedes the cursor, so characters after it are measured; elsewhere
        // one just before the cursor and one twenty back.
        for (const int offset : cursor == 0 ? QList<int> { 0, 9 } : QList<int> { cursor - 20, cursor - 1 }) {
            // Accessible rectangles are in screen coordinates; subtracting the field's origin
            // makes them comparable with the painted positions.
            const QRect shown = text->characterRect(offset).translated(-origin);
            EXPECT_EQ(shown.left(), whole->PaintedX(offset)) << cursor << " " << offset;
            // QRect::right() is the last column inside the rectangle, so one more gives the left
            // edge of the next character.
            EXPECT_EQ(shown.right() + 1, whole->PaintedX(offset + 1)) << cursor << " " << offset;
            // A character scrolled out of the line is at no point of the field.
            const int expected = field->rect().contains(shown.center()) ? offset : -1;
            EXPECT_EQ(text->offsetAtPoint(origin + shown.center()), expected) << cursor << " " << offset;
        }
    }
    EXPECT_EQ(text->offsetAtPoint(origin + QPoint(-5, 10)), -1);
}

// Follows an entry through refusal and acceptance. "5" is offered as "05", which differs, so it
// stays uncommitted and leaving the field brings back "4". Later "7" is offered as "7", which
// matches, and it survives the loss of focus.
TEST(SuperTextField, CommitModelPutsBackTheLastCommittedText)
{
    QWidget window;
    // Both fields are declared after their parent and so are destroyed before it. The other way
    // round, the window would delete objects that live on the stack.
    SuperTextField field(&window);
    SuperTextField other(&window);
    other.move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    field.setMText(QStringLiteral("4"));
    // The focus goes to the other field first, so that the next line is a real gain of focus after
    // "4" was written.
    other.setFocus();
    field.setFocus();
    field.setMText(QStringLiteral("5"));
    QSignalSpy lost(&field, &SuperTextField::FocusLost);
    EXPECT_FALSE(field.ShouldCommitText(QStringLiteral("05")));
    EXPECT_EQ(field.uncommittedText(), QStringLiteral("5"));
    field.SetTextWithUncommittedOverride(QStringLiteral("4"));
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(255, 0, 0));
    other.setFocus();
    EXPECT_EQ(field.text(), QStringLiteral("4"));
    EXPECT_FALSE(field.hasUncommittedText());
    EXPECT_EQ(lost.count(), 1);

    field.setFocus();
    field.setMText(QStringLiteral("7"));
    EXPECT_TRUE(field.ShouldCommitText(QStringLiteral("7")));
    other.setFocus();
    EXPECT_EQ(field.text(), QStringLiteral("7"));
}

// The handler hears a key before the text changes, and returning true swallows it: 'x' is heard
// but missing from the text. Enter arrives as character 3, while Ctrl+A is not reported at all.
TEST(SuperTextField, KeyDownHearsCharactersButNoShortcuts)
{
    SuperTextField field;
    QList<QChar> heard;
    field.KeyDown = [&](QChar key) {
        heard << key;
        return key == QLatin1Char('x');
    };
    field.show();
    QTest::keyClicks(&field, QStringLiteral("axb"));
    QTest::keyClick(&field, Qt::Key_Enter);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    EXPECT_EQ(heard, QList<QChar>({ QLatin1Char('a'), QLatin1Char('x'), QLatin1Char('b'), QChar(3) }));
}

// CheckKey_IPv4 returns true for a key to be swallowed, with one beep for each. Digits, the dot
// and character 8, the backspace, pass silently. Typing "10.a0-.1" with the rule on therefore
// leaves "10.0.1".
TEST(SuperTextField, IPv4KeysAndTheFirstPress)
{
    RecordingHooks hooks;
    SuperTextField field;
    EXPECT_FALSE(field.CheckKey_IPv4(QLatin1Char('7')));
    EXPECT_FALSE(field.CheckKey_IPv4(QLatin1Char('.')));
    EXPECT_FALSE(field.CheckKey_IPv4(QChar(8)));
    EXPECT_EQ(hooks.beeps, 0);
    for (char c : { 'a', '-', ':' })
        EXPECT_TRUE(field.CheckKey_IPv4(QLatin1Char(c)));
    EXPECT_EQ(hooks.beeps, 3);

    field.ipv4Keys = true;
    field.show();
    QTest::keyClicks(&field, QStringLiteral("10.a0-.1"));
    EXPECT_EQ(field.text(), QStringLiteral("10.0.1"));

    QWidget window;
    SuperTextField first(&window), second(&window);
    second.move(0, 40);
    first.selectAllOnFocus = true;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    // The first field must not have the focus yet, because the click that brings it selects the
    // whole text. The second click finds the field focused, so it places the cursor as usual and
    // the selection goes.
    second.setFocus();
    first.setMText(QStringLiteral("abcdef"));
    QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(4, first.height() / 2));
    EXPECT_TRUE(first.hasFocus());
    EXPECT_EQ(first.selectedText(), QStringLiteral("abcdef"));
    QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(4, first.height() / 2));
    EXPECT_FALSE(first.hasSelectedText());
}

// Without a linked field a press is passed on as DownPressed. With one, the arrows change its
// number instead, so the count is still 1 at the end despite the second Down.
TEST(SuperUpDownArrows, StepsTheLinkedFieldWithinItsRange)
{
    RecordingHooks hooks;
    SuperTextField field;
    SuperUpDownArrows arrows;
    QSignalSpy changed(&field, &SuperTextField::TextChanged);
    QSignalSpy down(&arrows, &SuperUpDownArrows::DownPressed);
    arrows.Down();
    EXPECT_EQ(down.count(), 1);
    arrows.setTextField(&field);
    arrows.minimum = 5;
    arrows.maximum = 10;
    field.setMText(QStringLiteral("5"));
    // At the minimum of 5 a step down is refused with a beep; the text is not rewritten and no
    // TextChanged is raised.
    arrows.Down();
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(field.text(), QStringLiteral("5"));
    EXPECT_EQ(changed.count(), 0);
    arrows.Up();
    EXPECT_EQ(field.text(), QStringLiteral("6"));
    EXPECT_EQ(changed.count(), 1);
    // Text that is no number counts as 0, so one step up gives 1. The minimum is lowered first to
    // bring 0 and 1 into the range.
    field.setMText(QStringLiteral("abc"));
    arrows.minimum = 0;
    arrows.Up();
    EXPECT_EQ(field.text(), QStringLiteral("1"));
    EXPECT_EQ(down.count(), 1);
}
