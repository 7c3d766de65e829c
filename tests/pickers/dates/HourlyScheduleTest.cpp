// Hourly schedules: typed cells, the rows' sort and merge, commits and Escape,
// and the button's text.
#include "RecordingHooks.h"
#include "TestFont.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/lists/SuperListBox.h"
#include "pickers/dates/HourlySchedule.h"
#include "pickers/dates/MVHourlyScheduleButton.h"
#include "pickers/dates/MVHourlyScheduleWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Follows typed minutes and seconds from a cell, through the window's sort and merge, to the
// schedule that the button stores. The first test calls the parser directly. The ScheduleWindow
// fixture logs the window's two signals as text in one list, so both their order and their number
// can be compared. Editing a cell corrects its text at once but leaves the sort pending; the tests
// then run it with SortListCallback or let Escape cancel it. The last test repeats commit and
// Escape through the button.
TEST(HourlyCells, TypedTextsBecomeTimesOfTheHour)
{
    // A lone number counts minutes, so 1.5 gives 90 seconds, while a colon splits minutes from
    // seconds and 0:75 gives 75. Results stop at 3599: 59:60 would be 3600, so it is cut by one
    // and alerts. Negative times and a second colon give 0 with an alert; empty text and letters
    // give 0 silently.
    struct Case { const char *typed; qint64 seconds; bool alert; };
    const Case cases[] = {
        { "5", 300, false },     { "1.5", 90, false },   { "0:75", 75, false }, { "12:34", 754, false },
        { "59:60", 3599, true }, { "75", 3599, true },   { "1:2:3", 0, true },  { "abc", 0, false },
        { "", 0, false },        { "-5", 0, true },      { "-1:30", 0, true },  { "59:59", 3599, false },
    };
    for (const Case &c : cases) {
        bool alert = false;
        EXPECT_EQ(HourlySchedule::CellValue(QString::fromLatin1(c.typed), &alert), c.seconds) << c.typed;
        EXPECT_EQ(alert, c.alert) << c.typed;
    }
    EXPECT_EQ(HourlySchedule::DisplayText({ 0, 90, 1800 }), QStringLiteral("0m, 1m30s, 30m"));
}

// Both signals write to the shared events list, so a test that opens a second window has to clear
// it first.
class ScheduleWindow : public ::testing::Test
{
protected:
    void SetUp() override { TestFont::Install(); }
    std::unique_ptr<MVHourlyScheduleWindow> Open(const QList<qint16> &schedule)
    {
        auto window = std::make_unique<MVHourlyScheduleWindow>(&anchor, schedule);
        QObject::connect(window.get(), &MVHourlyScheduleWindow::ChangeSchedule, [this](const QList<qint16> &s) {
            QStringList texts;
            for (const qint16 v : s)
                texts << QString::number(v);
            // The values are joined after a fixed prefix, so an empty schedule logs the prefix
            // with its trailing space.
            events << QStringLiteral("ChangeSchedule ") + texts.join(QLatin1Char(','));
        });
        QObject::connect(window.get(), &MVHourlyScheduleWindow::Closing, [this] { events << QStringLiteral("Closing"); });
        window->show();
        return window;
    }
    QStringList Rows(const MVHourlyScheduleWindow &window) const
    {
        QStringList rows;
        for (int row = 0; row < window.list()->RowCount(); ++row)
            rows << window.list()->CellText(row, 0);
        return rows;
    }
    // Setting the text is followed by a direct call of the handler, which parses the cell, writes
    // it back in its fixed form and asks for the sort.
    void Type(MVHourlyScheduleWindow &window, int row, const QString &text)
    {
        window.list()->setCellText(row, 0, text);
        window.List_CellAction(row, 0);
    }
    RecordingHooks hooks;
    QWidget anchor;
    QStringList events;
};

