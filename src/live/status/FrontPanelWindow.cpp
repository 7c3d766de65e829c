#include "live/status/FrontPanelWindow.h"

#include "device/controller/Morvantis.h"
#include "live/views/StatusViewPanel.h"

namespace {

// The view arranges itself for the device's model when it opens, so it gets
// the device before the window is built.
StatusViewPanel *MakeView(Morvantis *device)
{
    auto *view = new StatusViewPanel;
    view->setMorvantis(device);
    return view;
}

} // namespace

FrontPanelWindow::FrontPanelWindow(Morvantis *device, QWidget *parent)
    : LiveMonitorWindow(MakeView(device), Form { QStringLiteral("Front Panel"), QSize(554, 400), QSize(64, 64),
                                             QSize(32000, 32000), false },
                        parent)
{
    setObjectName(QStringLiteral("FrontPanelWindow"));
    panel()->setObjectName(QStringLiteral("StatusPanel"));
}

StatusViewPanel *FrontPanelWindow::StatusPanel() const
{
    return static_cast<StatusViewPanel *>(panel());
}

void FrontPanelWindow::Opening()
{
    // Not resizable: the width as designed, the height to the lowest indicator row.
    const int height = panel()->sizeHint().height();
    setFixedSize(qMax(width(), panel()->minimumSizeHint().width()), height);
}
