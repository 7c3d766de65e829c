#include "controls/containers/WindowRoles.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Qt asks the factories with each class name of an object in turn, from its
// own up; one of Qt's classes (a label, a text view, a menu made a window)
// is claimed by Qt's own factory on the way, so only a plain QWidget is left
// when the name is "QWidget". The object may be of a class built without
// type information (the web engine's), which the sanitizer's type check
// cannot follow through a member call, so that check is off here.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface *WindowInterface(const QString &key, QObject *object)
{
    if (key != QLatin1String("QWidget"))
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Tool:
    case Qt::SplashScreen: return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog:
    case Qt::Sheet: return new QAccessibleWidget(widget, QAccessible::Dialog);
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

} // namespace

namespace WindowRoles {

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        QAccessible::installFactory(ProgramInterfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace WindowRoles
