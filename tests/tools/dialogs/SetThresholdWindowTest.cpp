// The receive threshold dialog: what the field keeps of a typed text, when
// Set is enabled, and what the monitor's setter then gets.
#include "TransfersTestSupport.h"

#include "RecordingHooks.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/dialogs/SetThresholdWindow.h"

#include <QTest>

using namespace TransfersTest;

TEST(SetThreshold, TypedTextsEnableSetAndReachTheSetter)
{
    const struct
    {
        const char *typed;
        const char *shown;
        bool enabled;
        qint64 handed; // -1: the setter is not called
    } cases[] = {
        { "", "", false, -1 },          { "0", "0", true, 0 },           { "4095", "4095", true, 4095 },
        { "4096", "4096", false, -1 },  { "-1", "1", true, 1 },          { "18OO", "18", true, 18 },
        { "1800", "1800", true, 1800 }, { "99999999999999999999", "99999999999999999999", false, -1 },
    };
    RecordingHooks hooks;
    for (const auto &row : cases) {
        QList<qint64> handed;
        SetThresholdWindow window(1800, [&](qint64 value) { handed << value; });
        window.show();
        window.ThresholdField()->selectAll();
        QTest::keyClick(window.ThresholdField(), Qt::Key_Backspace);
        QTest::keyClicks(window.ThresholdField(), QString::fromUtf8(row.typed));
        EXPECT_EQ(window.ThresholdField()->text(), QString::fromUtf8(row.shown)) << row.typed;
        EXPECT_EQ(window.SetButton()->isEnabled(), row.enabled) << row.typed;
        QTest::keyClick(window.ThresholdField(), Qt::Key_Return);
        EXPECT_EQ(handed, row.handed < 0 ? QList<qint64>() : QList<qint64> { row.handed }) << row.typed;
        EXPECT_EQ(window.isVisible(), row.handed < 0) << row.typed;
    }
}

TEST(SetThreshold, OpensWithTheCurrentValueFocusedAndCancelSendsNothing)
{
    QList<qint64> handed;
    for (const bool escape : { false, true }) {
        SetThresholdWindow window(1800, [&](qint64 value) { handed << value; });
        window.show();
        window.activateWindow();
        EXPECT_EQ(window.ThresholdField()->text(), QStringLiteral("1800"));
        EXPECT_TRUE(window.SetButton()->isEnabled());
        EXPECT_EQ(window.focusWidget(), window.ThresholdField());
        if (escape)
            QTest::keyClick(window.ThresholdField(), Qt::Key_Escape);
        else
            QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(handed.isEmpty());
    SetThresholdWindow window(1800, nullptr);
    EXPECT_EQ(window.ThresholdField()->placeholderText(), QStringLiteral("0 ... 4095"));
    ExpectReadable({ window.ThresholdField(), window.SetButton(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("set-threshold"));
}
