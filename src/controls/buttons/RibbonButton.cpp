/*
 * Paints a pill button and turns mouse, keyboard and accessibility presses into either an action
 * or a popup menu. MenuBuild is asked anew at each press, and its answer picks the path: a menu
 * goes through PopUp and keeps the button highlighted until it hides, while no menu leads to
 * Action. With the mouse, Action waits for the release and depends on the highlight, which follows
 * the pointer during the drag. Keyboard and assistive presses share Press and act at once.
 */
#include "controls/buttons/RibbonButton.h"

#include "controls/buttons/ButtonMenu.h"
#include "controls/PaintedButtonAccessible.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {

// The caption is painted, so readers get it from here, always the current one.
QAccessibleInterface *RibbonInterface(const QString &, QObject *object)
{
    auto *button = qobject_cast<RibbonButton *>(object);
    // Qt offers the factory other objects too; null leaves them to other factories.
    if (!button)
        return nullptr;
    return new PaintedButtonAccessible(button, { [button] { return button->caption(); },
                                                 [button] { return bool(button->MenuBuild); },
                                                 [button] { button->Press(); } });
}

} // namespace

RibbonButton::RibbonButton(QWidget *parent)
    : QWidget(parent)
{
    // The static initialiser registers the factory once, however many buttons are built.
    static const bool installed = [] {
        QAccessible::installFactory(RibbonInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::TabFocus);
}

void RibbonButton::setCaption(const QString &caption)
{
    mCaption = caption;
    update();
}

void RibbonButton::setIcon(const QPixmap &icon)
{
    mIcon = icon;
    update();
}

void RibbonButton::SetHighlighted(bool on)
{
    if (on == mHighlighted)
        return;
    mHighlighted = on;
    update();
}

void RibbonButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    mHighlighted = true;
    update();
    QMenu *menu = MenuBuild ? MenuBuild() : nullptr;
    // Without a menu the press is only armed here; mouseReleaseEvent decides whether it counts.
    if (!menu) {
        mTracking = true;
        return;
    }
    PopUp(menu);
}

void RibbonButton::PopUp(QMenu *menu)
{
    // With tracking off, the release that follows a menu press neither emits Action nor clears the
    // highlight, which stays until the menu hides.
    mTracking = false;
    mMenu = menu;
    connect(menu, &QMenu::triggered, this, &RibbonButton::MenuAction);
    ButtonMenu::PopUnder(this, menu, [this] { SetHighlighted(false); });
}

void RibbonButton::Press()
{
    if (!isEnabled())
        return;
    if (QMenu *menu = MenuBuild ? MenuBuild() : nullptr) {
        SetHighlighted(true);
        PopUp(menu);
        return;
    }
    emit Action();
}

void RibbonButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!mTracking)
        return;
    const QPoint p = event->position().toPoint();
    // Both edges count as inside.
    SetHighlighted(p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height());
}

void RibbonButton::mouseReleaseEvent(QMouseEvent *)
{
    if (!mTracking)
        return;
    mTracking = false;
    // The highlight doubles as the pointer being inside: a release outside emits nothing, and
    // dragging back in arms the click again. It is cleared first, so slots of Action see the
    // button at rest.
    if (mHighlighted) {
        SetHighlighted(false);
        emit Action();
    }
}

void RibbonButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keypad Enter carries KeypadModifier, so that flag is masked out; Ctrl, Shift or Alt sends
    // the key to the base class. Auto-repeat is refused so that a held key presses once.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int w = width(), h = height();
    g.fillRect(0, 0, w, h, QColor(0x22, 0x22, 0x22));
    g.setRenderHint(QPainter::Antialiasing);
    const qreal radius = h / 4.0;
    const QColor face = mHighlighted ? QColor(0x88, 0x88, 0x88) : QColor(0x44, 0x44, 0x44);
    g.setPen(Qt::NoPen);
    g.setBrush(face);
    g.drawRoundedRect(QRectF(0, 0, w, h), radius, radius);
    g.setBrush(Qt::NoBrush);
    g.setPen(mHighlighted ? QColor(0xCC, 0xCC, 0xCC) : QColor(0x88, 0x88, 0x88));
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the frame isn't
    // cut off at the widget's edge.
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    if (!mIcon.isNull()) {
        // Device-independent size keeps high-density icons centred: 32 pixels at ratio 2 count as
        // 16, giving an offset of (60 - 16) / 2 = 22 in a button 60 wide.
        const QSizeF size = mIcon.deviceIndependentSize();
        g.drawPixmap(QPointF((w - size.width()) / 2.0, (h - size.height()) / 2.0), mIcon);
    }
    if (!mCaption.isEmpty()) {
        g.setPen(mHighlighted ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xDD, 0xDD, 0xDD));
        const QFontMetrics metrics(g.font());
        GraphicsExtensions::DrawCenteredString(g, mCaption, w / 2,
                                               int(metrics.ascent() + (h - metrics.height()) / 2.0));
    }
    // The button takes the focus by Tab only, so a click shows no outline.
    // Just inside the pill's grey frame, which stays: the frame doubles, so
    // the focus shows without its colour (in the frame's place it differed
    // by hue alone). It encloses the face and crosses the strip's dark corners.
    if (hasFocus())
        GraphicsExtensions::DrawFocusOutline(g, rect().adjusted(1, 1, -1, -1), { face, QColor(0x22, 0x22, 0x22) });
}
