#include "controls/containers/ScrollContainer.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <limits>

ScrollContainer::ScrollContainer(QWidget *parent)
    : QWidget(parent)
    , mScrollBar(new QScrollBar(Qt::Vertical, this))
    , mScrollBarH(new QScrollBar(Qt::Horizontal, this))
    , mCanvas(new QWidget(this))
{
    mScrollBarH->setAccessibleName(QStringLiteral("Horizontal scroll bar"));
    mScrollBarH->hide();
    setAccessibleName(QStringLiteral("Scroll area"));
    mScrollBar->setAccessibleName(QStringLiteral("Vertical scroll bar"));
    mCanvas->setAccessibleName(QStringLiteral("Content"));
    mScrollBar->setRange(0, 100);
    mScrollBar->setSingleStep(1);
    mScrollBar->setPageStep(20);
    mScrollBar->setTracking(true);
    mCanvas->setFocusPolicy(Qt::NoFocus);
    mCanvas->setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(300, 300);
    Place();
    UpdateScrollBars();
    connect(mScrollBar, &QScrollBar::valueChanged, this, &ScrollContainer::ScrollBarV_ValueChanged);
    connect(mScrollBarH, &QScrollBar::valueChanged, this, &ScrollContainer::ScrollBarH_ValueChanged);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus a press gave stays put: moving the control would take it from under the pointer.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            ScrollToShow(now);
    });
}

