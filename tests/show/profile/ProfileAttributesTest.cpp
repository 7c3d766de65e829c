/*
 * Feeds short GDTF colour texts and attribute elements to the profile builders and compares the
 * JSON they return. The colour table runs MakeColorJSON alone; the attribute test then meets the
 * same colour rule inside whole objects built from a fixture type.
 */
#include "show/profile/ProfileAttributes.h"

#include "profile/ProfileTestSupport.h"

#include <QLocale>

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

TEST(ProfileAttributes, ColoursBecomeThreeNumbersExceptTheWhitePoint)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // White is dropped only at full luminance: the same x and y with 50 are written out. Missing
    // or unreadable numbers become 0, "-0.5x" keeps its leading number, and a fourth field is
    // ignored.
    const Case cases[] = {
        { "0.3127,0.3290,100.000000", "[]" },
        { "0.3127,0.3290,50", "[0.3127,0.329,50]" },
        // A missing colour is GDTF's white, not black.
        { "", "[]" },
        { "  ", "[]" },
        { "0.64,0.33", "[0.64,0.33,0]" },
        { "0.1,0.2,30,99", "[0.1,0.2,30]" },
        { "-0.5x,abc, 7", "[-0.5,0,7]" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        expectJSON(MakeColorJSON(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(ProfileAttributes, ColoursReadTheSameWhateverTheLocale)
{
    const QLocale previous;
    // German uses a decimal comma, so a parser that followed the default locale could misread
    // 0.64. The old default goes back before the comparison, so later tests don't inherit German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QJsonArray color = MakeColorJSON("0.64,0.33,12.5");
    QLocale::setDefault(previous);
    expectJSON(color, "[0.64,0.33,12.5]");
}

TEST(ProfileAttributes, AttributeObjectsWriteOnlyWhatTheDescriptionHolds)
{
    const QDomElement type = ProfileTest::fixtureType(R"(<AttributeDefinitions><Attributes>
        <Attribute Name="Pan" Pretty="P" Feature="Position.PanTilt" PhysicalUnit="Angle" ActivationGroup="PanTilt"
                   MainAttribute="" Color="0.3127,0.3290,100.000000"/>
        <Attribute Name="Dimmer" Pretty="Dim" PhysicalUnit="none"/>
        <Attribute Name="Red" PhysicalUnit="NONE" MainAttribute="ColorRGB" Color="0.64,0.33,21.3"/>
        <Attribute/>
      </Attributes></AttributeDefinitions>)");
    // A physical unit of "none" is left out in either case, but a missing one is written as an
    // empty text. The empty MainAttribute and the white colour of Pan leave no key.
    expectJSON(MakeAttributesJSON(type), R"([
        {"name":"Pan","pretty":"P","feature":"Position.PanTilt","physicalUnit":"Angle","activationGroup":"PanTilt"},
        {"name":"Dimmer","pretty":"Dim"},
        {"name":"Red","pretty":"","mainAttribute":"ColorRGB","colorCIE":[0.64,0.33,21.3]},
        {"name":"","pretty":"","physicalUnit":""}])");
    EXPECT_TRUE(MakeAttributesJSON(ProfileTest::fixtureType("")).isEmpty());
}
