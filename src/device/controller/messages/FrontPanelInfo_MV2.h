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
    // The LCD's character codes, one per byte as the display draws them
    // (codes above 127 are its own glyphs, not UTF-8).
    QString lcdCodes() const { return QString::fromLatin1(fixedField(48, LCDDataLength)); }
};
