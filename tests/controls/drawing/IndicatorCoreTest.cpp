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

// The colours are packed as 0xRRGGBB, and the flash is the mode number that GetLEDFlashState
// takes.
struct Led
{
    quint32 on;
    quint32 off;
    int flash;
};

// Alpha is dropped here, so the tests check it separately where it matters.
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
        // The outputs start at values that no expected entry has, so one left unwritten makes the
        // comparison fail.
        QColor on(Qt::blue), off(Qt::blue);
        quint8 flash = 99;
        GetLEDInfoFromPCBValue(quint8(byte), on, off, flash);
        // A byte without an entry, such as 11 or 64, is expected to give 0x804000 over 0x181818,
        // held steady.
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
    // Column 0 stands for phase -1, hence the + 1: mode 3 at phase 1 reads column 2, a 0, so it is
    // dark. Phases -1 and 8 lie just outside the clock's 0 to 7 and must still give an answer.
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
    // An unusual pen, so that a painter left with the LED's own pen is noticed.
    const QPen pen(Qt::green, 5);
    painter.setPen(pen);
    // The fractions are there on purpose: the pixels checked below are those of a circle around
    // (10, 10) with radius 5.
    DrawLED(painter, QColor(0xFF, 0, 0x22), 10.7, 10.2, 5.9);
    EXPECT_EQ(painter.pen(), pen);
    painter.end();
    EXPECT_EQ(RGB(image.pixelColor(10, 10)), 0xFF0022u);
    EXPECT_EQ(RGB(image.pixelColor(10, 15)), 0x333333u); // on the rim of radius 5
    EXPECT_EQ(image.pixelColor(10, 17).alpha(), 0);      // outside it

    QImage box(12, 12, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter whole(&box);
    // Without a position the LED fills the whole device, so in a box of 12 the fill shows at the
    // middle and the rim at the left edge.
    DrawLED(whole, QColor(0, 0xFF, 0x44));
    whole.end();
    EXPECT_EQ(RGB(box.pixelColor(6, 6)), 0x00FF44u);
    EXPECT_EQ(RGB(box.pixelColor(0, 6)), 0x333333u);
}

namespace {

// A ground whose every pixel differs from its neighbours, so any blend that
// rounds otherwise shows.
QImage Ground(const QSize &pixels, qreal ratio)
{
    // Each pixel is opaque, so its premultiplied value equals its plain colour and can be stored
    // directly. Pixel (1, 0), for example, is (37, 5, 90).
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 53) & 255, (x * y * 7 + 90) & 255));
    // The ratio changes only the size a painter sees, not the stored pixels: 40 pixels at ratio 2
    // are painted as 20 units.
    image.setDevicePixelRatio(ratio);
    return image;
}

// The LED painted shape by shape, straight onto the ground.
void PaintStraight(QPainter &g, const QColor &color, const QSizeF &size)
{
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    // The fill is inset by 1 on each side, up to the inner edge of the rim. The rim's line is 2
    // wide and centred on the outer ellipse, so its outer half falls outside the given size.
    g.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    g.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(0, 0, size.width(), size.height()));
}

QList<QColor> LEDColors()
{
    // Besides the LED bytes' colours: two translucent colours alike in 8 bits
    // that paint apart, and no colour at all (the rim alone).
    QList<QColor> colors { QColor(0x66, 0x66, 0x66), QColor(Qt::black), QColor(0x10, 0x80, 0xF0, 128),
                           QColor::fromRgba64(0x2404, 0x1202, 0x0C01, 0x4000),
                           QColor::fromRgba64(0x2483, 0x1281, 0x0C80, 0x407F), QColor(Qt::transparent) };
    // The highest byte with an entry of its own is 63, so the bytes above it add no colour. The
    // contains check keeps shared colours, such as the common off colour, from being tested twice.
    for (int byte = 0; byte < 64; ++byte) {
        QColor on, off;
        quint8 flash = 0;
        GetLEDInfoFromPCBValue(quint8(byte), on, off, flash);
        for (const QColor &c : { on, off })
            if (!colors.contains(c))
                colors << c;
    }
    return colors;
}

} // namespace

