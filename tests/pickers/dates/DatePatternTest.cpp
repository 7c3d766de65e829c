// Date patterns: the button's texts for every kind, the popover's check boxes,
// frequency and Select presets, and the value handed back at each closing.
#include "TestFont.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/drawing/Popover.h"
#include "pickers/dates/DatePattern.h"
#include "pickers/dates/MVDateButton.h"
#include "pickers/dates/MVDateWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Checks how a kind number and a bit mask become button text, check boxes, menu marks and, at
// closing, a number handed back. The plain tests call DatePattern directly. The DateWindow fixture
// builds windows that are never shown and drives their check boxes and menu handlers, while the
// last test goes through the button with a press, a popover and a close. Elements count from a
// kind's highest bit downwards throughout, so one literal means the same in the texts, the boxes
// and the presets.
TEST(DatePatternText, EveryKindAsTheButtonShowsIt)
{
    // The value is 64 bits wide so that 0xFFFFFFFF and -172 both fit. Kind 0 keeps the week days
    // in the low byte, Sunday at 0x80 down to Saturday at 0x02, and a signed count in the byte
    // above. 0xFF54 splits into -1, Last, and 0x40 + 0x10 + 0x04, Monday, Wednesday, Friday. In
    // 0x607 the lowest bit stands for no day and is ignored.
    struct Case { qint64 kind; qint64 value; const char *text; };
    // Whole-mask and preset texts need an exact match. For days 0xFFFFFFFE gives no text, but
    // 0xFFFFFFFF also has the bit that no day uses, so it is spelled out as 1st-31st. Years start
    // at 2014, so 0x22222222 first hits position 2, which is 2016, and then every fourth year.
    const Case cases[] = {
        { 0, 0xFE, "" },
        { 0, 0x1FE, "1st Sunday-Saturday of the Month" },
        { 0, 0x82, "Weekends" },
        { 0, 0x7C, "Weekdays" },
        { 0, 0x182, "1st Sunday, Saturday of the Month" },
        { 0, 0xFF54, "Last Monday, Wednesday, Friday of the Month" },
        { 0, -172, "Last Monday, Wednesday, Friday of the Month" },
        { 0, 0x100, "1st Unknown (256) of the Month" },
        { 0, 0, "Unknown (0)" },
        { 0, 0x607, "? Friday-Saturday of the Month" },
        { 0, 0xFB02, "5th from Last Saturday of the Month" },
        { 1, 0xFFF0, "" },
        { 1, 0x8010, "January, December" },
        { 1, 0xF000, "January-April" },
        { 1, 0xE000, "1st Quarter" },
        { 1, 0x5550, "Even Months" },
        { 2, 0xE0000000, "1st-3rd" },
        { 2, 0xFFFFFFFF, "1st-31st" },
        { 2, 0xFFFFFFFE, "" },
        { 2, 0x00400002, "10th, 31st" },
        { 2, 0x55555554, "Even Days" },
        { 3, 0xFFFFFFFF, "" },
        { 3, 0x80000001, "2014, 2045" },
        { 3, 0x22222222, "Leap Years" },
        { 3, 0xDDDDDDDD, "Non-Leap Years" },
        { 5, 0xFE, "Unknown Type (5)" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DatePattern::DateString(c.kind, c.value), QString::fromLatin1(c.text)) << c.kind << " " << c.value;
    // Positions are zero-based, so 21 is the 22nd. The 11th is the exception that a rule looking
    // at the last digit alone would turn into 11st.
    EXPECT_EQ(DatePattern::ElementNames(2).value(21), QStringLiteral("22nd"));
    EXPECT_EQ(DatePattern::ElementNames(2).value(10), QStringLiteral("11th"));
}

TEST(DatePatternBits, CountedFromTheTopAndNothingPast31)
{
    quint32 value = 0;
    DatePattern::BitSet(value, 0, true);
    DatePattern::BitSet(value, 31, true);
    // Position 32 lies past the word and must change nothing. A bare C++ shift by 32 would be
    // undefined, so the range has to be tested before shifting.
    DatePattern::BitSet(value, 32, true);
    EXPECT_EQ(value, 0x80000001u);
    EXPECT_TRUE(DatePattern::BitTest(value, 31));
    EXPECT_FALSE(DatePattern::BitTest(0xFFFFFFFFu, 32));
    // Clearing the top bit leaves position 31 alone, which is the lowest bit, hence 1.
    DatePattern::BitSet(value, 0, false);
    EXPECT_EQ(value, 1u);
}

// Windows are locals of each test, so they are destroyed before the fixture's anchor that they
// were given.
class DateWindow : public ::testing::Test
{
protected:
    void SetUp() override { TestFont::Install(); }
    // States come in the order of the boxes, so index 0 is the kind's highest bit.
    QList<bool> Checked(const MVDateWindow &window) const
    {
        QList<bool> states;
        for (SuperCheckbox *box : window.checkboxes())
            states << box->isChecked();
        return states;
    }
    // The Select item marked, -1 for none.
    int Marked(const MVDateWindow &window) const
    {
        // Needs a window with a Select menu; an unknown kind has none and selectMenu() is null
        // there. The search stops at the first marked item.
        const QList<QAction *> items = window.selectMenu()->actions();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                return i;
        return -1;
    }
    QString Frequency(const MVDateWindow &window) const { return window.frequencyMenu()->currentText(); }
    QWidget anchor;
};

TEST_F(DateWindow, WeekDaysWithFrequencyAndPresets)
{
    MVDateWindow window(&anchor, 0, 0x7C);
    ASSERT_EQ(window.checkboxes().size(), 7);
    EXPECT_EQ(Checked(window), (QList<bool> { false, true, true, true, true, true, false }));
    EXPECT_EQ(Frequency(window), QStringLiteral("Any"));
    EXPECT_EQ(Marked(window), 2) << "Weekdays";
    // Adding Sunday turns 0x7C into 0x7C + 0x80 = 0xFC, which matches no preset, so the mark goes
    // away.
    window.checkboxes()[0]->click();
    EXPECT_EQ(window.date(), 0xFCu);
    EXPECT_EQ(Marked(window), -1);

    MVDateWindow first(&anchor, 0, 0x17C);
    EXPECT_EQ(Frequency(first), QStringLiteral("1st"));
    EXPECT_EQ(Marked(first), -1) << "a frequency is no preset";
    // Row 3 replaces the whole value: 0x17C becomes 0x82, and the count in the upper byte is
    // dropped with the old days.
    first.SelectButton_MenuAction(3);
    EXPECT_EQ(first.date(), 0x82u) << "Weekends resets the frequency";
    EXPECT_EQ(Checked(first), (QList<bool> { true, false, false, false, false, false, true }));
    EXPECT_EQ(Frequency(first), QStringLiteral("Any"));
    EXPECT_EQ(Marked(first), 3);

    MVDateWindow last(&anchor, 0, 0x7C);
    const int lastRow = last.frequencyMenu()->findText(QStringLiteral("Last"));
    last.frequencyMenu()->setCurrentIndex(lastRow);
    // The handler is called by hand with the chosen row. It rewrites the upper byte alone, so 0x7C
    // becomes 0xFF7C and the day boxes stay as they were.
    last.FrequencyPopupMenu_SelectionChanged(lastRow);
    EXPECT_EQ(last.date(), 0xFF7Cu);
    EXPECT_EQ(Marked(last), 2) << "Weekdays stays marked until a check box changes";
    last.SelectButton_MenuAction(5);
    EXPECT_EQ(last.date(), 0u) << "None";
    EXPECT_EQ(Checked(last), QList<bool>(7, false));
    EXPECT_EQ(Marked(last), 2) << "the mark before None stays";

    // The upper byte is 6, for which the menu has no row, so it falls back to Any.
    MVDateWindow odd(&anchor, 0, 0x607);
    EXPECT_EQ(Frequency(odd), QStringLiteral("Any")) << "a byte outside the table";
}

TEST_F(DateWindow, MonthsDaysYearsAndOtherKinds)
{
    MVDateWindow months(&anchor, 1, 0xE000);
    EXPECT_EQ(months.checkboxes().size(), 12);
    // isVisibleTo asks whether the menu would show if the window did, which works although the
    // window is never shown.
    EXPECT_FALSE(months.frequencyMenu()->isVisibleTo(&months));
    EXPECT_EQ(Marked(months), 5) << "1st Quarter";
    // Taking March out of January to March clears 0x2000, so 0xE000 becomes 0xC000.
    months.checkboxes()[2]->click();
    EXPECT_EQ(months.date(), 0xC000u);
    EXPECT_EQ(Marked(months), -1);

    MVDateWindow days(&anchor, 2, 0xFFFFFFFE);
    EXPECT_EQ(days.checkboxes().size(), 31);
    EXPECT_EQ(days.checkboxes()[30]->text(), QStringLiteral("31"));
    EXPECT_EQ(Checked(days), QList<bool>(31, true));
    EXPECT_EQ(Marked(days), 0);
    // The lowest bit has no box, so the boxes look the same as for 0xFFFFFFFE, but the exact
    // preset comparison fails and nothing is marked.
    MVDateWindow allBits(&anchor, 2, 0xFFFFFFFF);
    EXPECT_EQ(Checked(allBits), QList<bool>(31, true));
    EXPECT_EQ(Marked(allBits), -1);
    EXPECT_EQ(allBits.date(), 0xFFFFFFFFu) << "untouched, the stray bit stays";

    MVDateWindow years(&anchor, 3, 0x22222222);
    EXPECT_EQ(years.checkboxes().size(), 32);
    EXPECT_TRUE(years.checkboxes()[2]->isChecked()) << "2016";
    EXPECT_FALSE(years.checkboxes()[3]->isChecked());
    EXPECT_EQ(Marked(years), 5) << "Leap Years";

    // A kind without elements gets no boxes and no menu, yet closing must still hand back the
    // value it was given.
    MVDateWindow unknown(&anchor, 7, 0x1234);
    EXPECT_TRUE(unknown.checkboxes().isEmpty());
    EXPECT_EQ(unknown.selectMenu(), nullptr);
    QList<quint32> handed;
    QObject::connect(&unknown, &MVDateWindow::ChangeDate, [&](quint32 v) { handed << v; });
    unknown.WindowClosing();
    EXPECT_EQ(handed, QList<quint32> { 0x1234u });
}

TEST_F(DateWindow, TheButtonHandsBackEveryClosingOnce)
{
    QWidget form;
    auto *button = new MVDateButton(&form);
    button->setGeometry(10, 10, 300, 20);
    button->dateType = 0;
    // The low 32 bits of -172 are 0xFFFFFF54. They come back as 4294967124, not -172, so the
    // stored number changes even without an edit.
    button->setDate(-172);
    form.show();
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&image);
        button->Paint(g);
    }
    QStringList events;
    QObject::connect(button, &MVDateButton::UserChanged, [&] { events << QStringLiteral("UserChanged"); });
    ASSERT_TRUE(button->MouseDown(5, 5));
    button->MouseUp(5, 5);
    MVDateWindow *window = button->dateWindow();
    ASSERT_NE(window, nullptr);
    QObject::connect(window, &MVDateWindow::Closing, [&] { events << QStringLiteral("Closing"); });
    auto *popover = qobject_cast<Popover *>(button->editor());
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->side(), Popover::Right);
    // Beside the painted face, not the whole control, which keeps its width.
    const int faceRight = button->mapToGlobal(QPoint(int(button->preferredWidth()), 0)).x();
    EXPECT_LT(button->preferredWidth(), 300);
    EXPECT_GE(popover->geometry().left(), faceRight);
    EXPECT_LT(popover->geometry().left(), faceRight + Popover::kArrow + Popover::kGap + 4);
    EXPECT_EQ(button->width(), 300);

    // A second press while the popover is open must keep the same window.
    button->MouseDown(5, 5);
    button->MouseUp(5, 5);
    EXPECT_EQ(button->dateWindow(), window) << "no second popover";

    popover->close();
    QCoreApplication::sendPostedEvents();
    // Deferred deletes are asked for by type because a plain sendPostedEvents() outside an event
    // loop leaves them waiting. After this the window and popover pointers may dangle, so the
    // checks below use the button and the event list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(events, (QStringList { "UserChanged", "Closing" }));
    EXPECT_EQ(button->date(), qint64(0xFFFFFF54)) << "the low 32 bits come back zero-extended";
    EXPECT_EQ(button->editor(), nullptr);
    EXPECT_FALSE(button->highlighted());
}

} // namespace
