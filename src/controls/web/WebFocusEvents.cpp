#include "controls/web/WebFocusEvents.h"

#include <QAccessible>
#include <QWebEngineView>

namespace {

QAccessible::UpdateHandler gBefore = nullptr;
// What the last focus event passed on named.
QAccessible::Id gLastFocus = 0;

// The focus event of one of the engine's objects, made as the engine makes
// its own (the object and its identifier), without Qt's inline constructor
// that asks the object through a type check the engine's objects fail.
class EngineFocusEvent : public QAccessibleEvent
{
public:
    EngineFocusEvent(QObject *object, QAccessible::Id id)
        : QAccessibleEvent(object, QAccessible::Focus)
    {
        m_uniqueId = id;
    }
};

void Forward(QAccessibleEvent *event)
{
    if (gBefore) {
        gBefore(event);
        return;
    }
    // The platform hears an event only while no handler stands before it.
    const QAccessible::UpdateHandler standing = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(standing);
}

// The control a page's document holds the focus in, or null: the engine
// follows its own tree's focus down from the document. Its objects carry no
// type information that the sanitizer's type check could follow.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface *FocusedControl(QAccessibleInterface *face)
{
    if (!face || face->role() != QAccessible::WebDocument)
        return nullptr;
    QAccessibleInterface *view = face->parent();
    if (!view || !qobject_cast<QWebEngineView *>(view->object()))
        return nullptr;
    QAccessibleInterface *focused = nullptr;
    for (QAccessibleInterface *next = face->focusChild(); next && next != focused && next != face;
         next = next->focusChild())
        focused = next;
    return focused;
}

} // namespace

namespace WebFocusEvents {

void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    gBefore = QAccessible::installUpdateHandler(&Pass);
}

// When a view takes the keyboard, the engine tells of the page's focused
// control first and of the page's document after it: a screen reader would
// name the document while a control holds the keys.
__attribute__((no_sanitize("vptr"))) void Pass(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus) {
        Forward(event);
        return;
    }
    QAccessibleInterface *face = event->accessibleInterface();
    if (QAccessibleInterface *control = FocusedControl(face)) {
        // The control was told of just before: it is told once.
        const QAccessible::Id id = QAccessible::uniqueId(control);
        if (id == gLastFocus)
            return;
        gLastFocus = id;
        EngineFocusEvent focus(control->object(), id);
        Forward(&focus);
        return;
    }
    gLastFocus = face ? QAccessible::uniqueId(face) : 0;
    Forward(event);
}

} // namespace WebFocusEvents
