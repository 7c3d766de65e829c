/*
 * Checks how zone names, one to a line, are split into regions and locations and put together
 * again. The first test builds its list from literal text and the second calls only static
 * functions, so neither needs the application's resource. The last test reads the shared list,
 * which does.
 */
#include "navigator/inspectors/controller/TimeZoneList.h"

#include <gtest/gtest.h>

TEST(TimeZoneList, RegionsAndLocationsInFileOrder)
{
    // The lower-case "america" continues the region above it, while the blank line and the line
    // with nothing before its slash give no region.
    const TimeZoneList list(QStringLiteral("America/New_York\n"
                                           "America/Argentina/Buenos_Aires\n"
                                           "america/Chicago\n"
                                           "Europe/Berlin\n"
                                           "\n"
                                           "UTC\n"
                                           "/Nowhere\n"
                                           "America/Denver\n"));
    // America comes twice because Europe and UTC stand between its two runs.
    EXPECT_EQ(list.Regions(), (QStringList { "America", "Europe", "UTC", "America" }));
    // The lookup ignores case and gathers both runs, so Denver is found too.
    EXPECT_EQ(list.Locations(QStringLiteral("AMERICA")),
              (QStringList { "New York", "Argentina/Buenos Aires", "Chicago", "Denver" }));
    EXPECT_TRUE(list.Locations(QStringLiteral("UTC")).isEmpty());
    EXPECT_TRUE(list.Locations(QString()).isEmpty());
}

TEST(TimeZoneList, ZoneNamesRoundTripWithTheirWholeLocation)
{
    struct Case
    {
        const char *name, *region, *location;
    };
    for (const Case &c : { Case { "America/Argentina/Buenos_Aires", "America", "Argentina/Buenos Aires" },
                           Case { "America/New_York", "America", "New York" },
                           Case { "UTC", "UTC", "" }, Case { "Europe/", "Europe", "" } }) {
        SCOPED_TRACE(c.name);
        const auto [region, location] = TimeZoneList::SplitZoneName(QString::fromUtf8(c.name));
        EXPECT_EQ(region, c.region);
        EXPECT_EQ(location, c.location);
        // "UTC" and "Europe/" both split to an empty location, so only names with a location are
        // joined again.
        if (!location.isEmpty()) {
            EXPECT_EQ(TimeZoneList::ZoneName(region, location), c.name);
        }
    }
}

TEST(TimeZoneList, TheApplicationsResourceIsReadOnce)
{
    const TimeZoneList &shared = TimeZoneList::Shared();
    EXPECT_EQ(&shared, &TimeZoneList::Shared());
    EXPECT_TRUE(shared.Regions().contains(QStringLiteral("Europe")));
    EXPECT_TRUE(shared.Locations(QStringLiteral("America")).contains(QStringLiteral("Argentina/Buenos Aires")));
}
