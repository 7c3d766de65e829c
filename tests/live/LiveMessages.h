// Device messages as the controller sends them, built for the views' handlers.
#pragma once

#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/TimeStatusData.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "TestSupport.h"
#include "live/FrameGate.h"

#include <QByteArray>
#include <QtEndian>

namespace LiveMessages {

// A "STAT" in wire order.
inline QByteArray Status(quint16 boardID, quint32 running, quint32 expected, quint16 logMessages = 0,
                         quint16 alerts = 0, quint16 debugFlags = 0)
{
    SystemStatus status;
    status.setMessageID(WebSocketMessages::STAT);
    status.setLength(SystemStatus::Size);
    status.setBoardID(boardID);
    status.setProcessRunningMask(running);
    status.setProcessMonitorMask(expected);
    status.setLogMessageCount(logMessages);
    status.setLogAlertCount(alerts);
    status.setDebugFlags(debugFlags);
    return status.StringValue(false);
}

// A "LOGR": header, session, 4 unread bytes, the 256-byte cursor, the text.
inline QByteArray LogReply(quint32 session, const QByteArray &cursor, const QByteArray &text)
{
    QByteArray message(272, '\0');
    qToBigEndian<quint32>(WebSocketMessages::LOGR, message.data());
    qToBigEndian<quint32>(quint32(272 + text.size()), message.data() + 4);
    qToBigEndian<quint32>(session, message.data() + 8);
    message.replace(16, qMin<qsizetype>(cursor.size(), 256), cursor.left(256));
    return message + text;
}

// A good time status record: Friday, March 7, 2025, 13:05:09 in New York.
inline TimeStatusData TimeRecord()
{
    TimeStatusData record;
    record.setSignature(TimeStatusData::kSignature);
    record.setVersion(1);
    record.setTimeOfDay(13 * 3600 + 5 * 60 + 9);
    record.setDayOfMonth(7);
    record.setMonth(3);
    record.setYear(125);
    record.setDayOfWeek(5);
    record.setIsDST(2);
    record.setLightState(1);
    record.setNtpSynced(1);
    record.setUtcOffset(-5.0f);
    record.setLatitude(40.5f);
    record.setLongitude(-73.25f);
    record.setSunrise(6 * 3600);
    record.setSunset(18 * 3600 + 30 * 60);
    record.setTzAbbreviation(QStringLiteral("EST"));
    record.setTzName(QStringLiteral("America_New_York"));
    return record;
}

// Waits until the view's frames have ended: its next message is handled at once.
template<class View> bool GatesIdle(View &view)
{
    return TestSupport::waitFor([&] {
        for (const FrameGate *gate : view.template findChildren<FrameGate *>())
            if (!gate->idle())
                return false;
        return true;
    });
}

// Hands the message to the view and waits until its frame has ended.
template<class View> bool Deliver(View &view, quint32 identifier, const QByteArray &data)
{
    view.WebSocketMessage(identifier, data);
    return GatesIdle(view);
}

} // namespace LiveMessages
