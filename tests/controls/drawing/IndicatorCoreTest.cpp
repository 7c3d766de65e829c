// LED bytes, flash phases, the blink clock and the LED's drawing.
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

using namespace IndicatorCore;

namespace {

struct Led
{
    quint32 on;
    quint32 off;
    int flash;
};

quint32 RGB(const QColor &c)
{
    return quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue());
}

} // namespace

TEST(IndicatorCore, EveryStatusByte)
{
    const QMap<int, Led> defined = {
        { 0, { 0x181818, 0x181818, 0 } },  { 1, { 0xFF0022, 0x181818, 0 } },  { 2, { 0xFF0022, 0x181818, 3 } },
        { 3, { 0xFF0022, 0x181818, 1 } },  { 4, { 0x00FF44, 0x181818, 0 } },  { 5, { 0xFFFF22, 0x181818, 0 } },
        { 6, { 0xFFFF22, 0x00FF44, 3 } },  { 7, { 0xFFFF22, 0x00FF44, 1 } },  { 8, { 0x00FF44, 0x181818, 3 } },
        { 9, { 0xFFFF22, 0xFF0022, 3 } },  { 10, { 0xFFFF22, 0x181818, 3 } }, { 12, { 0x00FF44, 0x181818, 1 } },
        { 13, { 0xFFFF22, 0xFF0022, 1 } }, { 15, { 0xFFFF22, 0x181818, 1 } }, { 16, { 0x0066FF, 0x181818, 0 } },
        { 17, { 0xFF22FF, 0x181818, 0 } }, { 18, { 0xFF22FF, 0x0066FF, 3 } }, { 19, { 0xFF22FF, 0x0066FF, 1 } },
        { 20, { 0x22FFFF, 0x181818, 0 } }, { 21, { 0xFFFFFF, 0x181818, 0 } }, { 32, { 0x0066FF, 0x181818, 3 } },
        { 34, { 0xFF22FF, 0x181818, 3 } }, { 40, { 0x22FFFF, 0x181818, 3 } }, { 42, { 0xFFFFFF, 0x181818, 3 } },
        { 48, { 0x0066FF, 0x181818, 1 } }, { 51, { 0xFF22FF, 0x181818, 1 } }, { 60, { 0x22FFFF, 0x181818, 1 } },
        { 63, { 0xFFFFFF, 0x181818, 1 } },
    };
    for (int byte = 0; byte < 256; ++byte) {
        QColor on(Qt::blue), off(Qt::blue);
        quint8 flash = 99;
        GetLEDInfoFromPCBValue(quint8(byte), on, off, flash);
        const Led expected = defined.value(byte, { 0x804000, 0x181818, 0 });
        EXPECT_EQ(RGB(on), expected.on) << byte;
        EXPECT_EQ(RGB(off), expected.off) << byte;
        EXPECT_EQ(flash, expected.flash) << byte;
        EXPECT_EQ(on.alpha(), 255);
    }
}

TEST(IndicatorCore, FlashModesAtEveryPhase)
{
    // Lit phases -1 to 8, one character each.
    const char *const lit[] = {
        "1111111111", // 0 steady
        "0111100000", // 1 slow
        "0110011000", // 2
        "0101010100", // 3 fast
        "1111110101", // 4
        "1111111111", "1111111111", "1111111111", // 5 to 7: steady
    };
    for (int mode = 0; mode < 8; ++mode)
        for (int phase = -1; phase <= 8; ++phase)
            EXPECT_EQ(GetLEDFlashState(quint8(mode), phase), lit[mode][phase + 1] == '1')
                << "mode " << mode << " phase " << phase;
}

TEST(IndicatorCore, DrawsFillAndRimAndKeepsThePainter)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPen pen(Qt::green, 5);
    painter.setPen(pen);
    DrawLED(painter, QColor(0xFF, 0, 0x22), 10.7, 10.2, 5.9);
    EXPECT_EQ(painter.pen(), pen);
    painter.end();
    EXPECT_EQ(RGB(image.pixelColor(10, 10)), 0xFF0022u);
    EXPECT_EQ(RGB(image.pixelColor(10, 15)), 0x333333u); // on the rim of radius 5
    EXPECT_EQ(image.pixelColor(10, 17).alpha(), 0);      // outside it

    QImage box(12, 12, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter whole(&box);
    DrawLED(whole, QColor(0, 0xFF, 0x44));
    whole.end();
    EXPECT_EQ(RGB(box.pixelColor(6, 6)), 0x00FF44u);
    EXPECT_EQ(RGB(box.pixelColor(0, 6)), 0x333333u);
}

TEST(BlinkClock, RunsOnlyWhileListenedTo)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(false);
    EXPECT_FALSE(clock.isRunning());
    QList<int> seen;
    {
        QObject listener;
        clock.Listen(&listener, [&seen](int phase) { seen << phase; });
        EXPECT_TRUE(clock.isRunning());
        clock.setManual(true);
        EXPECT_FALSE(clock.isRunning());
        clock.setPhase(6);
        clock.Step();
        clock.Step();
        clock.Step();
        EXPECT_EQ(seen, (QList<int> { 7, 0, 1 }));
        clock.setManual(false);
        EXPECT_TRUE(clock.isRunning());
    }
    // The listener is gone: so is the timer.
    EXPECT_EQ(clock.listenerCount(), 0);
    EXPECT_FALSE(clock.isRunning());
}

TEST(BlinkClock, FlashingIndicatorFollowsThePhase)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    LEDIndicator led;
    led.SetFromPCBIndicatorValue(6, false); // red fast over steady green
    EXPECT_EQ(clock.listenerCount(), 1);
    clock.setPhase(0);
    EXPECT_EQ(RGB(led.shownColor()), 0xFFFF22u);
    clock.Step();
    EXPECT_EQ(RGB(led.shownColor()), 0x00FF44u);
    led.SetFromPCBIndicatorValue(1, false); // steady: no more listening
    EXPECT_EQ(clock.listenerCount(), 0);
    EXPECT_EQ(RGB(led.shownColor()), 0xFF0022u);
}
