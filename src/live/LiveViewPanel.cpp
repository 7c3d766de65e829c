#include "live/LiveViewPanel.h"

#include "common/DebugExtensions.h"

LiveViewPanel::LiveViewPanel(QWidget *parent)
    : MVEditorPanel(parent)
{ }

void LiveViewPanel::HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &, qint64) { }

void LiveViewPanel::WebSocketMessage(quint32, const std::optional<QByteArray> &) { }

void LiveViewPanel::PanelDidBecomeActive()
{
    ActivatePanel(true);
}

void LiveViewPanel::PanelWillBecomeInactive()
{
    ActivatePanel(false);
}

QObject *LiveViewPanel::HostWindow()
{
    return window();
}

void LiveViewPanel::LogReplyError(const char *view, qint64 errorCode)
{
    DebugExtensions::Log(QStringLiteral("Received error %1 in %2 HTTP_ReceiveResponse")
                             .arg(errorCode)
                             .arg(QLatin1String(view)));
}
