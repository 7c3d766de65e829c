// Device LEDs: a status byte (red bits 0-1, green 2-3, blue 4-5; each 0 off,
// 1 on, 2 fast, 3 slow) becomes an on colour, an off colour and a flash mode;
// a flash mode and the blink phase (BlinkClock) say whether the LED is lit.
#pragma once

#include <QColor>
#include <QList>
#include <array>

class QPainter;

namespace IndicatorCore {

// Every byte writes all three; a byte the devices do not define shows a steady 804000.
void GetLEDInfoFromPCBValue(quint8 value, QColor &onColor, QColor &offColor, quint8 &flashMode);
// Mode 1 slow (phases 0-3), 2 (0, 1, 4, 5), 3 fast (even phases), 4 (all but 5
// and 7), any other steady. The phase is not reduced.
bool GetLEDFlashState(quint8 flashMode, qint64 phase);
// What an LED shows while it is off, whatever second colour its byte asks for.
QColor DarkColor();

// An LED filling the painter's device: a fill inset by 1 px and a 333333 rim.
void DrawLED(QPainter &g, const QColor &color);
// An LED centred on (x, y): fill of radius − 1, rim of the full radius; whole pixels.
void DrawLED(QPainter &g, const QColor &color, double x, double y, double radius);

// The LEDs of the eight module slots as "FPIN" reports them (indicator bytes 4
// to 11): each one's on colour and flash mode, and the colour it shows at the
// blink phase. All start dark and steady.
class SlotLEDs
{
public:
    static constexpr int kSlots = 8;
    SlotLEDs();
    // Slot k's indicator byte; true when its colour or mode changed (the shown
    // colour follows at once, for the phase).
    bool Take(int k, quint8 indicator, qint64 phase);
    // The colour slot k shows at the phase; true when that changed.
    bool Step(int k, qint64 phase);
    QColor onColor(int k) const { return mOn[size_t(k)]; }
    quint8 flashMode(int k) const { return mFlash[size_t(k)]; }
    QColor shown(int k) const { return mShown[size_t(k)]; }
    QList<QColor> shownColors() const { return QList<QColor>(mShown.begin(), mShown.end()); }

private:
    std::array<QColor, kSlots> mOn;
    std::array<quint8, kSlots> mFlash {};
    std::array<QColor, kSlots> mShown;
};

} // namespace IndicatorCore
