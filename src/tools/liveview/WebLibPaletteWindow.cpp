/*
 * Hosts one live web-view panel as a top-level window and ties the panel's opening and closing
 * work to its own. The constructor hands the panel its route and device; the rest waits for the
 * first show, which starts following the appearance, tells the panel it is embedded and emits
 * Opening. The first close stops following, emits Closing and runs the handlers gathered by
 * AddClosingHandler. mOpened and mClosed keep each half to a single run, however often the window
 * is hidden and shown again.
 */
#include "tools/liveview/WebLibPaletteWindow.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "device/controller/Morvantis.h"
#include "tools/liveview/LiveWebViewPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

constexpr int kWindowBackground = 48;

} // namespace

WebLibPaletteWindow::WebLibPaletteWindow(const QString &route, Morvantis *morvantis, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mMorvantis(morvantis)
{
    setAttribute(Qt::WA_DeleteOnClose);
    mPanel = new LiveWebViewPanel(route, this);
    mPanel->setApplyRevertVisible(false);
    mPanel->setMorvantis(morvantis);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPanel);
    // Raises only the first letter, so "stage" gives "Stage"; the empty test is needed because
    // at(0) requires at least one character.
    setWindowTitle(route.isEmpty() ? QString() : route.at(0).toUpper() + route.mid(1));
    setMinimumSize(420, 300);
    resize(840, 600);
    if (QAction *close = ActionRegistry::Action(QStringLiteral("FileClose")))
        addAction(close);
}

WebLibPaletteWindow::~WebLibPaletteWindow()
{
    QObject::disconnect(mAppearance);
}

Morvantis *WebLibPaletteWindow::morvantis() const
{
    return mMorvantis;
}

void WebLibPaletteWindow::AppearanceChanged()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorExtensions::UIColor(kWindowBackground));
    setPalette(palette);
    update();
}

void WebLibPaletteWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mOpened)
        return;
    mOpened = true;
    // Listens from opening to closing, and takes the current appearance at once.
    mAppearance = connect(&Appearance::instance(), &Appearance::changed, this, [this] { AppearanceChanged(); });
    AppearanceChanged();
    // The flag lives on the panel, so one that is already initialized is not notified a second
    // time.
    if (!mPanel->initialized) {
        mPanel->initialized = true;
        mPanel->NotifyEmbedded();
    }
    mPanel->show();
    emit Opening();
}

void WebLibPaletteWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (mClosed)
        return;
    mClosed = true;
    QObject::disconnect(mAppearance);
    mAppearance = {};
    emit Closing();
    // Moved out of the member first, so a handler that adds another while running does not change
    // the list being walked.
    const auto handlers = std::exchange(mClosingHandlers, {});
    for (const auto &handler : handlers)
        handler(this);
}

void WebLibPaletteWindow::SetTitle(const QString &title)
{
    setWindowTitle(title);
}

void WebLibPaletteWindow::SetPanelDevice(Morvantis *device)
{
    mPanel->setMorvantis(device);
}

void WebLibPaletteWindow::ShowWindow()
{
    show();
    mPanel->show();
}

void WebLibPaletteWindow::ActivatePanel(bool active)
{
    mPanel->ActivatePanel(active);
}

void WebLibPaletteWindow::BringToFront()
{
    show();
    raise();
    activateWindow();
}

void WebLibPaletteWindow::CloseWindow()
{
    close();
}

void WebLibPaletteWindow::AddClosingHandler(std::function<void(QObject *window)> handler)
{
    mClosingHandlers << std::move(handler);
}
