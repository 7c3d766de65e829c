// The fade times popover: what it shows, each edit reported once with all four
// times as read from the fields, and the characters and numbers it refuses.
#include "RecordingHooks.h"
#include "TestFont.h"
#include "controls/SuperTextField.h"
#include "pickers/dates/MVFadeWindow.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Drives the four fade fields by key presses and setText and compares what the window reports. The
// fixture opens it with up 3 and 0, down 2.5 and 1, and collects each report in a list, so a test
// can check both the number of reports and the last set of times. Arguments here run time before
// delay, up before down. A report follows a change of the number read, not of the text, and
// refused input beeps, restores the field and reports nothing.
FadeTimes Times(float upTime, float upDelay, float downTime, float downDelay)
{
    FadeTimes times;
    times.upTime = upTime;
    times.upDelay = upDelay;
    times.downTime = downTime;
    times.downDelay = downDelay;
    return times;
}

class FadeWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        window = std::make_unique<MVFadeWindow>(Times(3, 0, 2.5f, 1));
        // Connected before show(), so that a report caused merely by showing the window would be
        // caught.
        QObject::connect(window.get(), &MVFadeWindow::ChangeFadeTimes, [this](const FadeTimes &t) { reports << t; });
        window->show();
    }
    // Selecting everything first makes the typed keys replace the old text. Empty text has no keys
    // to send, so Backspace removes the selection instead.
    void Retype(SuperTextField *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    void ExpectLast(const FadeTimes &expected, const char *why)
    {
        // Reading last() from an empty list is not allowed, so this must come first. The assertion
        // leaves this helper alone; the calling test goes on.
        ASSERT_FALSE(reports.isEmpty()) << why;
        EXPECT_TRUE(ResourceExtensions::FadeTimesEqual(reports.last(), expected)) << why;
    }
    RecordingHooks hooks;
    std::unique_ptr<MVFadeWindow> window;
    QList<FadeTimes> reports;
};

TEST_F(FadeWindow, OpensWithTheTimesAndReportsNothing)
{
    EXPECT_EQ(window->upDelayField()->text(), QStringLiteral("0"));
    EXPECT_EQ(window->upTimeField()->text(), QStringLiteral("3"));
    EXPECT_EQ(window->downDelayField()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->downTimeField()->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(reports.isEmpty());
    // Texts use the shortest plain decimals: 0.1f must not show its binary remainder, 1e10 must
    // not turn into an exponent, and a negative time gives an empty field.
    struct Case { float seconds; const char *text; };
    const Case cases[] = { { 0, "0" }, { 2, "2" }, { 1.5f, "1.5" }, { 0.25f, "0.25" }, { 0.1f, "0.1" },
                           { 1e10f, "10000000000" }, { -1, "" } };
    for (const Case &c : cases)
        EXPECT_EQ(MVFadeWindow::TimeText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST_F(FadeWindow, EachChangedNumberIsReportedOnce)
{
    QTest::keyClick(window->upTimeField(), Qt::Key_End);
    window->upTimeField()->setFocus();
    // With a selection left, the typed 5 would replace the 3. The cursor has to stand at the end
    // with nothing selected for 3 to become 35.
    window->upTimeField()->deselect();
    window->upTimeField()->end(false);
    QTest::keyClicks(window->upTimeField(), QStringLiteral("5"));
    ASSERT_EQ(reports.size(), 1);
    ExpectLast(Times(35, 0, 2.5f, 1), "3 to 35");
    // The text changes but still reads as 35, so there is no second report. The 5 after it makes
    // 35.5 and is reported.
    QTest::keyClicks(window->upTimeField(), QStringLiteral("."));
    EXPECT_EQ(reports.size(), 1) << "35. reads 35";
    QTest::keyClicks(window->upTimeField(), QStringLiteral("5"));
    ASSERT_EQ(reports.size(), 2);
    ExpectLast(Times(35.5f, 0, 2.5f, 1), "35.5");

    Retype(window->downDelayField(), QString());
    ASSERT_EQ(reports.size(), 3);
    ExpectLast(Times(35.5f, 0, 2.5f, 0), "an emptied field reads 0");
    // The field held 0 and an empty field also reads 0, so the count stays at 3.
    Retype(window->upDelayField(), QString());
    EXPECT_EQ(reports.size(), 3) << "it read 0 already";
}

TEST_F(FadeWindow, RefusesWrongCharactersAndNumbersBeyondSinglePrecision)
{
    // A refused key beeps once and leaves the 3 in place, so three keys give three beeps.
    for (const QString &typed : { QStringLiteral("a"), QStringLiteral("-"), QStringLiteral(" ") }) {
        window->upTimeField()->setFocus();
        window->upTimeField()->end(false);
        QTest::keyClicks(window->upTimeField(), typed);
        EXPECT_EQ(window->upTimeField()->text(), QStringLiteral("3")) << typed.toStdString();
    }
    EXPECT_EQ(hooks.beeps, 3);
    EXPECT_TRUE(reports.isEmpty());

    // 10^39 is past the largest single: it would be stored as infinity.
    window->upTimeField()->setText(QStringLiteral("1") + QString(39, QLatin1Char('0')));
    // The whole text is refused with a single beep and the last accepted one returns. The largest
    // single is about 3.4 times 10^38, so the next text, 10^38, still passes.
    EXPECT_EQ(hooks.beeps, 4);
    EXPECT_EQ(window->upTimeField()->text(), QStringLiteral("3"));
    EXPECT_TRUE(reports.isEmpty());
    window->upTimeField()->setText(QStringLiteral("1") + QString(38, QLatin1Char('0')));
    ASSERT_EQ(reports.size(), 1) << "10^38 is a single";
    EXPECT_TRUE(std::isfinite(reports.last().upTime));
}

} // namespace
