/*
 * Checks how a DMXMode element becomes channel JSON: size, channel numbers and the running channel
 * count from Offset, then the keys of logical channels, their functions and the ranges inside
 * those. Two helpers wrap a fragment of channels in a mode, so that a case holds just the markup
 * it is about. The count goes in and out by reference, which is why a starting value is set before
 * a call. Functions are also built straight from a LogicalChannel element, without a mode around
 * it.
 */
#include "show/profile/ProfileChannels.h"

#include "profile/ProfileTestSupport.h"

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

namespace {

QDomElement mode(const QString &channels)
{
    return ProfileTest::element("DMXMode", "<DMXModes><DMXMode Name=\"M\">" + channels + "</DMXMode></DMXModes>");
}

// count must hold a value on entry, because the builder raises it from there instead of starting
// again at 0.
QJsonArray channelsOf(const QString &channels, qint64 &count)
{
    return MakeChannelsJSON(mode("<DMXChannels>" + channels + "</DMXChannels>"), count);
}

} // namespace

TEST(ProfileChannels, OffsetsGiveSizeChannelAndCount)
{
    struct Case
    {
        const char *label;
        const char *channels;
        qint64 countIn;
        const char *expected;
        qint64 count;
    };
    // The count follows the last Offset field: "6,5" raises it to 5, not 6, and "4," has an empty
    // last field and leaves it at 0. One field gives a plain channel number, two give an array. A
    // DMXChannel without logical channels still yields an empty object, while one without a usable
    // Offset yields no entry. "None" keeps its entry, with size 1 and channel 0.
    const Case cases[] = {
        { "8 and 16 bit", R"(<DMXChannel Offset="1"><LogicalChannel Attribute="Dimmer"/></DMXChannel>
                             <DMXChannel Offset="2,3"><LogicalChannel Attribute="Pan"/></DMXChannel>)",
          0,
          R"([[{"size":1,"attribute":"Dimmer","channel":1,"functions":{}}],
              [{"size":2,"attribute":"Pan","channel":[2,3],"functions":{}}]])",
          3 },
        { "last field, not largest", R"(<DMXChannel Offset="6,5"/>)", 0, "[{}]", 5 },
        { "count only raised", R"(<DMXChannel Offset="2"/>)", 9, "[{}]", 9 },
        { "None", R"(<DMXChannel Offset="None"><LogicalChannel/></DMXChannel>)", 0,
          R"([[{"size":1,"attribute":"","channel":0,"functions":{}}]])", 0 },
        { "empty field", R"(<DMXChannel Offset="4,"/>)", 0, "[{}]", 0 },
        { "no or empty Offset",
          R"(<DMXChannel><LogicalChannel/></DMXChannel><DMXChannel Offset=""><LogicalChannel/></DMXChannel>)", 4,
          "[]", 4 },
        { "DMX break ignored", R"(<DMXChannel DMXBreak="2" Offset="1,2"/>)", 0, "[{}]", 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        qint64 count = c.countIn;
        expectJSON(channelsOf(QString::fromUtf8(c.channels), count), c.expected);
        EXPECT_EQ(count, c.count);
    }
    // A mode without a DMXChannels element is valid and leaves the count alone; a null mode
    // element throws.
    qint64 count = 2;
    EXPECT_TRUE(MakeChannelsJSON(mode(""), count).isEmpty());
    EXPECT_EQ(count, 2);
    EXPECT_THROW(MakeChannelsJSON(QDomElement(), count), std::exception);
}

