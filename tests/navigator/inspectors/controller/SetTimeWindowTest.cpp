/*
 * Checks the sheet that sets a controller's clock by hand: how it arranges its fields for the
 * device's formats, which entries form a valid time, what is stored, and whether everything fits.
 * The open helper puts the formats and the time into a Morvantis object first and then builds the
 * window on it; no device is involved. Fields 0 to 2 hold the date in the order the format asks
 * for, fields 3 to 5 hour, minute and second. Setting only changes the pending value of the
 * controller's time, and the value read from the device stays as it was.
 */
#include "navigator/inspectors/controller/SetTimeWindow.h"
#include "LayoutFit.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/WindowFit.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The windows work on a pointer to the fixture's controller, which outlives them because the tests
// hold them in local variables.
class SetTime : public ::testing::Test
{
protected:
    // The values must be set before the window is built, because the tests read fields, captions
    // and width straight after construction. A time format of 1 means 24 hours, 0 means 12.
    std::unique_ptr<SetTimeWindow> open(qint64 formatDate, bool h24, const QDateTime &time)
    {
        controller.formatDate->setValue(formatDate);
        controller.formatTime->setValue(qint64(h24 ? 1 : 0));
        controller.time->setValue(time);
        return std::make_unique<SetTimeWindow>(&controller);
    }

    // Texts in index order, so the date part changes with the format: July 4 reads 7, 4, 2024
    // under code 0 and 2024, 7, 4 under code 5.
    static QStringList fields(const SetTimeWindow &window)
    {
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts.append(window.Field(i)->text());
        return texts;
    }
    static QStringList captions(const SetTimeWindow &window)
    {
        return { window.Caption(0)->text(), window.Caption(1)->text(), window.Caption(2)->text() };
    }

    // Types into a field as the user does.
    static void type(SetTimeWindow &window, int field, const char *text)
    {
        // Selecting everything first makes the typed text replace the old one. Real key events are
        // sent, so the field reacts as it would to the keyboard, which the checks on the Set
        // button rely on.
        window.Field(field)->selectAll();
        QTest::keyClicks(window.Field(field), QString::fromUtf8(text));
    }

    RecordingHooks hooks;
    Morvantis controller;
    // Month and day differ and both have one digit, so swapped fields and missing padding show up.
    // The hour is past noon, so it reads 3 on one clock and 15 on the other.
    const QDateTime july4 { QDate(2024, 7, 4), QTime(15, 5, 9) };
};

} // namespace

