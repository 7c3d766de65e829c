#include "controls/ContextMenuKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        // Seen once, at the control with the keys; a popup's own keys stay its own.
        QWidget *focus = QApplication::focusWidget();
        if (!focus || watched != focus || QApplication::activePopupWidget() || !focus->isEnabled())
            return false;
        const Qt::ContextMenuPolicy policy = focus->contextMenuPolicy();
        if (policy == Qt::NoContextMenu || policy == Qt::PreventContextMenu)
            return false;
        // Where Qt places the Menu key's menu: at the control's cursor (a
        // list's current row).
        const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), key->modifiers());
        QCoreApplication::sendEvent(focus, &menu);
        return true;
    }
};

QPointer<Filter> gFilter;

} // namespace

void ContextMenuKeys::Install()
{
    if (gFilter || !qApp)
        return;
    gFilter = new Filter(qApp);
    qApp->installEventFilter(gFilter);
}
