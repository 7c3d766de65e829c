#include "controls/deviceviews/TouchscreenView.h"

#include "device/controller/Morvantis.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

TouchscreenView::TouchscreenView(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Touchscreen"));
}

void TouchscreenView::SetPNGData(const QByteArray &data)
{
    mPending = data;
    mHasPending = true;
    update();
}

const QImage &TouchscreenView::image() const
{
    if (!mHasPending)
        return mImage;
    mHasPending = false;
    mImage = QImage();
    const QByteArray data = std::exchange(mPending, QByteArray());
    if (!data.isEmpty()) {
        ++mDecodes;
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAutoTransform(false);
        // A damaged tail still gives what was read; no picture at all stays empty.
        mImage = reader.read();
    }
    return mImage;
}

void TouchscreenView::paintEvent(QPaintEvent *)
{
    const QImage &shown = image();
    // A picture that covers the view is all that shows: the next paints
    // (up to 20 a second) spare what lies beneath. Without one, that shows
    // again from the next paint on.
    const QSizeF picture = shown.deviceIndependentSize();
    const bool covers = !shown.isNull() && !shown.hasAlphaChannel() && picture.width() >= width()
        && picture.height() >= height();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers) {
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
        if (!covers)
            update();
    }
    if (shown.isNull())
        return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), shown);
}

bool TouchscreenView::inside(const QPoint &at) const
{
    return at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() < height();
}

void TouchscreenView::send(qint16 code, int x, int y)
{
    mLastX = x;
    mLastY = y;
    if (mMorvantis)
        mMorvantis->SendFrontPanelEventMessage(code, qint16(x), qint16(y));
}

void TouchscreenView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    if (inside(at))
        send(1, at.x(), at.y());
}

void TouchscreenView::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking moves arrive only while the button is held.
    event->accept();
    const QPoint at = event->position().toPoint();
    if (inside(at) && (at.x() != mLastX || at.y() != mLastY))
        send(2, at.x(), at.y());
}

void TouchscreenView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    // A release outside still ends the touch, where the controller last heard of it.
    if (inside(at))
        send(0, at.x(), at.y());
    else
        send(0, mLastX, mLastY);
}
