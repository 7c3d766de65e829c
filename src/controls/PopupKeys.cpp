#include "controls/PopupKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain
                && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return
                    || key->key() == Qt::Key_Enter)) {
                // Accepted, it goes on: the list itself acts on some of them here.
                event->accept();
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
