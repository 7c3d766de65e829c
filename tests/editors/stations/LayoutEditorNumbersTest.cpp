// The numbers a layout page sends: any JSON number or text, however large,
// becomes a whole number without leaving the 64-bit range.
#include "editors/stations/LayoutEditorPanel.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

TEST(LayoutEditorPanel, PageNumbersAreCutToWholeNumbersAndSaturate)
{
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    // Each value is sent as a button number and as a station number. Fractions are cut, so 2.9
    // gives 2, and text counts up to its first non-digit, so "12abc" gives 12. The 64-bit limit is
    // about 9.22e18, so 9.3e18 already ends at kMost. Zero and negative numbers ask for nothing.
    const struct
    {
        QJsonValue id;
        qint64 heard; // 0: nothing is asked
    } cases[] = {
        { 7, 7 },
        { 2.9, 2 },
        { "12abc", 12 },
        { 9.3e18, kMost },
        { 1e19, kMost },
        { 1e300, kMost },
        { "99999999999999999999", kMost },
        { -1e19, 0 },
        { "-99999999999999999999", 0 },
        { 0, 0 },
    };
    for (const auto &c : cases) {
        // A new panel and new spies for each case, so every count starts at zero.
        LayoutEditorPanel panel;
        QSignalSpy added(&panel, &LayoutEditorPanel::AddButtonResource);
        QSignalSpy station(&panel, &LayoutEditorPanel::ShowStationRequested);
        panel.HandleMessageFromWebLib(QStringLiteral("createButtonResource"), { { "buttonID", c.id } });
        panel.HandleMessageFromWebLib(QStringLiteral("showStation"), { { "stationID", c.id } });
        // Names the failing case in the output, as numbers and text share one table.
        const std::string what
            = c.id.isString() ? c.id.toString().toStdString() : std::to_string(c.id.toDouble());
        if (c.heard == 0) {
            EXPECT_TRUE(added.isEmpty()) << what;
            EXPECT_TRUE(station.isEmpty()) << what;
            continue;
        }
        ASSERT_EQ(added.size(), 1) << what;
        EXPECT_EQ(added.at(0).at(0).toLongLong(), c.heard) << what;
        ASSERT_EQ(station.size(), 1) << what;
        EXPECT_EQ(station.at(0).at(0).toLongLong(), c.heard) << what;
    }
}
