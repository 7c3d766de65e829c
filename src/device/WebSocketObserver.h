// A receiver of a show controller's WebSocket messages: panels, inspectors and
// monitor windows register with the device object for the identifiers they need.
#pragma once

#include <QByteArray>
#include <optional>

class WebSocketObserver
{
public:
    virtual ~WebSocketObserver() = default;

    // data: the whole device message as received, header included, in wire byte
    // order; none for "CTXD" and for a message of 4 bytes or fewer.
    virtual void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) = 0;
};
