/*
 * Supplies the live views with empty message and reply handlers, turns the host's two activity
 * events into one ActivatePanel switch, and builds their shared headings.
 */
#include "live/LiveViewPanel.h"

#include "common/DebugExtensions.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"

#include <QLabel>

LiveViewPanel::LiveViewPanel(QWidget *parent)
    : MVEditorPanel(parent)
{ }

// The empty bodies let a view override just the kind of input it listens to.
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
    // Until the view is placed in a window this is the panel itself, so ask after it has its
    // parent.
    return window();
}

void LiveViewPanel::LogReplyError(const char *view, qint64 errorCode)
{
    DebugExtensions::Log(QStringLiteral("Received error %1 in %2 HTTP_ReceiveResponse")
                             .arg(errorCode)
                             .arg(QLatin1String(view)));
}

QLabel *LiveViewPanel::HelpedHeading(const QString &name, const QString &text, const QString &helpName,
                                     const QString &uri)
{
    auto *help = new HelpRegionControl(this);
    help->setObjectName(helpName);
    QLabel *label = PanelLabels::Bold(text, this);
    label->setObjectName(name);
    help->setControl(label);
    help->setUri(uri);
    help->setHelpIcon(true);
    // Only the label is returned for the layout; the help region attached to it is known by
    // helpName.
    return label;
}
