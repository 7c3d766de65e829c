// Receiver of a show controller's WebSocket messages, registered with the
// device object for the identifiers it needs. Implementers should be QObjects:
// the device then holds them weakly and drops their registrations when they go.
#pragma once

#include <QByteArray>
#include <optional>

class WebSocketObserver
{
public:
    virtual ~WebSocketObserver() = default;

    // data: the whole message as received, header included, in wire byte order;
    // none for "CTXD" (read the decoded context from the device) and for a
    // message of 4 bytes or fewer. Every observer of one message gets the same
    // block: read it, never change it.
    virtual void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) = 0;
};
