#include "controls/buttons/SuperSpriteButton.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/ButtonMenu.h"
#include "controls/PaintedButtonAccessible.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/OutlineStyle.h"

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

void SuperSpriteButton::setFramed(bool framed)
{
    mFramed = framed;
    OutlineStyle::SetFramed(this, framed);
    update();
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
    // Disabled too: a bar's buttons share their edges, and a disabled one's
    // dimmed picture edge over its neighbour's read 1.2:1 (its dimmed sign
    // says it is off).
    const bool edged = mFramed;
    if (!hasFocus() && !edged)
        return;
    // The picture's face and edge, read at the middle of each side in the
    // button's own units, on the edge and just inside it, so that every scale
    // reads the same pixels. A see-through face shows the bar.
    const QColor bar = palette().color(QPalette::Window);
    QList<QColor> edge, inside;
    if (!picture.isNull()) {
        const QImage face = picture.copy(source.toRect()).toImage();
        const int w = width(), h = height();
        const auto read = [&](const QPoint at, QList<QColor> &into) {
            // The middle of that unit's square, in the picture's pixels.
            const QPoint pixelAt(int((at.x() + 0.5) * ratio), int((at.y() + 0.5) * ratio));
            if (!face.rect().contains(pixelAt))
                return;
            const QColor pixel = face.pixelColor(pixelAt);
            into << ColorExtensions::Mix(bar, pixel, pixel.alphaF());
        };
        for (const QPoint at : { QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2) })
            read(at, edge);
        for (const QPoint at : { QPoint(w / 2, 1), QPoint(w / 2, h - 2), QPoint(1, h / 2), QPoint(w - 2, h / 2) })
            read(at, inside);
    }
    // A framed button's edge, drawn over the picture's (a light grey that
    // read 1.4-1.9:1 on the bar): at 3:1 against the ground and the face.
    QRect focusBounds = rect();
    if (edged) {
        const QColor line = mEdge.Of(this, inside);
        g.fillRect(QRect(0, 0, width(), 1), line);
        g.fillRect(QRect(0, height() - 1, width(), 1), line);
        g.fillRect(QRect(0, 1, 1, height() - 2), line);
        g.fillRect(QRect(width() - 1, 1, 1, height() - 2), line);
        edge = { line };
        // The focus then stands inside the edge, over the face, where it
        // reads against the button without it by more than its hue.
        focusBounds = rect().adjusted(1, 1, -1, -1);
    }
    if (!hasFocus())
        return;
    // The outline stands between the bar around the button and the face it
    // encloses (a dark face, lighter than the bar, took it to 2.7:1), over
    // the picture's edge, which it must differ from as well.
    QList<QColor> grounds { bar };
    grounds << edge << inside;
    GraphicsExtensions::DrawFocusOutline(g, focusBounds, grounds);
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
