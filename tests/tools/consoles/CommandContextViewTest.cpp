// The command-context strip: what it shows for each kind of context, and that
// each "CTXD" message from the controller asks for a repaint.
#include "DeviceDouble.h"
#include "TestSupport.h"
#include "common/bytes/ResourceExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"
#include "tools/consoles/CommandContextView.h"

#include <gtest/gtest.h>

namespace {

// Packs the numbers into a 16-byte block, highest bit of each byte first: 1 and 3 both land in
// byte 0, as 0x40 and 0x10, which makes 0x50. The block holds 128 bits, so a number must lie from
// 0 to 127.
QByteArray Bits(std::initializer_list<int> numbers)
{
    QByteArray block(16, '\0');
    for (int n : numbers)
        block[n / 8] = char(quint8(block[n / 8]) | (0x80 >> (n % 8)));
    return block;
}

// Reduces the strip to its texts and puts "~" behind each value marked as a substitute, so one
// list comparison checks both the wording and the mark.
QStringList Values(const CommandContextView &view)
{
    QStringList values;
    for (const auto &item : view.Items())
        values << item.value + (item.substitute ? "~" : "");
    return values;
}

} // namespace

TEST(CommandContextView, NoDeviceGivesTheEmptyStrip)
{
    CommandContextView view;
    EXPECT_TRUE(view.Items().isEmpty());
}

TEST(CommandContextView, ShowsEachPartOfTheContext)
{
    Morvantis controller;
    CommandContextView view;
    // Wide enough for the long labels; the last step narrows the strip to get the short ones.
    view.resize(2000, 14);
    view.setMorvantis(&controller);
    // A reference into the controller's own link, so what the setters below change is what the
    // view reads at its next Items() call.
    CmdContext &context = *controller.link().context;

    // Nothing heard yet: all zero.
    EXPECT_EQ(Values(view), (QStringList { "Live", "None~", "None~", "Default~", "None~", " @ 0", "0" }));
    EXPECT_EQ(view.Items().at(0).color, QColor(255, 255, 255));
    EXPECT_EQ(view.Items().at(0).label, "Playback: ");

    context.setPlaybackCount(4);
    // The index counts from 0 and the strip from 1, so index 1 shows as "2".
    context.setPlaybackIndex(1);
    context.setTargetKind(1);
    context.setSelectBuf(Bits({ 0, 1, 2 })); // channels 1 to 3
    context.setFilterStr("red");
    context.setStackName("Cues");
    context.setZoneName("Stage");
    context.setStationBuf(Bits({ 1, 3 })); // stations count from 0
    context.setStationAt(5);
    // Page 0 is a real page and showed as "0" above; -1 means no page and gives the grey
    // substitute.
    context.setPage(-1);
    const auto items = view.Items();
    EXPECT_EQ(Values(view), (QStringList { "2", "None~", QString("Channel 1-3 (red)"), "Cues", "Stage", "1, 3 @ 5", "None~" }));
    EXPECT_EQ(items.at(0).color, MorvantisUIHelpers::GetSourceColor(2));
    EXPECT_EQ(items.at(6).color, QColor(102, 102, 102));

    // Playback 255 is number 0: white, and the others take source colour 0.
    context.setPlaybackIndex(255);
    EXPECT_EQ(view.Items().at(0).value, "0");
    EXPECT_EQ(view.Items().at(0).color, QColor(255, 255, 255));
    EXPECT_EQ(view.Items().at(4).color, MorvantisUIHelpers::GetSourceColor(0));

    // Too narrow for the long labels.
    view.resize(300, 14);
    EXPECT_EQ(view.Items().at(0).label, "Pb: ");
}

TEST(CommandContextView, TargetTexts)
{
    const QString playback = MorvantisUIHelpers::GetTargetName(8);
    // With kind 8, the bit whose number equals live (4 here) reads "Live" when it stands alone,
    // but stays a plain number inside a run, as in "4-5". Kind 5 takes its numbers from the
    // fixtures block, not from the selection.
    const struct
    {
        quint8 kind;
        quint8 live;
        QByteArray selection, fixtures;
        const char *filter;
        QString text;
    } cases[] = {
        { 8, 4, Bits({ 4 }), {}, "", "Live" },
        { 8, 4, Bits({ 0, 4 }), {}, "", playback + " 1, Live" },
        { 8, 4, Bits({ 3, 4 }), {}, "", playback + " 4-5" },
        { 7, 0, Bits({ 0 }), {}, "", MorvantisUIHelpers::GetTargetName(999) + " 1" },
        { 5, 0, {}, Bits({ 1 }), "", MorvantisUIHelpers::GetTargetName(5) + " 2" },
        { 0, 0, {}, {}, "", " " },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CommandContextView::TargetText(c.kind, c.live, c.selection, c.fixtures, c.filter), c.text);
    }
    EXPECT_TRUE(CommandContextView::TargetText(200, 0, Bits({ 1 }), {}, "").startsWith("?"));
    // Uncut, this would be 70 characters: 8 for "Channel ", 30 digits and 16 separators of two. 64
    // of them and the ellipsis make 65.
    const QString many = CommandContextView::TargetText(1, 0, Bits({ 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33 }), {}, "");
    EXPECT_EQ(many.size(), 65);
    EXPECT_TRUE(many.endsWith(QChar(0x2026)));
}

TEST(CommandContextView, EachContextMessageAsksForARepaint)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    Morvantis controller;
    controller.model = 200;
    controller.externalAddress->setValue(device.address());
    CommandContextView view;
    view.setMorvantis(&controller);
    controller.WebSocketEstablish();
    // A message sent before the socket is up would have no connection to travel on.
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
    ASSERT_TRUE(device.send("CTXD", QJsonObject { { "playback", 3 }, { "playbackCount", 10 }, { "stackName", "Cues" },
                                                  { "page", 2 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.repaintRequests() > 0; }));
    // The message counts playbacks from 1: its 3 shows as "3", while setPlaybackIndex(1) shows as
    // "2".
    EXPECT_EQ(Values(view).at(0), "3");
    EXPECT_EQ(Values(view).at(3), "Cues");
    EXPECT_EQ(Values(view).at(6), "2");
}