TEST_F(ScheduleWindow, RowsKeepTheGivenOrderAndReturnCommitsThem)
{
    auto window = Open({ 1800, 0 });
    EXPECT_EQ(Rows(*window), (QStringList { "30:00", "00:00" }));
    EXPECT_FALSE(window->deleteButton()->isEnabled()) << "no row selected";
    // With no row selected, deleting must leave both rows alone.
    window->DoDeleteItem();
    EXPECT_EQ(window->list()->RowCount(), 2);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(events, (QStringList { "ChangeSchedule 1800,0", "Closing" }));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ScheduleWindow, EditsAreCheckedSortedAndMerged)
{
    auto window = Open({ 0, 600 });
    // The new row is appended as 00:00, a duplicate of the first, and stays until the sort merges
    // them.
    window->DoAddItem();
    EXPECT_EQ(Rows(*window), (QStringList { "00:00", "10:00", "00:00" }));
    window->List_CellAction(2, 0);
    EXPECT_TRUE(window->sortPending());
    // Called directly so that the test need not wait for the pending sort to run by itself.
    window->SortListCallback();
    EXPECT_EQ(Rows(*window), (QStringList { "00:00", "10:00" })) << "one 00:00 row";
    EXPECT_EQ(window->list()->selectedRow(), 0);

    // 75 minutes beeps and is cut to 59:59 in row 0. The next line turns row 1 into 00:00, so the
    // sort then swaps the two.
    Type(*window, 0, QStringLiteral("75"));
    EXPECT_EQ(hooks.beeps, 1);
    Type(*window, 1, QStringLiteral("-3"));
    EXPECT_EQ(hooks.beeps, 2) << "a negative time is refused";
    window->SortListCallback();
    EXPECT_EQ(Rows(*window), (QStringList { "00:00", "59:59" }));
    // Valid text, so no beep. Both rows now hold 59:59 and merge into one, which ends up selected.
    Type(*window, 0, QStringLiteral("59:59"));
    window->SortListCallback();
    EXPECT_EQ(Rows(*window), QStringList { "59:59" });
    EXPECT_EQ(window->list()->selectedRow(), 0);

    window->DidDeactivate();
    window->DidDeactivate();
    EXPECT_EQ(events, (QStringList { "ChangeSchedule 3599", "Closing" })) << "a click elsewhere commits once";
}

TEST_F(ScheduleWindow, EscapeCommitsNothingAndCancelsThePendingSort)
{
    auto window = Open({ 600, 0 });
    // The cell already reads 05:00 before any sort. Sorted rows would begin with 00:00, so the
    // unchanged order below shows that Escape dropped the pending sort.
    Type(*window, 0, QStringLiteral("5"));
    ASSERT_TRUE(window->sortPending());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(events, QStringList { "Closing" });
    EXPECT_FALSE(window->sortPending());
    EXPECT_EQ(Rows(*window), (QStringList { "05:00", "00:00" })) << "the sort never ran";

    auto empty = Open({});
    // Drops the first window's Closing, so that only the second window's signals are compared.
    events.clear();
    QTest::keyClick(empty.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(events, (QStringList { "ChangeSchedule ", "Closing" })) << "an empty schedule";
}

TEST_F(ScheduleWindow, TheButtonKeepsItsOwnCopyAndReportsEachCommit)
{
    QWidget form;
    auto *button = new MVHourlyScheduleButton(&form);
    button->setGeometry(0, 0, 300, 20);
    int userChanged = 0;
    QObject::connect(button, &MVHourlyScheduleButton::UserChanged, [&] { ++userChanged; });
    QList<qint16> given { 1800, 0 };
    button->setSchedule(given);
    // Changing the caller's list afterwards must not reach the button's schedule.
    given[0] = 5;
    EXPECT_EQ(button->schedule(), (QList<qint16> { 1800, 0 }));
    EXPECT_EQ(userChanged, 0);
    form.show();
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&image);
        button->Paint(g);
    }
    ASSERT_TRUE(button->MouseDown(3, 3));
    button->MouseUp(3, 3);
    MVHourlyScheduleWindow *window = button->scheduleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(*window), (QStringList { "30:00", "00:00" })) << "unsorted, as given";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(userChanged, 1) << "an unchanged commit still reports";

    // Runs what the first closing posted before the button is pressed again. The window pointer is
    // then fetched anew, as the old one belongs to the closed popover.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(button->MouseDown(3, 3));
    button->MouseUp(3, 3);
    window = button->scheduleWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(userChanged, 1) << "Escape changes nothing";
    EXPECT_EQ(button->editor(), nullptr);
}

} // namespace
