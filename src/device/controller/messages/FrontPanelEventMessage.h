// "FPEV": a touch on the front-panel screen mirrored by the program.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class FrontPanelEventMessage : public MessageRecord
{
public:
    static constexpr int Size = 16;
    enum Event : qint16 { Release = 0, Press = 1, Drag = 2 };

    FrontPanelEventMessage();

    qint16 event() const { return s16(8); }
    void setEvent(qint16 value) { setS16(8, value); }
    // Pixels from the screen's left and top edges.
    qint16 x() const { return s16(10); }
    void setX(qint16 value) { setS16(10, value); }
    qint16 y() const { return s16(12); }
    void setY(qint16 value) { setS16(12, value); }

    // The 16 big-endian bytes of "FPEV" with length 16 and the three values.
    static QByteArray Encode(qint16 event, qint16 x, qint16 y);
};