TEST_F(SetTime, FieldsFollowTheDeviceFormatAndClock)
{
    struct Case
    {
        // Code 0 puts the month first, 1 to 4 the day, 5 to 7 the year. Codes 0, 1 and 5 show day
        // and month without padding, the others with two digits.
        qint64 code;
        bool h24;
        // The times cover the turns of the 12-hour clock: 0:30 shows as 12 AM, 12:05 as 12 PM and
        // 23:59 as 11 PM. The hour is padded only on the 24-hour clock, so 0:30 gives "00" there.
        QTime time;
        QStringList fields, captions;
        const char *separator;
        // The sheet is 72 pixels narrower over 24 hours (436 against 508), where the AM/PM menu is
        // hidden.
        int width;
        bool pm;
    };
    const Case cases[] = {
        { 0,
          false,
          QTime(15, 5, 9),
          { "7", "4", "2024", "3", "05", "09" },
          { "Month", "Day", "Year" },
          "/",
          508,
          true },
        { 4,
          false,
          QTime(15, 5, 9),
          { "04", "07", "2024", "3", "05", "09" },
          { "Day", "Month", "Year" },
          "-",
          508,
          true },
        { 5,
          false,
          QTime(15, 5, 9),
          { "2024", "7", "4", "3", "05", "09" },
          { "Year", "Month", "Day" },
          "/",
          508,
          true },
        { 3,
          false,
          QTime(0, 30),
          { "04", "07", "2024", "12", "30", "00" },
          { "Day", "Month", "Year" },
          ".",
          508,
          false },
        { 6,
          false,
          QTime(12, 5),
          { "2024", "07", "04", "12", "05", "00" },
          { "Year", "Month", "Day" },
          ".",
          508,
          true },
        { 1,
          false,
          QTime(23, 59, 59),
          { "4", "7", "2024", "11", "59", "59" },
          { "Day", "Month", "Year" },
          "/",
          508,
          true },
        { 2,
          true,
          QTime(0, 30),
          { "04", "07", "2024", "00", "30", "00" },
          { "Day", "Month", "Year" },
          "/",
          436,
          false },
        { 7,
          true,
          QTime(9, 1, 2),
          { "2024", "07", "04", "09", "01", "02" },
          { "Year", "Month", "Day" },
          "-",
          436,
          false },
        // Codes outside the table lay out as code 0.
        { 8,
          false,
          QTime(15, 5, 9),
          { "7", "4", "2024", "3", "05", "09" },
          { "Month", "Day", "Year" },
          "/",
          508,
          true },
        { 15,
          true,
          QTime(15, 5, 9),
          { "7", "4", "2024", "15", "05", "09" },
          { "Month", "Day", "Year" },
          "/",
          436,
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        auto window = open(c.code, c.h24, QDateTime(july4.date(), c.time));
        EXPECT_EQ(fields(*window), c.fields);
        EXPECT_EQ(captions(*window), c.captions);
        EXPECT_EQ(window->DateSeperator1()->text(), c.separator);
        EXPECT_EQ(window->DateSeperator2()->text(), c.separator);
        EXPECT_EQ(window->width(), c.width);
        // The window is not shown in this test, so isVisible would be false in both clocks;
        // isHidden tells whether the menu itself was taken out.
        EXPECT_EQ(window->AMPMMenu()->isHidden(), c.h24);
        // Index 0 is AM and 1 is PM. Over 24 hours the hidden menu's index has no meaning and is
        // not checked.
        if (!c.h24) {
            EXPECT_EQ(window->AMPMMenu()->itemIndex(), c.pm ? 1 : 0);
        }
        EXPECT_TRUE(window->SetButton()->isEnabled());
        EXPECT_EQ(window->windowTitle(), "Set Time Manually");
    }
}

TEST_F(SetTime, EntriesThatMakeADateTimeAndThoseThatDoNot)
{
    struct Case
    {
        bool h24;
        // Kept as typed text, because the reading of odd entries is tested too: "7.9" counts as
        // minute 7 and "abc" as minute 0, and neither is refused.
        const char *year, *month, *day, *hour, *minute;
        // Index in the AM/PM menu, 0 for AM. The 24-hour cases all pass 0, and their hours must
        // come through unchanged.
        int ampm;
        QDateTime expected; // invalid: none
    };
    const QDate d(2024, 7, 4);
    // On the 12-hour clock 12 AM becomes 0:05, 12 PM stays 12:05 and 3 PM becomes 15:05, while 0
    // and 13 are refused; on the 24-hour clock 0 is valid and 24 is not. February 29 exists in
    // 2024 and 2000 but not in 2023 or 1900, as a century year must be divisible by 400. Year 0
    // does not exist in QDate, year 24 is taken literally instead of as 2024, and the twenty-digit
    // year exceeds even a 64-bit integer.
    const Case cases[] = {
        { false, "2024", "7", "4", "12", "05", 0, QDateTime(d, QTime(0, 5)) },
        { false, "2024", "7", "4", "12", "05", 1, QDateTime(d, QTime(12, 5)) },
        { false, "2024", "7", "4", "3", "05", 1, QDateTime(d, QTime(15, 5)) },
        { false, "2024", "7", "4", "0", "05", 0, {} },
        { false, "2024", "7", "4", "13", "05", 1, {} },
        { true, "2024", "7", "4", "24", "05", 0, {} },
        { true, "2024", "7", "4", "0", "05", 0, QDateTime(d, QTime(0, 5)) },
        { true, "2024", "2", "29", "10", "00", 0, QDateTime(QDate(2024, 2, 29), QTime(10, 0)) },
        { true, "2000", "2", "29", "10", "00", 0, QDateTime(QDate(2000, 2, 29), QTime(10, 0)) },
        { true, "2023", "2", "29", "10", "00", 0, {} },
        { true, "1900", "2", "29", "10", "00", 0, {} },
        { true, "2024", "4", "31", "10", "00", 0, {} },
        { true, "0", "4", "1", "10", "00", 0, {} },
        { true, "24", "4", "1", "10", "00", 0, QDateTime(QDate(24, 4, 1), QTime(10, 0)) },
        { true, "2024", "4", "1", "10", "7.9", 0, QDateTime(QDate(2024, 4, 1), QTime(10, 7)) },
        { true, "2024", "4", "1", "10", "abc", 0, QDateTime(QDate(2024, 4, 1), QTime(10, 0)) },
        { true, "2024", "13", "1", "10", "00", 0, {} },
        { true, "99999999999999999999", "4", "1", "10", "00", 0, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3 %4:%5 %6")
                         .arg(c.year, c.month, c.day, c.hour, c.minute)
                         .arg(c.ampm)
                         .toStdString());
        // The window opens on a valid time, so in the refused cases the entries themselves must
        // turn the Set button off.
        auto window = open(0, c.h24, july4);
        // Code 0: month, day, year.
        type(*window, 0, c.month);
        type(*window, 1, c.day);
        type(*window, 2, c.year);
        type(*window, 3, c.hour);
        type(*window, 4, c.minute);
        // The fixture's time has 9 seconds, while the expected values are built from hour and
        // minute only and so have 0.
        type(*window, 5, "0");
        window->AMPMMenu()->setItemIndex(c.ampm);
        // The menu was changed from code, not by a user, so the check is run explicitly before the
        // button is read.
        window->CheckShouldEnable();
        const std::optional<QDateTime> got = window->GetDateTime();
        EXPECT_EQ(got.has_value(), c.expected.isValid());
        if (got && c.expected.isValid()) {
            EXPECT_EQ(*got, c.expected);
        }
        // The button and GetDateTime must agree: it is on exactly when there is a time to store.
        EXPECT_EQ(window->SetButton()->isEnabled(), c.expected.isValid());
    }
}

TEST_F(SetTime, SetStoresThePendingTimeAndCancelLeavesIt)
{
    auto window = open(0, true, july4);
    type(*window, 3, "08");
    // Escape leaves the sheet with an edited hour in it, and the controller's time must not count
    // as changed.
    QTest::keyClick(window->Field(3), Qt::Key_Escape);
    EXPECT_FALSE(ValueController::IsChanged(controller.time));

    window = open(0, true, july4);
    window->show();
    type(*window, 3, "0"); // typing checks at once
    // Arrives key by key: 2 alone is a valid hour, and the second key makes it 24 and turns the
    // button off.
    type(*window, 3, "24");
    EXPECT_FALSE(window->SetButton()->isEnabled());
    type(*window, 3, "08");
    EXPECT_TRUE(window->SetButton()->isEnabled());
    // Return inside a field does the same as the Set button.
    QTest::keyClick(window->Field(3), Qt::Key_Return);
    EXPECT_TRUE(ValueController::IsChanged(controller.time));
    // Only the hour was typed, so minute and second keep the values the sheet was opened with.
    EXPECT_EQ(controller.time->userValue().toDateTime(), QDateTime(july4.date(), QTime(8, 5, 9)));
    // The device's value stays at 15:05:09 next to the pending 8:05:09 until the change is
    // applied.
    EXPECT_EQ(controller.time->value().toDateTime(), july4);

    // Opened again before Apply: the pending value.
    auto again = std::make_unique<SetTimeWindow>(&controller);
    // The device's value would show as "15" here.
    EXPECT_EQ(again->Field(3)->text(), "08");
}

TEST_F(SetTime, LocalTimeFillsFromTheClockAndAMissingTimeOpensOnIt)
{
    // Fixes the clock the sheet reads, so the expected texts do not depend on when the test runs.
    hooks.setNow(QDateTime(QDate(2026, 1, 15), QTime(13, 4, 5)));
    auto window = open(0, true, july4);
    QTest::mouseClick(window->LocalTimeButton(), Qt::LeftButton);
    // The date and the time are both replaced, still in code 0's order of month, day, year.
    EXPECT_EQ(fields(*window), (QStringList { "1", "15", "2026", "13", "04", "05" }));
    EXPECT_TRUE(window->SetButton()->isEnabled());
    QTest::mouseClick(window->SetButton(), Qt::LeftButton);
    EXPECT_EQ(controller.time->userValue().toDateTime(), QDateTime(QDate(2026, 1, 15), QTime(13, 4, 5)));

    // Nothing read, the formats neither: year first, over 24 hours.
    Morvantis fresh;
    SetTimeWindow empty(&fresh);
    // The controller has no time to offer, so the fields come from the clock fixed above: year
    // 2026, hour 13.
    EXPECT_EQ(empty.Field(0)->text(), "2026");
    EXPECT_EQ(empty.Caption(0)->text(), "Year");
    EXPECT_TRUE(empty.use24HourTime());
    EXPECT_EQ(empty.Field(3)->text(), "13");
}

// Every text of the sheet whole, no control over another, and each date
// separator clear of the fields beside it, in both clocks and every
// separator; ctest runs it at twice the scale too, where "PM" was cut and
// "/" touched its fields.
TEST_F(SetTime, EveryTextFitsAndTheSeparatorsStandClearOfTheFields)
{
    // As the program shows every window: kept to its screen.
    WindowFit::Install();
    // Runs however the test ends, so the window fitting does not stay installed for the tests
    // after it.
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    const struct
    {
        const char *name;
        qint64 code;
        // Together the four cases cover slash, dot and dash as well as both clocks.
        bool h24;
    } cases[] = { { "12 hours, slashes", 0, false }, { "24 hours, slashes", 2, true },
                  { "12 hours, dots", 3, false },    { "24 hours, dashes", 7, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = open(c.code, c.h24, july4);
        window->show();
        // Layout and fitting to the screen may still be pending after show, and the geometry below
        // is only final once they have run.
        QCoreApplication::processEvents();
        const QSize room = window->screen()->availableGeometry().size();
        EXPECT_LE(window->width(), room.width());
        EXPECT_LE(window->height(), room.height());
        for (const QString &fault : LayoutFit::Faults(window.get()))
            ADD_FAILURE() << fault.toStdString();
        // The separator's ink stands a few pixels off each field beside it.
        constexpr int kClear = 3;
        for (QLabel *separator : { window->DateSeperator1(), window->DateSeperator2() }) {
            // Measures the drawn text, not the label, whose box can be wider than the character.
            // The result is moved into window coordinates, the same ones the field rectangles use.
            const QRect ink = separator->fontMetrics()
                                  .boundingRect(separator->contentsRect(), int(separator->alignment()), separator->text())
                                  .translated(separator->mapTo(window.get(), QPoint(0, 0)));
            for (int i = 0; i < 3; ++i) {
                const QRect field(window->Field(i)->mapTo(window.get(), QPoint(0, 0)), window->Field(i)->size());
                // The centres tell which side of the separator a field lies on, so the test needs
                // no knowledge of the format's order. Each separator is measured against all three
                // date fields; the distant ones pass easily.
                if (field.center().x() < ink.center().x()) {
                    // QRect::right is the last pixel inside, hence the extra 1. With a field
                    // ending at 99 and ink starting at 103, pixels 100 to 102 are free: 103 - 99 -
                    // 1 = 3, just enough.
                    EXPECT_GE(ink.left() - field.right() - 1, kClear)
                        << "\"" << separator->text().toStdString() << "\" after field " << i;
                } else {
                    // The same gap from the other side, from the ink's last pixel to the field's
                    // first.
                    EXPECT_GE(field.left() - ink.right() - 1, kClear)
                        << "\"" << separator->text().toStdString() << "\" before field " << i;
                }
            }
        }
    }
}

TEST_F(SetTime, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    TestSupport::inEachAppearance([&](const QString &look) {
        // Two pictures per appearance, one for each clock; clock and appearance are both in the
        // file name, so none replaces another.
        for (const bool h24 : { false, true }) {
            auto window = open(0, h24, july4);
            window->show();
            // Lets the window lay itself out and paint before its picture is taken.
            QCoreApplication::processEvents();
            TestSupport::saveScreenshot(
                *window,
                folder
                    + QStringLiteral("/set-time-%1-%2.png")
                          .arg(h24 ? QStringLiteral("24h") : QStringLiteral("12h"), look));
        }
    });
}