ScrollContainer::~ScrollContainer()
{
    // The controls going with it move the focus while it is no longer a container.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

int ScrollContainer::PanelWidth(int canvasWidth) const
{
    if (!mCurrentPanel)
        return canvasWidth;
    // A layout's minimum, or the width a panel placed at fixed coordinates asks for.
    return qMax(canvasWidth, qMax(mCurrentPanel->minimumSizeHint().width(), mCurrentPanel->minimumWidth()));
}

int ScrollContainer::FillingHeight(int canvasHeight) const
{
    if (!mCurrentPanel || mCurrentScrolls)
        return canvasHeight;
    return qMax(canvasHeight,
                qMax(mCurrentPanel->minimumSizeHint().height(), mCurrentPanel->minimumHeight()));
}

void ScrollContainer::Place()
{
    const int barWidth = 15;
    const int canvasWidth = qMax(0, width() - 2 - (mScrollBar->isHidden() ? 0 : barWidth));
    // A panel that cannot be as narrow as the canvas keeps its width and scrolls sideways.
    const int panelWidth = PanelWidth(canvasWidth);
    const bool wide = panelWidth > canvasWidth;
    const int canvasHeight = qMax(0, height() - 2 - (wide ? barWidth : 0));
    // A filling panel that cannot be as low as the canvas keeps its height and
    // scrolls: squeezed, its layout drew its controls over one another.
    if (mCurrentPanel && !mCurrentScrolls)
        mContentHeight = FillingHeight(canvasHeight) > canvasHeight ? FillingHeight(canvasHeight) : 0;
    mScrollBar->setGeometry(width() - 1 - barWidth, 1, barWidth, canvasHeight);
    mCanvas->setGeometry(1, 1, canvasWidth, canvasHeight);
    mScrollBarH->setGeometry(1, height() - 1 - barWidth, canvasWidth, barWidth);
    mScrollBarH->setRange(0, panelWidth - canvasWidth);
    mScrollBarH->setPageStep(qMax(1, canvasWidth));
    mScrollBarH->setSingleStep(20);
    mScrollBarH->setVisible(wide);
    // The panel follows the canvas's width; a filling panel its height too.
    if (mCurrentPanel)
        mCurrentPanel->resize(panelWidth,
                              mCurrentScrolls ? mCurrentPanel->height() : FillingHeight(canvasHeight));
}

void ScrollContainer::setBorderVisible(bool visible)
{
    if (visible == mBorderVisible)
        return;
    mBorderVisible = visible;
    update();
}

void ScrollContainer::setContentHeight(qint64 height)
{
    mContentHeight = height;
    // What changed the panel's height may have changed its minimum width.
    Place();
    UpdateScrollBars();
}

void ScrollContainer::setScrollBarVisible(bool visible)
{
    if (visible == mScrollBarOn)
        return;
    mScrollBarOn = visible;
    if (!visible)
        setContentHeight(0);
    ShowScrollBar();
}

void ScrollContainer::setScrollBarAsNeeded(bool asNeeded)
{
    mScrollBarAsNeeded = asNeeded;
    ShowScrollBar();
}

void ScrollContainer::ShowScrollBar()
{
    // The canvas's height does not depend on the bar, so showing it never
    // changes whether it is needed.
    const bool shown = mScrollBarOn ? !mScrollBarAsNeeded || mContentHeight > mCanvas->height() : Overflows();
    if (shown == !mScrollBar->isHidden())
        return;
    mScrollBar->setVisible(shown);
    Place();
}

bool ScrollContainer::Overflows() const
{
    return mCurrentPanel && !mCurrentScrolls && mContentHeight > mCanvas->height();
}

void ScrollContainer::UpdateScrollBars()
{
    const qint64 maximum = qMax<qint64>(0, mContentHeight - mCanvas->height());
    mScrollBar->setRange(0, int(qMin<qint64>(maximum, std::numeric_limits<int>::max())));
    const int page = int(std::ceil(mCanvas->height() * 0.9));
    mScrollBar->setPageStep(page);
    mScrollBar->setSingleStep(int(std::ceil(page * 0.1)));
    ShowScrollBar();
}

void ScrollContainer::Apply()
{
    const int v = mScrollBar->value();
    const qint64 dy = mCurrentScrollPosition - v;
    if (dy != 0)
        mCanvas->scroll(0, int(dy));
    mCurrentScrollPosition = v;
}

void ScrollContainer::ScrollBarV_ValueChanged(int)
{
    Apply();
}

void ScrollContainer::ScrollBarH_ValueChanged(int value)
{
    const int dx = mCurrentScrollX - value;
    if (dx != 0)
        mCanvas->scroll(dx, 0);
    mCurrentScrollX = value;
}

void ScrollContainer::setCurrentScrollPosition(qint64 position)
{
    mScrollBar->setValue(int(
        qBound(qint64(std::numeric_limits<int>::min()), position, qint64(std::numeric_limits<int>::max()))));
    Apply();
}

int ScrollContainer::ShiftToShow(int start, int length, int view)
{
    if (start < 0 || length > view)
        return start;
    return qMax(0, start + length - view);
}

void ScrollContainer::ScrollToShow(QWidget *widget)
{
    if (!widget || !mCurrentPanel || !mCurrentPanel->isAncestorOf(widget))
        return;
    const QRect place(widget->mapTo(mCanvas, QPoint(0, 0)), widget->size());
    // A bar's range holds the value: no scrolling past the panel's ends.
    mScrollBarH->setValue(mScrollBarH->value() + ShiftToShow(place.x(), place.width(), mCanvas->width()));
    if ((mCurrentScrolls && mScrollBarOn) || Overflows())
        setCurrentScrollPosition(mCurrentScrollPosition
                                 + ShiftToShow(place.y(), place.height(), mCanvas->height()));
}

bool ScrollContainer::MouseWheel(int deltaY)
{
    mScrollBar->setValue(mScrollBar->value() + deltaY);
    Apply();
    return true;
}

int ScrollContainer::WheelPixels(const QPoint &pixelDelta, const QPoint &angleDelta)
{
    // Qt's positive deltas scroll up; the position grows downwards.
    if (!pixelDelta.isNull())
        return -pixelDelta.y();
    return -angleDelta.y() * 40 / 120;
}

void ScrollContainer::wheelEvent(QWheelEvent *event)
{
    MouseWheel(WheelPixels(event->pixelDelta(), event->angleDelta()));
    event->accept();
}

void ScrollContainer::ClosePanel(QWidget *panel)
{
    if (!panel)
        return;
    panel->hide();
    panel->deleteLater();
}

void ScrollContainer::EmbedPanel(QWidget *panel, qint64 left, qint64 top, bool scrolls)
{
    setScrollBarVisible(scrolls);
    if (!panel) {
        if (mCurrentPanel) {
            ClosePanel(mCurrentPanel);
            mCurrentPanel = nullptr;
        }
        return;
    }
    panel->setParent(mCanvas);
    // Its layout asks again when what it holds changes its minimum width.
    panel->installEventFilter(this);
    panel->move(int(left) - mCurrentScrollX, int(top - mCurrentScrollPosition));
    // Current before the bars are updated, so a bar that shows or hides then
    // gives it the canvas's new width.
    mCurrentPanel = panel;
    mCurrentScrolls = scrolls;
    Place();
    if (scrolls) {
        if (mContentHeight < top + panel->height())
            mContentHeight = top + panel->height();
        UpdateScrollBars();
    } else {
        panel->resize(panel->width(), FillingHeight(mCanvas->height()));
    }
    panel->show();
    // Shown, its layout gives its minimum width and height.
    Place();
    UpdateScrollBars();
}

void ScrollContainer::SwitchToPanel(QWidget *panel, bool scrolls)
{
    if (panel == mCurrentPanel.data())
        return;
    if (mCurrentPanel) {
        ClosePanel(mCurrentPanel);
        mCurrentPanel = nullptr;
        mContentHeight = 0;
    }
    // The new panel opens at its left edge, not where the old one was scrolled across.
    mScrollBarH->setValue(0);
    EmbedPanel(panel, 0, 0, scrolls);
    setCurrentScrollPosition(0);
}

void ScrollContainer::paintEvent(QPaintEvent *)
{
    if (!mBorderVisible)
        return;
    QPainter painter(this);
    const QColor color = Appearance::IsDark() ? QColor(60, 60, 60) : QColor(206, 206, 206);
    painter.setPen(ColorExtensions::CorrectSRGB(color));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

bool ScrollContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && watched == mCurrentPanel.data()) {
        Place();
        // A filling panel's least height may have outgrown the view, or fit it again.
        if (!mCurrentScrolls)
            UpdateScrollBars();
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Place();
    UpdateScrollBars();
}
