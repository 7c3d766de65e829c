#include "controls/deviceviews/FrontPanelLiveStatus.h"
#include "device/controller/messages/WebSocketMessages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A message of size bytes: identifier and length big-endian, the rest zero.
QByteArray Message(const char (&id)[5], int size)
{
    QByteArray m(size, '\0');
    memcpy(m.data(), id, 4);
    m[4] = char(size >> 24);
    m[5] = char(size >> 16);
    m[6] = char(size >> 8);
    m[7] = char(size);
    return m;
}

QByteArray Status(std::initializer_list<quint8> moduleMap)
{
    QByteArray m = Message("STAT", 52);
    int i = 32;
    for (quint8 id : moduleMap)
        m[i++] = char(id);
    return m;
}

// Indicator bytes from offset 8, key k's on colour and pattern at 24 + 4k, its off colour at 56 + 3k.
QByteArray PanelInfo(std::initializer_list<quint8> indicators)
{
    QByteArray m = Message("FPIN", 140);
    int i = 8;
    for (quint8 b : indicators)
        m[i++] = char(b);
    return m;
}

struct Live : ::testing::Test
{
    Live()
    {
        status.setThirdGeneration(true);
        status.setModuleCount(8);
    }
    void send(quint32 id, const QByteArray &m) { status.WebSocketMessage(id, m); }
    FrontPanelLiveStatus status;
    QSignalSpy tiles { &status, &FrontPanelLiveStatus::TilesChanged };
    QSignalSpy leds { &status, &FrontPanelLiveStatus::ModuleLEDsChanged };
    QSignalSpy keys { &status, &FrontPanelLiveStatus::KeysChanged };
    QSignalSpy screen { &status, &FrontPanelLiveStatus::ScreenChanged };
};

} // namespace

TEST_F(Live, ModuleMapRebuildsTilesOnlyWhenItChanges)
{
    send(WebSocketMessages::STAT, Status({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    EXPECT_EQ(tiles.size(), 1);
    EXPECT_EQ(status.moduleTypes()[0], 14);
    EXPECT_EQ(status.moduleTypes()[1], 15);
    EXPECT_EQ(status.moduleTypes()[2], 0);
    send(WebSocketMessages::STAT, Status({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    EXPECT_EQ(tiles.size(), 1); // unchanged map: no rebuild

    // Another slot count marks the map stale: the same map rebuilds once.
    status.setModuleCount(4);
    EXPECT_EQ(status.moduleMap()[0], FrontPanelLiveStatus::kStaleModule);
    send(WebSocketMessages::STAT, Status({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    EXPECT_EQ(tiles.size(), 2);
    status.setModuleCount(4); // the same count marks nothing
    send(WebSocketMessages::STAT, Status({ 8, 9, 255, 4, 99, 99, 99, 99 }));
    EXPECT_EQ(tiles.size(), 2); // slots past the count are not compared

    // No slots, or an older controller: the map is not read.
    status.setModuleCount(0);
    send(WebSocketMessages::STAT, Status({ 1 }));
    status.setModuleCount(8);
    status.setThirdGeneration(false);
    send(WebSocketMessages::STAT, Status({ 1 }));
    EXPECT_EQ(tiles.size(), 2);
}

TEST_F(Live, PanelInfoSetsKeysIndicatorsAndModuleLEDs)
{
    QByteArray m = PanelInfo({ 6, 1, 99, 99, 4, 3, 0, 7 });
    for (int k = 0; k < 8; ++k) {
        m[24 + 4 * k] = char(0x10 + k);
        m[25 + 4 * k] = char(0x20);
        m[26 + 4 * k] = char(0x30);
        m[27 + 4 * k] = char(k + 1);
        m[56 + 3 * k] = char(0x01);
        m[57 + 3 * k] = char(0x02);
        m[58 + 3 * k] = char(0x03 + k);
    }
    send(WebSocketMessages::FPIN, m);
    EXPECT_EQ(keys.size(), 1);
    EXPECT_EQ(status.keys()[7].onColor, 0x172030u);
    EXPECT_EQ(status.keys()[7].flash, 8);
    EXPECT_EQ(status.keys()[7].offColor, 0x01020Au);
    EXPECT_EQ(status.powerIndicator(), 6);
    EXPECT_EQ(status.sdIndicator(), 1);
    EXPECT_EQ(status.portAIndicator(), 4);
    EXPECT_EQ(status.portBIndicator(), 3);
    // Module slots read bytes 4 on: green steady, red slow, dark, yellow over green slow.
    EXPECT_EQ(status.moduleLEDColors()[0], 0x00FF44u);
    EXPECT_EQ(status.moduleLEDColors()[1], 0xFF0022u);
    EXPECT_EQ(status.moduleLEDFlash()[1], 1);
    EXPECT_EQ(status.moduleLEDColors()[2], 0x181818u);
    EXPECT_EQ(leds.size(), 1);

    // The same message again: keys again, module LEDs not.
    send(WebSocketMessages::FPIN, m);
    EXPECT_EQ(keys.size(), 2);
    EXPECT_EQ(leds.size(), 1);

    // Flashing module LEDs go dark grey between flashes, not to their byte's alternate colour.
    QList<quint32> slot1;
    QList<quint32> slot3;
    for (int i = 0; i < 8; ++i) {
        status.LEDTimer();
        slot1.append(status.moduleLEDColorsLive()[1]);
        slot3.append(status.moduleLEDColorsLive()[3]);
    }
    const quint32 r = 0xFF0022, y = 0xFFFF22, d = 0x181818;
    EXPECT_EQ(slot1, (QList<quint32> { r, r, r, r, d, d, d, d }));
    EXPECT_EQ(slot3, (QList<quint32> { y, y, y, y, d, d, d, d }));
    EXPECT_EQ(status.flashStep(), 0);
    EXPECT_EQ(status.moduleLEDColorsLive()[2], 0x181818u);

    // A short message leaves the missing fields zero.
    send(WebSocketMessages::FPIN, Message("FPIN", 12));
    EXPECT_EQ(status.keys()[0].onColor, 0u);
    EXPECT_EQ(status.powerIndicator(), 0);
}

TEST_F(Live, FrameBufferHandsOverThePicture)
{
    QByteArray m = Message("FBUF", 16) + QByteArrayLiteral("\x89PNG rest");
    send(WebSocketMessages::FBUF, m);
    EXPECT_EQ(status.screenPNG(), QByteArrayLiteral("\x89PNG rest"));
    send(WebSocketMessages::FBUF, Message("FBUF", 16)); // nothing after the header: no picture
    EXPECT_TRUE(status.screenPNG().isEmpty());
    status.WebSocketMessage(WebSocketMessages::FBUF, std::nullopt);
    EXPECT_TRUE(status.screenPNG().isEmpty());
    EXPECT_EQ(screen.size(), 3);
    send(WebSocketMessages::SHOW, m); // not ours
    EXPECT_EQ(screen.size(), 3);
}
