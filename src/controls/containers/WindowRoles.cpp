#include "controls/containers/WindowRoles.h"

#include "common/text/CaptionText.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace {

// A menu no bar or menu holds: a button's, a context menu, a popup's. A held
// one stands in the tree under its item, as Qt puts it.
bool StandsAlone(const QMenu *menu)
{
    for (QObject *holder : menu->menuAction()->associatedObjects())
        if (qobject_cast<QMenu *>(holder) || qobject_cast<QMenuBar *>(holder))
            return false;
    return true;
}

// The window that opened a menu: its owner's, past the menus it came from.
QWidget *StandsOn(QMenu *menu)
{
    QWidget *owner = menu->parentWidget();
    while (qobject_cast<QMenu *>(owner))
        owner = owner->parentWidget();
    return owner ? owner->window() : nullptr;
}

// The open menus that stand alone on window, in the order they opened.
QList<QMenu *> OpenMenus(const QWidget *window)
{
    QList<QMenu *> menus;
    for (QWidget *popup : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(popup);
        if (menu && menu->isVisible() && StandsAlone(menu) && StandsOn(menu) == window)
            menus << menu;
    }
    return menus;
}

// A menu that stands alone, as a reader finds it: under the window that
// opened it, with its items. Qt's own menu takes the application for its
// parent, which does not list pop-ups, so a reader never reached it.
class MenuInterface : public QAccessibleWidget
{
public:
    explicit MenuInterface(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    { }

    QMenu *menu() const { return static_cast<QMenu *>(object()); }

    QAccessibleInterface *parent() const override
    {
        QWidget *window = StandsOn(menu());
        return window ? QAccessible::queryAccessibleInterface(window) : QAccessibleWidget::parent();
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> items = menu()->actions();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *item = child ? qobject_cast<QAction *>(child->object()) : nullptr;
        return item ? int(menu()->actions().indexOf(item)) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && menu()->accessibleName().isEmpty())
            return CaptionText::WithoutMnemonic(menu()->title());
        return QAccessibleWidget::text(kind);
    }
};

// A window with the menus it opened after its own children.
class WindowWithMenus : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return QAccessibleWidget::childCount() + int(OpenMenus(widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const QList<QMenu *> menus = OpenMenus(widget());
        return index - own < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - own)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int index = QAccessibleWidget::indexOfChild(child);
        if (index >= 0 || !child)
            return index;
        const int menu = int(OpenMenus(widget()).indexOf(qobject_cast<QMenu *>(child->object())));
        return menu < 0 ? -1 : QAccessibleWidget::childCount() + menu;
    }
};

// Qt's classes are Qt's (their interfaces know them); a class of the
// program's own is asked first, before Qt's main window or dialog under it.
// The web engine's objects are asked too (no type check, as below).
__attribute__((no_sanitize("vptr"))) bool ProgramsOwn(const QString &key, const QObject *object)
{
    const QString name = QLatin1String(object->metaObject()->className());
    const bool qts = name.size() > 1 && name.at(0) == u'Q' && name.at(1).isUpper();
    return key == name && !qts && !name.contains(QLatin1String("::"));
}

// Qt asks the factories with each class name of an object in turn, from its
// own up; one of Qt's classes (a label, a text view, a menu made a window)
// is claimed by Qt's own factory on the way, so only a plain QWidget is left
// when the name is "QWidget". The object may be of a class built without
// type information (the web engine's), which the sanitizer's type check
// cannot follow through a member call, so that check is off here.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface *WindowInterface(const QString &key, QObject *object)
{
    if (key != QLatin1String("QWidget") && !ProgramsOwn(key, object))
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Tool:
    case Qt::SplashScreen: return new WindowWithMenus(widget, QAccessible::Window);
    case Qt::Dialog:
    case Qt::Sheet: return new WindowWithMenus(widget, QAccessible::Dialog);
    default: return nullptr;
    }
}

// The program as assistive tools see it: Qt's own application, whose windows
// leave out those never made on screen. Each web view renders through a
// hidden window of its own ("Offscreen") that a reader would list among the
// program's windows.
class ProgramInterface : public QAccessibleApplication
{
public:
    int childCount() const override { return int(Windows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList windows = Windows();
        return index >= 0 && index < windows.size() ? QAccessible::queryAccessibleInterface(windows.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() ? int(Windows().indexOf(child->object())) : -1;
    }

private:
    // As Qt lists them (no pop-ups, no desktop), each by its root's object.
    static QObjectList Windows()
    {
        QObjectList windows;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop || !window->handle())
                continue;
            if (QAccessibleInterface *root = window->accessibleRoot(); root && root->object())
                windows.append(root->object());
        }
        return windows;
    }
};

QAccessibleInterface *ProgramInterfaceFor(const QString &, QObject *object)
{
    return object && object == QCoreApplication::instance() ? new ProgramInterface : nullptr;
}

// Qt's own factory claims every QMenu first; a menu that stands alone is
// given the program's interface as it is first made ready to show, before
// the show asks for one.
class MenuPolish : public QObject
{
public:
    using QObject::QObject;

protected:
    // Every object's events pass here, the web engine's too, whose classes
    // carry no type information for the sanitizer's check.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && menu->isWindow() && StandsAlone(menu))
                QAccessible::registerAccessibleInterface(new MenuInterface(menu));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace WindowRoles {

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        QAccessible::installFactory(ProgramInterfaceFor);
        qApp->installEventFilter(new MenuPolish(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace WindowRoles
