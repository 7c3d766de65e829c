#include "controls/buttons/SuperPushButton.h"

#include "controls/ButtonAccessible.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>

SuperPushButton::SuperPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    ButtonAccessible::Install();
    connect(this, &QPushButton::clicked, this, &SuperPushButton::Pressed);
}

void SuperPushButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}

void SuperPushButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // The outline stands on the style's edge: it reads at 3:1 on that edge
    // as it is drawn focused and not, on the face just inside and on the
    // window around, read from the style's own pictures of the button.
    const qreal ratio = devicePixelRatioF();
    const QColor window = palette().color(QPalette::Window);
    QList<QColor> grounds { window };
    QStyleOptionButton option;
    initStyleOption(&option);
    for (const bool focused : { true, false }) {
        if (!focused)
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
        QImage face(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        face.setDevicePixelRatio(ratio);
        face.fill(window);
        {
            QPainter p(&face);
            style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
        }
        const int w = width(), h = height();
        for (const QPoint at :
             { QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2),
               QPoint(w / 2, 2), QPoint(w / 2, h - 3), QPoint(2, h / 2), QPoint(w - 3, h / 2) }) {
            const QPoint pixel(int((at.x() + 0.5) * ratio), int((at.y() + 0.5) * ratio));
            if (face.rect().contains(pixel))
                grounds << face.pixelColor(pixel);
        }
    }
    QPainter g(this);
    GraphicsExtensions::DrawFocusOutline(g, rect(), grounds);
}
