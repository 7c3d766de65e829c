/*
 * Builds wheel JSON with slots and facets, and checks the media names collected on the way. Those
 * go to the global gGDTFMediaList, which outlives a call, so the tests set its contents before
 * building.
 */
#include "show/gdtf/GDTFHelpers.h"
#include "show/profile/ProfileWheels.h"

#include "profile/ProfileTestSupport.h"

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

TEST(ProfileWheels, WheelsSlotsFacetsAndTheMediaList)
{
    // The entry already present shows that the builder appends and does not start the list afresh.
    gGDTFMediaList = QStringList { "earlier" };
    const QDomElement type = ProfileTest::fixtureType(R"(<Wheels>
        <Wheel Name="Gobo1">
          <Slot Name="Open" Color="0.3127,0.3290,100.000000"/>
          <Slot Name="Dots" Color="0.3127,0.3290,50" MediaFileName="a"/>
          <Slot MediaFileName="b"/>
        </Wheel>
        <Wheel/>
        <Wheel Name="Prism">
          <Slot Name="3-Facet" MediaFileName="a" Color="0.3127,0.3290,100">
            <Facet Color="0.64,0.33,10" Rotation="{1,0,0}{0,1,0}{0,0,1}"/>
            <Facet Color="0.3127,0.3290,100" Rotation="{1,0}{0,1}"/>
          </Slot>
        </Wheel>
      </Wheels>)");
    // A facet whose colour is white and whose rotation lacks nine elements becomes an empty object
    // but keeps its place.
    expectJSON(MakeWheelsJSON(type), R"([
      {"name":"Gobo1","slots":[{"name":"Open"},{"name":"Dots","colorCIE":[0.3127,0.329,50],"media":"a"},
                               {"name":"","media":"b"}]},
      {"name":"","slots":{}},
      {"name":"Prism","slots":[{"name":"3-Facet","media":"a",
         "facets":[{"colorCIE":[0.64,0.33,10],"matrix":[[1,0,0],[0,1,0],[0,0,1]]},{}]}]}])");
    // Names are listed in document order, and "a" appears twice because two slots use it.
    EXPECT_EQ(gGDTFMediaList, QStringList({ "earlier", "a", "b", "a" }));

    gGDTFMediaList.clear();
    EXPECT_TRUE(MakeWheelsJSON(ProfileTest::fixtureType("<Wheels/>")).isEmpty());
    EXPECT_TRUE(gGDTFMediaList.isEmpty());
}
