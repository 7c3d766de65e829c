#include "controls/PopupPresses.h"

#include "controls/drawing/InertWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// Kept on the menu, so it goes with it.
class Opener : public QObject
{
public:
    Opener(QMenu *menu, QWidget *widget)
        : QObject(menu)
        , widget(widget)
    { }
    QPointer<QWidget> widget;
};

// What opened an open menu: the widget it was given, the button that holds
// it, or the bar it drops from.
QList<QWidget *> Openers(QMenu *menu)
{
    QList<QWidget *> openers;
    for (QObject *child : menu->children())
        if (const auto *opener = dynamic_cast<Opener *>(child); opener && opener->widget)
            openers << opener->widget;
    if (auto *button = qobject_cast<QAbstractButton *>(menu->parentWidget()))
        openers << button;
    for (QObject *holder : menu->menuAction()->associatedObjects())
        if (auto *bar = qobject_cast<QMenuBar *>(holder))
            openers << bar;
    return openers;
}

bool FallsOnAnOpener(const QWidget *under)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(window);
        if (!menu || !menu->isVisible())
            continue;
        for (const QWidget *opener : Openers(menu))
            if (opener == under || opener->isAncestorOf(under))
                return true;
    }
    return false;
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Every object's events pass here, the web engine's too, whose classes
    // carry no type information for the sanitizer's check.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(watched, event);
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || menu != QApplication::activePopupWidget())
            return QObject::eventFilter(watched, event);
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->globalPosition().toPoint();
        QWidget *under = QApplication::widgetAt(at);
        // On a menu the press is the menus' own; on what opened them it
        // only closes them.
        if (!under || under->window()->windowType() == Qt::Popup || FallsOnAnOpener(under))
            return QObject::eventFilter(watched, event);
        // Qt's own replay, where a platform has one, gives way to this one.
        menu->setAttribute(Qt::WA_NoMouseReplay);
        const QPointer<QWidget> target(under);
        const QPointer<const QPointingDevice> device(press->pointingDevice());
        const Qt::MouseButton button = press->button();
        const Qt::MouseButtons buttons = press->buttons();
        const Qt::KeyboardModifiers modifiers = press->modifiers();
        const quint64 timestamp = press->timestamp();
        // After the press has closed the menus (and a menu's own event loop
        // has ended), as a press of its own.
        QTimer::singleShot(0, this, [=] {
            if (!target || QApplication::activePopupWidget() || InertWindows::Inert(target))
                return;
            QWindow *window = target->window()->windowHandle();
            if (!window)
                return;
            // Made now, not when posted: a mouse event shares its device's
            // point, which every later event moves.
            const QPointF local = window->mapFromGlobal(QPointF(at));
            QMouseEvent replay(QEvent::MouseButtonPress, local, local, QPointF(at), button, buttons, modifiers,
                               device ? device.data() : QPointingDevice::primaryPointingDevice());
            replay.setTimestamp(timestamp);
            QCoreApplication::sendEvent(window, &replay);
        });
        return QObject::eventFilter(watched, event);
    }
};

QPointer<Filter> gFilter;

} // namespace

namespace PopupPresses {

void Install(QObject *owner)
{
    if (gFilter)
        return;
    gFilter = new Filter(owner);
    qApp->installEventFilter(gFilter);
}

void OpenedBy(QMenu *menu, QWidget *opener)
{
    // A menu kept for many buttons (a rule row's Add) is opened by the last.
    for (QObject *child : menu->children())
        if (auto *kept = dynamic_cast<Opener *>(child)) {
            kept->widget = opener;
            return;
        }
    new Opener(menu, opener);
}

} // namespace PopupPresses
