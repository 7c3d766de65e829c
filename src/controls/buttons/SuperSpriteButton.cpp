#include "controls/buttons/SuperSpriteButton.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/ButtonMenu.h"
#include "controls/PaintedButtonAccessible.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Owners name their buttons; the picture says nothing a reader could use.
QAccessibleInterface *SpriteInterface(const QString &, QObject *object)
{
    auto *button = qobject_cast<SuperSpriteButton *>(object);
    if (!button)
        return nullptr;
    return new PaintedButtonAccessible(button, { nullptr, [button] { return bool(button->BuildMenu); },
                                                 [button] { button->Press(); } });
}

} // namespace

SuperSpriteButton::SuperSpriteButton(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(SpriteInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void SuperSpriteButton::setSprite(const QPixmap &sprite)
{
    mSprite = sprite;
    update();
}

void SuperSpriteButton::setDarkSprite(const QPixmap &sprite)
{
    mDarkSprite = sprite;
    update();
}

void SuperSpriteButton::DecideHover()
{
    if (!mFirstPaint)
        return;
    mFirstPaint = false;
    mHasHover = !mSprite.isNull() && mSprite.deviceIndependentSize().height() >= 3.5 * height();
}

int SuperSpriteButton::Frame() const
{
    int frame = !isEnabled() ? 2 : mHighlighted ? 1 : 0;
    if (frame == 0 && mHasHover && !mHovering)
        frame = 3;
    return frame;
}

void SuperSpriteButton::paintEvent(QPaintEvent *)
{
    DecideHover();
    const QPixmap &picture = Appearance::IsDark() && !mDarkSprite.isNull() ? mDarkSprite : mSprite;
    QPainter g(this);
    const qreal ratio = picture.devicePixelRatio();
    const QRectF source(0, Frame() * height() * ratio, width() * ratio, height() * ratio);
    if (!picture.isNull())
        g.drawPixmap(QRectF(0, 0, width(), height()), picture, source);
    if (!hasFocus())
        return;
    // The outline stands between the bar around the button and the face it
    // encloses (a dark face, lighter than the bar, took it to 2.7:1), over
    // the picture's edge, which it must differ from as well. Read at the
    // middle of each side in the button's own units, the outline's and the
    // one just inside, so that every scale reads the same pixels.
    const QColor bar = palette().color(QPalette::Window);
    QList<QColor> grounds { bar };
    if (!picture.isNull()) {
        const QImage face = picture.copy(source.toRect()).toImage();
        const int w = width(), h = height();
        for (const QPoint inside : { QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2),
                                     QPoint(w / 2, 1), QPoint(w / 2, h - 2), QPoint(1, h / 2), QPoint(w - 2, h / 2) }) {
            // The middle of that unit's square, in the picture's pixels.
            const QPoint at(int((inside.x() + 0.5) * ratio), int((inside.y() + 0.5) * ratio));
            if (!face.rect().contains(at))
                continue;
            // A see-through face shows the bar.
            const QColor pixel = face.pixelColor(at);
            grounds << ColorExtensions::Mix(bar, pixel, pixel.alphaF());
        }
    }
    GraphicsExtensions::DrawFocusOutline(g, rect(), grounds);
}

void SuperSpriteButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SuperSpriteButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    mHighlighted = true;
    update();
    QMenu *menu = BuildMenu ? BuildMenu() : nullptr;
    if (!menu) {
        mTracking = true;
        return;
    }
    PopUp(menu);
}

void SuperSpriteButton::PopUp(QMenu *menu)
{
    mTracking = false;
    connect(menu, &QMenu::triggered, this, &SuperSpriteButton::MenuAction);
    ButtonMenu::PopUnder(this, menu, [this] {
        mHighlighted = false;
        update();
    });
}

void SuperSpriteButton::Press()
{
    if (!isEnabled())
        return;
    if (QMenu *menu = BuildMenu ? BuildMenu() : nullptr) {
        mHighlighted = true;
        update();
        PopUp(menu);
        return;
    }
    emit Action();
}

void SuperSpriteButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!mTracking)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != mHighlighted) {
        mHighlighted = inside;
        update();
    }
}

void SuperSpriteButton::mouseReleaseEvent(QMouseEvent *)
{
    if (!mTracking)
        return;
    mTracking = false;
    if (mHighlighted) {
        emit Action();
        mHighlighted = false;
        update();
    }
}

void SuperSpriteButton::enterEvent(QEnterEvent *)
{
    if (mHasHover) {
        mHovering = true;
        update();
    }
}

void SuperSpriteButton::leaveEvent(QEvent *)
{
    if (mHighlighted && !mTracking) {
        mHighlighted = false;
        update();
    }
    if (mHasHover) {
        mHovering = false;
        update();
    }
}
