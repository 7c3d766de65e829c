/*
 * Checks the geometry tree and the model list built from a fixture type, then the limit on how
 * deep geometries may nest. Attribute values stay texts in the JSON, and positions are split up as
 * in the matrix tests.
 */
#include "show/profile/ProfileGeometries.h"

#include "profile/ProfileTestSupport.h"

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

TEST(ProfileGeometries, TreeWithAttributesPositionsAndTypes)
{
    const QDomElement type = ProfileTest::fixtureType(R"(<Geometries>
        <Geometry Name="Base" Model="Base" Type="Top" Position="{1,0,0,0.5}{0,1,0,0}{0,0,1,2}{0,0,0,1}">
          <Axis Name="Yoke" Type="Kept?" Position="">
            <Beam Name="Beam" LampType="LED" Position="{1,0,0,1}{0,1,0,2}{0,0,1,3}{0,0,0,1}"/>
          </Axis>
          <!-- a comment is no item -->
          <FilterColor Name="Filter"/>
        </Geometry>
        <Geometry Name="Bare"/>
        <Axis Name="NotAGeometry"><Beam/></Axis>
      </Geometries>
      <Models><Model Name="Base" Length="0.5" File="base"/><Model/></Models>)");
    // The top geometry keeps its Type attribute, but a child's type is its tag name, so "Kept?"
    // gives way to "Axis". An empty Position stays an empty text, and a missing one leaves no key.
    // A top-level Axis is skipped. A childless top geometry has an empty items object, a childless
    // child has no items.
    expectJSON(MakeGeometriesJSON(type), R"([
      {"name":"Base","model":"Base","type":"Top",
       "position":{"x":"0.5","y":"0","z":"2","translation":["0","0","0","1"]},
       "items":[{"name":"Yoke","type":"Axis","position":"",
                 "items":[{"name":"Beam","lampType":"LED","type":"Beam",
                           "position":{"x":"1","y":"2","z":"3","translation":["0","0","0","1"]}}]},
                {"name":"Filter","type":"FilterColor"}]},
      {"name":"Bare","items":{}}])");
    expectJSON(MakeModelsJSON(type), R"([{"name":"Base","length":"0.5","file":"base"},{}])");
    EXPECT_TRUE(MakeGeometriesJSON(ProfileTest::fixtureType("")).isEmpty());
    EXPECT_TRUE(MakeModelsJSON(ProfileTest::fixtureType("<Models/>")).isEmpty());
}

TEST(ProfileGeometries, NestingStopsAtSixtyFourLevels)
{
    // levels counts the geometries below Top, not Top itself.
    const auto nested = [](int levels) {
        QString text = "<Geometries><Geometry Name=\"Top\">";
        for (int i = 0; i < levels; ++i)
            text += "<Geometry Name=\"G\">";
        for (int i = 0; i < levels; ++i)
            text += "</Geometry>";
        return ProfileTest::fixtureType(text + "</Geometry></Geometries>");
    };
    // Each step into an items array is one level; the innermost geometry has no such array, which
    // ends the loop. One level more throws instead of cutting the tree short.
    QJsonValue item = MakeGeometriesJSON(nested(kMaxGeometryDepth)).first();
    int depth = 0;
    while (item.toObject().value("items").isArray()) {
        item = item.toObject().value("items").toArray().first();
        ++depth;
    }
    EXPECT_EQ(depth, kMaxGeometryDepth);
    EXPECT_THROW(MakeGeometriesJSON(nested(kMaxGeometryDepth + 1)), std::exception);
}
