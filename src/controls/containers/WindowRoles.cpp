#include "controls/containers/WindowRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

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

} // namespace

namespace WindowRoles {

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace WindowRoles
