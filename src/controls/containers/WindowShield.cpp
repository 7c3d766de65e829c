#include "controls/containers/WindowShield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

WindowShield::WindowShield(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void WindowShield::Show(const QString &text, QWidget *target)
{
    message = text;
    if (mTarget)
        mTarget->removeEventFilter(this);
    mTarget = target;
    setAccessibleName(message);
    if (target) {
        setGeometry(0, 0, target->width(), target->height());
        target->installEventFilter(this);
    }
    raise();
    setVisible(true);
    update();
}

void WindowShield::Hide()
{
    setVisible(false);
}

bool WindowShield::eventFilter(QObject *watched, QEvent *event)
{
    // The right and bottom edges follow the target.
    if (watched == mTarget && event->type() == QEvent::Resize)
        resize(mTarget->width() - x(), mTarget->height() - y());
    // The shield only borrows the keys: a field that heard them go would
    // deselect, commit or close its cell editor, and select all on their return.
    if (watched == mKeysBefore && mKeysBefore) {
        if (event->type() == QEvent::FocusOut && isVisible() && !mFocusOutHeld
            && QApplication::focusWidget() == this) {
            mFocusOutHeld = true;
            return true;
        }
        if (event->type() == QEvent::FocusIn && mHoldFocusIn)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WindowShield::ReleaseKeysBefore()
{
    QWidget *keys = std::exchange(mKeysBefore, nullptr);
    if (!keys)
        return;
    keys->removeEventFilter(this);
    // Keys that went on elsewhere meanwhile: told now, as it would have been.
    if (std::exchange(mFocusOutHeld, false) && !keys->hasFocus()) {
        QFocusEvent out(QEvent::FocusOut, keys->window()->focusWidget() == keys ? Qt::ActiveWindowFocusReason
                                                                                  : Qt::OtherFocusReason);
        QCoreApplication::sendEvent(keys, &out);
    }
}

void WindowShield::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The message is painted: readers hear it as the shield's name.
    setAccessibleName(message);
    QWidget *keys = window()->focusWidget();
    if (keys && keys != this && !isAncestorOf(keys) && keys != mKeysBefore) {
        ReleaseKeysBefore();
        mKeysBefore = keys;
        // Last installed, so it hears the focus-out before a delegate does.
        keys->installEventFilter(this);
    }
    setFocus(Qt::OtherFocusReason);
}

void WindowShield::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Before Qt moves the keys on to the next control in the chain; a menu or
    // dialog that took them meanwhile keeps them.
    QWidget *keys = mKeysBefore;
    if (window()->focusWidget() == this && keys && keys->isVisible() && keys->isEnabled()
        && keys->window() == window()) {
        // It never heard them go: it hears nothing of their return either.
        mHoldFocusIn = mFocusOutHeld;
        keys->setFocus(Qt::OtherFocusReason);
        mHoldFocusIn = false;
        if (keys->hasFocus())
            mFocusOutHeld = false;
    }
    ReleaseKeysBefore();
}

bool WindowShield::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        // Nothing under the shield hears it; Tab goes nowhere either.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

QRect WindowShield::BoxRect(const QSize &area, double textWidth, double lineHeight)
{
    const int bw = int(textWidth) + 36;
    const int bh = int(lineHeight) + 24;
    const int bx = int(area.width() / 2.0 - bw / 2.0);
    const int by = int(area.height() / 3.0 - bh / 2.0);
    return QRect(bx, by, bw, bh);
}

void WindowShield::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 255 - 0x33));
    QFont font = painter.font();
    font.setPointSize(18);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect box = BoxRect(size(), metrics.horizontalAdvance(message), metrics.height());
    const int r = box.height() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0, 255 - 170));
    painter.drawRoundedRect(box, r / 2.0, r / 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(255, 0, 0));
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), r / 2.0, r / 2.0);
    painter.setPen(QColor(0, 0, 0, 255 - 170));
    painter.drawText(box.left() + 20, box.top() + 12 + metrics.ascent() + 2, message);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(box.left() + 18, box.top() + 12 + metrics.ascent(), message);
}
