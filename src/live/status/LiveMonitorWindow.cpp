/*
 * Hosts one editor panel in a top-level widget and passes the monitor and command calls on to it.
 * The first show opens the panel and then runs Opening, so a subclass can still fit the window
 * before it is visible; later shows skip both. CloseWindow and the FileClose command go through
 * close(), which leaves the whole shutdown to closeEvent.
 */
#include "live/status/LiveMonitorWindow.h"

#include "controls/actions/ActionRegistry.h"
#include "editor/panels/MVEditorPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <utility>

LiveMonitorWindow::LiveMonitorWindow(MVEditorPanel *panel, const Form &form, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mPanel(panel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(form.title);
    mPanel->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPanel, 0, form.fixedView ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
    // The view's layout may need more than the design where fonts are larger.
    const QSize needed = mPanel->minimumSizeHint().expandedTo(QSize(0, 0));
    // expandedTo takes the larger value per dimension: a form of 422 by 368 with a need of 450 by
    // 360 becomes 450 by 368. All three sizes grow alike, so a window whose minimum equals its
    // maximum stays fixed.
    setMinimumSize(form.minimum.expandedTo(needed));
    setMaximumSize(form.maximum.expandedTo(needed));
    resize(form.size.expandedTo(needed));
    if (QAction *close = ActionRegistry::Action(QStringLiteral("FileClose")))
        addAction(close);
}

void LiveMonitorWindow::SetTitle(const QString &title)
{
    setWindowTitle(title);
}

void LiveMonitorWindow::SetPanelDevice(Morvantis *device)
{
    mPanel->setMorvantis(device);
}

void LiveMonitorWindow::ShowWindow()
{
    show();
    mPanel->setVisible(true);
}

void LiveMonitorWindow::ActivatePanel(bool active)
{
    mPanel->ActivatePanel(active);
}

void LiveMonitorWindow::BringToFront()
{
    show();
    raise();
    activateWindow();
}

void LiveMonitorWindow::CloseWindow()
{
    close();
}

void LiveMonitorWindow::AddClosingHandler(std::function<void(QObject *window)> handler)
{
    mClosingHandlers << std::move(handler);
}

bool LiveMonitorWindow::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("FileClose");
}

bool LiveMonitorWindow::RunCommand(const QString &name, int)
{
    if (!HandlesCommand(name))
        return false;
    close();
    return true;
}

void LiveMonitorWindow::showEvent(QShowEvent *event)
{
    if (!mOpened) {
        mOpened = true;
        if (!mPanel->initialized) {
            mPanel->initialized = true;
            mPanel->NotifyEmbedded();
        }
        Opening();
    }
    QWidget::showEvent(event);
}

void LiveMonitorWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A repeated close event stops here, so the view is switched off and the handlers run only
    // once.
    if (std::exchange(mClosed, true))
        return;
    // The view stops before the device hears of the closing.
    mPanel->ActivatePanel(false);
    emit Close(this);
    // The list is taken out before the loop, so a handler that adds another one does not change
    // the list being walked.
    const auto handlers = std::exchange(mClosingHandlers, {});
    for (const auto &handler : handlers)
        handler(this);
}
