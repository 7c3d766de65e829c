/*
 * Puts one event filter on the application, where it sees key events before the widgets they are
 * meant for. While a popup is open it accepts the ShortcutOverride of certain keys, which keeps
 * them from setting off a shortcut. A Home or End press on a visible QMenu is turned into a change
 * of its active item.
 */
#include "controls/PopupKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace {

// The first (or last) item of the menu the keys can choose.
QAction *EndItem(const QMenu *menu, bool last)
{
    const QList<QAction *> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // With 5 items and last set, i = 0 reads index 4 and i = 1 index 3, so the search runs
        // inwards from the chosen end.
        QAction *item = items[last ? items.size() - 1 - i : i];
        if (item->isVisible() && item->isEnabled() && !item->isSeparator())
            return item;
    }
    return nullptr;
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The keypad flag is masked out, so the keypad's Enter counts as plain, while
            // Ctrl+Return does not.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            const bool menuEnd = qobject_cast<QMenu *>(QApplication::activePopupWidget())
                && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End);
            if (plain
                && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return
                    || key->key() == Qt::Key_Enter || menuEnd)) {
                // Accepted, it goes on: the list itself acts on some of them here.
                event->accept();
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            auto *menu = qobject_cast<QMenu *>(watched);
            if (menu && menu->isVisible() && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (QAction *item = EndItem(menu, key->key() == Qt::Key_End))
                    menu->setActiveAction(item);
                // Taken even when no item can be chosen, so the menu's own scrolling does not run
                // as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<Filter> gFilter;

} // namespace

void PopupKeys::Install(QObject *owner)
{
    if (gFilter)
        return;
    gFilter = new Filter(owner);
    qApp->installEventFilter(gFilter);
}
