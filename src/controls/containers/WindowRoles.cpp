#include "controls/containers/WindowRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Only windows whose nearest Qt class is QWidget itself: a label, a text view
// or a menu made a window keeps the interface Qt gives it.
bool IsPlainWidget(const QObject *object)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const char *name = meta->className();
        if (name[0] == 'Q' && (name[1] < 'a' || name[1] > 'z'))
            return meta == &QWidget::staticMetaObject;
    }
    return false;
}

QAccessibleInterface *WindowInterface(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (!widget->isWindow() || !IsPlainWidget(widget))
        return nullptr;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Tool:
    case Qt::SplashScreen:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog:
    case Qt::Sheet:
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    default:
        return nullptr;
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
