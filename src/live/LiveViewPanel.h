// The base of the live views: an editor panel that hears its device's
// WebSocket messages and HTTP replies, switched on and off by ActivatePanel
// (the host's active and inactive events call it). Once its host has closed
// it, a view drops every tick, reply and message that still reaches it.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/panels/MVEditorPanel.h"
#include "transport/http/MVHTTPListener.h"

#include <QPointer>
#include <QTimer>

class QLabel;

class LiveViewPanel : public MVEditorPanel, public MVHTTPListener, public WebSocketObserver
{
    Q_OBJECT

public:
    explicit LiveViewPanel(QWidget *parent = nullptr);

    // The control of that name, typed; none once the view is closed.
    template<typename T> T *Control(const QString &name) const
    {
        return closed() ? nullptr : findChild<T *>(name);
    }

    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

protected:
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    // The window that holds the view, for the device's observer list.
    QObject *HostWindow();
    // The view's controls are gone.
    bool Gone() const { return closed(); }
    // "Received error N in <view> HTTP_ReceiveResponse" to the diagnostic log.
    static void LogReplyError(const char *view, qint64 errorCode);
    // A bold heading named name with its help region over it, offering uri.
    QLabel *HelpedHeading(const QString &name, const QString &text, const QString &helpName, const QString &uri);
    // A new repeating timer in place of the activation before's, started.
    template<typename View> void RestartTimer(QPointer<QTimer> &timer, int intervalMs, void (View::*action)())
    {
        delete timer;
        timer = new QTimer(this);
        timer->setInterval(intervalMs);
        connect(timer, &QTimer::timeout, static_cast<View *>(this), action);
        timer->start();
    }
};
