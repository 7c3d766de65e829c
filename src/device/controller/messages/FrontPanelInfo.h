// "FPIN" in its first layout: indicator LEDs, function-button colours and the
// number of front-panel DMX ports. The connection caches every FPIN so.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class FrontPanelInfo : public MessageRecord
{
public:
    static constexpr int Size = 140;
    static constexpr int IndicatorCount = 12;
    static constexpr int ButtonRGBALength = 32;
    static constexpr int ButtonOffRGBLength = 24;

    FrontPanelInfo();

    // 0 Power, 1 SD Card, 2 RS-232, 3 RS-485, 4 to 11 Ports A to H.
    quint8 pcbIndicators(int index) const { return element("pcbIndicators", 8, IndicatorCount, index); }
    // Button k at 4k to 4k + 3: red, green, blue, flash value.
    quint8 fnButtonRGBA(int index) const { return element("fnButtonRGBA", 24, ButtonRGBALength, index); }
    // Button k at 3k to 3k + 2: red, green, blue.
    quint8 fnButtonOffRGB(int index) const
    {
        return element("fnButtonOffRGB", 56, ButtonOffRGBLength, index);
    }
    // Byte 128 is not this layout's: the second layout's LCD backlight.
    quint8 portCount() const { return u8(129); }
    void setPortCount(quint8 value) { setU8(129, value); }
};
