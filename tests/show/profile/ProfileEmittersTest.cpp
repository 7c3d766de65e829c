/*
 * Checks that emitters and filters end up in one JSON object keyed by lower-cased name, with
 * colour, colour space and measured wavelengths. Later elements replace the values of earlier ones
 * with the same key.
 */
#include "show/profile/ProfileEmitters.h"

#include "profile/ProfileTestSupport.h"

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

TEST(ProfileEmitters, EmittersAndFiltersShareOneObjectByLowerCasedName)
{
    const QDomElement type = ProfileTest::fixtureType(R"(<PhysicalDescriptions>
        <Emitters>
          <Emitter Name="Red" Color="0.7,0.3,10"/>
          <Emitter Name="red" Color="0.3127,0.3290,100">
            <Measurement><MeasurementPoint WaveLength="400" Energy="0.1"/><MeasurementPoint WaveLength="500" Energy="0.9"/></Measurement>
            <Measurement><MeasurementPoint WaveLength="600"/></Measurement>
          </Emitter>
          <Emitter Name="Amber" Color="0.6,0.4,20,99"/>
          <Emitter Name="UV"/>
        </Emitters>
        <Filters>
          <Filter Name="AMBER" Color="0.5,0.5,1">
            <Measurement><MeasurementPoint WaveLength="400" Energy="0.1"/><MeasurementPoint WaveLength="500" Energy="0.9"/></Measurement>
          </Filter>
        </Filters>
        <ColorSpace Mode="sRGB"/><ColorSpace Mode="ANSI"/>
      </PhysicalDescriptions>)");
    // "Red" and "red" meet under one key, where the second colour wins; the filter AMBER likewise
    // replaces the colour of Amber. White is written out here, and UV, which has no colour, gets
    // it too. Points of several measurements are joined, a missing energy reading 0. Emitter pairs
    // put the wavelength first, filter pairs the energy. The first ColorSpace applies.
    expectJSON(MakeEmittersJSON(type), R"({
      "red":{"key":"red","colorSpace":"sRGB","xyY":[0.3127,0.329,100],"wavelengths":[[400,0.1],[500,0.9],[600,0]]},
      "amber":{"key":"amber","colorSpace":"sRGB","wavelengths":[[0.1,400],[0.9,500]],"xyY":[0.5,0.5,1]},
      "uv":{"key":"uv","colorSpace":"sRGB","xyY":[0.3127,0.329,100],"wavelengths":{}}})");
}

TEST(ProfileEmitters, ColourSpaceAndEmptyDescriptions)
{
    // A ColorSpace without a Mode gives an empty text, while no ColorSpace at all gives
    // "undefined".
    expectJSON(MakeEmittersJSON(ProfileTest::fixtureType("<PhysicalDescriptions><ColorSpace/></PhysicalDescriptions>"
                                                         "<Emitters><Emitter Name=\"W\" Color=\"0.1,0.2,3\"/></Emitters>")),
               R"({"w":{"key":"w","colorSpace":"","xyY":[0.1,0.2,3],"wavelengths":{}}})");
    expectJSON(MakeEmittersJSON(ProfileTest::fixtureType("<Filters><Filter/></Filters>")),
               R"({"":{"key":"","colorSpace":"undefined","wavelengths":{},"xyY":[0.3127,0.329,100]}})");
    expectJSON(MakeEmittersJSON(ProfileTest::fixtureType("")), "{}");
    expectJSON(ParseWavelengths(ProfileTest::element("Filter", "<Filter/>")), "{}");
}
