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

    // True for an observer to which only the newest message of each
    // identifier matters (a view that holds what comes and draws the newest
    // once a frame). It then hears each identifier once per WebSocket message
    // the device sends, with the newest of its kind there, once all of them
    // are read, in the order their kinds first came. Asked when it registers.
    virtual bool HearsNewestOnly() const { return false; }
};