TEST(ProfileChannels, LogicalChannelKeysFollowTheDescription)
{
    qint64 count = 0;
    const QJsonArray channels = channelsOf(R"(
        <DMXChannel Offset="3,4" Highlight="255/1" Geometry="Head">
          <LogicalChannel Attribute="Pan" Master="Grand" Snap="yes">
            <ChannelFunction Name="Pan" Default="32768/2"/>
          </LogicalChannel>
          <LogicalChannel Attribute="PanMode" Master="None" Snap="No">
            <ChannelFunction Default="128/1"/>
          </LogicalChannel>
        </DMXChannel>
        <DMXChannel Offset="5" Highlight="None">
          <LogicalChannel Attribute="A" Master="" Snap="On"><ChannelFunction Default="0/1"/></LogicalChannel>
          <LogicalChannel Attribute="B" Snap="Off"/>
        </DMXChannel>)",
                                           count);
    // Both logical channels of the first DMXChannel repeat its size, highlight, geometry and
    // channel numbers. The channel's default comes from its function, but a 0 is written in the
    // function alone, as A shows. Of the Snap texts here only "yes" gives a key; "On" gives none,
    // just like "No" and "Off". A master of "None" or an empty one is left out.
    expectJSON(channels, R"([
      [{"size":2,"attribute":"Pan","default":32768,"highlight":255,"master":"Grand","snap":true,"geometry":"Head",
        "channel":[3,4],"functions":[{"valueFrom":0,"name":"Pan","attribute":"","default":32768}]},
       {"size":2,"attribute":"PanMode","default":128,"highlight":255,"geometry":"Head","channel":[3,4],
        "functions":[{"valueFrom":0,"name":"","attribute":"","default":128}]}],
      [{"size":1,"attribute":"A","channel":5,
        "functions":[{"valueFrom":0,"name":"","attribute":"","default":0}]},
       {"size":1,"attribute":"B","channel":5,"functions":{}}]])");
    EXPECT_EQ(count, 5);
}

TEST(ProfileChannels, FunctionsAndRanges)
{
    const QDomElement logical = ProfileTest::element("LogicalChannel", R"(<LogicalChannel>
        <ChannelFunction Name="Gobo" Attribute="Gobo1" DMXFrom="32768/2" Default="12.9" Wheel="Nowhere"
                         PhysicalFrom="-270.5" PhysicalTo="0" ModeMaster="Base" ModeFrom="10/1">
          <ChannelSet Name="Open" DMXFrom="0/1" WheelSlotIndex="1" PhysicalFrom="0" PhysicalTo="1"/>
          <ChannelSet DMXFrom="12.9" WheelSlotIndex="0"/>
          <ChannelSet WheelSlotIndex="x" PhysicalFrom="a" PhysicalTo="b"/>
        </ChannelFunction>
        <ChannelFunction DMXFrom="128/1" ModeFrom="1" ModeTo="2" PhysicalFrom="0" PhysicalTo="0"/>
        <ChannelFunction ModeMaster="Base" ModeTo="7/1"/>
      </LogicalChannel>)");
    // DMX values keep the whole number before the slash or point, so "32768/2" gives 32768 and
    // "12.9" gives 12. A physical range is left out when both ends read 0, which includes the
    // unreadable "a" and "b"; -270.5 to 0 keeps both. ModeFrom and ModeTo need a ModeMaster to
    // appear. A wheel slot index of 0 or "x" leaves no wheelIndex.
    expectJSON(MakeChannelFunctionsJSON(logical), R"([
      {"valueFrom":32768,"name":"Gobo","attribute":"Gobo1","default":12,"wheel":"Nowhere",
       "physicalFrom":-270.5,"physicalTo":0,"modeMaster":"Base","modeFrom":10,
       "ranges":[{"valueFrom":0,"name":"Open","wheelIndex":1,"physicalFrom":0,"physicalTo":1},
                 {"valueFrom":12},{"valueFrom":0}]},
      {"valueFrom":128,"name":"","attribute":"","default":0},
      {"valueFrom":0,"name":"","attribute":"","default":0,"modeMaster":"Base","modeTo":7}])");
    EXPECT_TRUE(MakeChannelFunctionsJSON(ProfileTest::element("LogicalChannel", "<LogicalChannel/>")).isEmpty());
}
