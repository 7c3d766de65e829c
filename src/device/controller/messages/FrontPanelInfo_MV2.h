// "FPIN" read the second way, for boards whose boardID has zero top four bits:
// the same 140 bytes carry the front-panel LCD's characters.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class FrontPanelInfo_MV2 : public MessageRecord
{
public:
    static constexpr int Size = 140;
    static constexpr int LCDDataLength = 80;

    FrontPanelInfo_MV2();

    // Whether a board reports its front panel in this layout.
    static bool UsesLayout(quint16 boardID) { return (boardID & 0xF000) == 0; }

    // The LCD text, read as UTF-8.
    QString lcdData() const { return text(48, LCDDataLength); }
    // The LCD's 80 character codes, one per byte (40 for each line), as the
    // display draws them: UTF-8 would lose the codes above 127.
    QString lcdCodes() const { return QString::fromLatin1(bytes(48, LCDDataLength)); }
    // 0 dark to 255 full.
    quint8 lcdBacklight() const { return u8(128); }
    void setLcdBacklight(quint8 value) { setU8(128, value); }
};