// The LED is blended from kept pictures of its layers; every pixel must be
// the one painting it shape by shape gives, in every colour, size and ratio.
TEST(IndicatorCore, KeptLEDPicturesGiveThePaintedPixels)
{
    const struct
    {
        QSize pixels;
        qreal ratio;
    } cases[] = {
        { { 20, 20 }, 1 }, { { 14, 14 }, 1 }, { { 17, 11 }, 1 }, { { 40, 40 }, 2 }, { { 25, 25 }, 2 },
        { { 30, 30 }, 1.5 },
    };
    const QList<QColor> colors = LEDColors();
    for (const auto &c : cases) {
        for (const QColor &color : colors) {
            QImage kept = Ground(c.pixels, c.ratio);
            // Both pictures start from the same ground. QImage shares its data until one copy is
            // painted on, so the two paintings stay apart.
            QImage straight = kept;
            {
                // The inner scopes end each painter before the images are compared.
                QPainter g(&kept);
                g.setRenderHint(QPainter::Antialiasing);
                DrawLED(g, color);
            }
            {
                QPainter g(&straight);
                // Painting works in logical units, so the pixel size is divided by the ratio: 25
                // pixels at ratio 2 make an LED of 12.5.
                PaintStraight(g, color, QSizeF(c.pixels) / c.ratio);
            }
            ASSERT_EQ(kept, straight) << c.pixels.width() << "x" << c.pixels.height() << " at " << c.ratio
                                      << " in " << color.name(QColor::HexArgb).toStdString();
        }
    }
}

// The same through the widget: an LED over a patterned parent, as the window shows it.
TEST(IndicatorCore, LEDWidgetPaintsThePaintedPixels)
{
    class Patterned : public QWidget
    {
    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter g(this);
            g.drawImage(0, 0, Ground(size(), 1));
        }
    };
    Patterned parent;
    parent.resize(64, 48);
    // Declared after its parent, the LED is destroyed first and takes itself off the parent's
    // list. In the other order the parent would try to delete an object on the stack.
    LEDIndicator led(&parent);
    led.setGeometry(13, 7, 20, 20);
    for (const QColor &color : LEDColors()) {
        led.setOnColor(color);
        const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // With the LED hidden, the grab yields just the parent's pattern, the ground for the
        // reference painting. The LED is shown again for the next colour.
        led.hide();
        QImage straight = parent.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        led.show();
        {
            QPainter g(&straight);
            g.translate(13, 7);
            // A widget's painting is clipped to its own rectangle, so the reference needs the same
            // clip; otherwise the outer half of the rim would spill onto the pattern.
            g.setClipRect(0, 0, 20, 20);
            PaintStraight(g, color, QSizeF(20, 20));
        }
        ASSERT_EQ(shown, straight) << color.name(QColor::HexArgb).toStdString();
    }
}

TEST(BlinkClock, RunsOnlyWhileListenedTo)
{
    BlinkClock &clock = BlinkClock::instance();
    // The clock is shared by the tests and can still be in manual mode from another one, in which
    // it would not run even with a listener.
    clock.setManual(false);
    EXPECT_FALSE(clock.isRunning());
    QList<int> seen;
    {
        QObject listener;
        clock.Listen(&listener, [&seen](int phase) { seen << phase; });
        EXPECT_TRUE(clock.isRunning());
        clock.setManual(true);
        EXPECT_FALSE(clock.isRunning());
        // Setting the phase does not call the listener; the steps do. From 6 they report 7, then
        // wrap to 0 and go on to 1.
        clock.setPhase(6);
        clock.Step();
        clock.Step();
        clock.Step();
        EXPECT_EQ(seen, (QList<int> { 7, 0, 1 }));
        // Leaving manual mode starts the timer again because the listener is still there.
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
    // Manual mode keeps the timer from moving the phase between the checks.
    clock.setManual(true);
    LEDIndicator led;
    led.SetFromPCBIndicatorValue(6, false); // red fast over steady green
    EXPECT_EQ(clock.listenerCount(), 1);
    clock.setPhase(0);
    // Byte 6 flashes in mode 3, which is lit at phase 0 and dark at phase 1. The on colour
    // 0xFFFF22 therefore shows first, and after one step the off colour 0x00FF44.
    EXPECT_EQ(RGB(led.shownColor()), 0xFFFF22u);
    clock.Step();
    EXPECT_EQ(RGB(led.shownColor()), 0x00FF44u);
    led.SetFromPCBIndicatorValue(1, false); // steady: no more listening
    EXPECT_EQ(clock.listenerCount(), 0);
    // The phase is still 1, dark for a fast flash, but a steady LED shows its on colour whatever
    // the phase.
    EXPECT_EQ(RGB(led.shownColor()), 0xFF0022u);
}
