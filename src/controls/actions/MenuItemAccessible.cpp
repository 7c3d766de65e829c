#include "controls/actions/MenuItemAccessible.h"

#include "common/text/CaptionText.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/drawing/InertWindows.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace {

// The menu or bar that holds the action: the first that shows it, as Qt's
// own item takes the menu that asked first.
QWidget *Holder(QAction *action)
{
    for (QObject *object : action->associatedObjects())
        if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
            return static_cast<QWidget *>(object);
    return nullptr;
}

// The window a menu stands on: a bar's, or for a pop-up (its own window) the
// window of the widget, menu or bar that opened it.
const QWidget *StandsOn(const QWidget *holder)
{
    while (holder && qobject_cast<const QMenu *>(holder))
        holder = holder->parentWidget();
    return holder ? holder->window() : nullptr;
}

// The open menus that show the item, and those they were opened from, close
// before it runs, as at its click: a Press on the bus left a button's menu
// open, and the next click in the window only closed it.
void CloseOpenMenus(QAction *action)
{
    for (QObject *object : action->associatedObjects()) {
        for (auto *menu = qobject_cast<QMenu *>(object); menu && menu->isVisible();
             menu = qobject_cast<QMenu *>(menu->parentWidget()))
            menu->hide();
    }
}

class ItemInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ItemInterface(QAction *action)
        : mAction(action)
    { }

    QWidget *owner() const { return mAction ? Holder(mAction) : nullptr; }

    bool isValid() const override { return mAction && owner(); }
    QObject *object() const override { return mAction; }
    QWindow *window() const override
    {
        QWidget *holder = owner();
        return holder && holder->window() ? holder->window()->windowHandle() : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && mAction && mAction->menu()
            ? QAccessible::queryAccessibleInterface(mAction->menu())
            : nullptr;
    }
    int childCount() const override { return mAction && mAction->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override
    {
        return mAction && mAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (!mAction)
            return QString();
        if (kind == QAccessible::Name)
            return CaptionText::WithoutMnemonic(mAction->text());
        if (kind == QAccessible::Accelerator) {
            if (!mAction->shortcut().isEmpty())
                return mAction->shortcut().toString();
            const QKeySequence mnemonic = QKeySequence::mnemonic(mAction->text());
            return mnemonic.isEmpty() ? QString() : mnemonic.toString(QKeySequence::NativeText);
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        QWidget *holder = owner();
        QRect area;
        if (auto *bar = qobject_cast<QMenuBar *>(holder))
            area = bar->actionGeometry(mAction);
        else if (auto *menu = qobject_cast<QMenu *>(holder))
            area = menu->actionGeometry(mAction);
        return area.isNull() ? area : area.translated(holder->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QWidget *holder = owner();
        if (!mAction)
            return state;
        if (holder && (!holder->testAttribute(Qt::WA_WState_Visible) || !mAction->isVisible()))
            state.invisible = true;
        if (auto *menu = qobject_cast<QMenu *>(holder); menu && menu->activeAction() == mAction)
            state.focused = true;
        else if (auto *bar = qobject_cast<QMenuBar *>(holder); bar && bar->activeAction() == mAction)
            state.focused = true;
        if (holder && holder->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            state.hotTracked = true;
        state.disabled = mAction->isSeparator() || !mAction->isEnabled();
        state.checked = mAction->isChecked();
        state.checkable = mAction->isCheckable();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!mAction || mAction->isSeparator())
            return {};
        return { mAction->menu() ? showMenuAction() : pressAction() };
    }
    void doAction(const QString &name) override
    {
        if (!mAction || !mAction->isEnabled())
            return;
        QWidget *holder = owner();
        // A shared item of the registry's is judged by the window its command
        // goes to (it is one item for every bar), as Choose judges it, but
        // here, before the trigger would change its check mark.
        const bool shared = !ActionRegistry::CommandName(mAction).isEmpty() && !mAction->menu();
        if (shared ? CommandChain::Refuses() : InertWindows::Inert(StandsOn(holder)))
            return;
        if (name == pressAction()) {
            CloseOpenMenus(mAction);
            mAction->trigger();
        } else if (name == showMenuAction()) {
            if (mAction->menu() && mAction->menu()->isVisible())
                mAction->menu()->hide();
            else if (auto *bar = qobject_cast<QMenuBar *>(holder))
                bar->setActiveAction(mAction);
            else if (auto *menu = qobject_cast<QMenu *>(holder))
                menu->setActiveAction(mAction);
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction() && mAction && !mAction->shortcut().isEmpty())
            return { mAction->shortcut().toString() };
        return {};
    }

private:
    QPointer<QAction> mAction;
};

// Qt's menus and bars ask for each item's interface by its action: the
// program's is given for every action a menu or bar holds.
QAccessibleInterface *Make(const QString &key, QObject *object)
{
    if (key != QLatin1String("QAction"))
        return nullptr;
    auto *action = qobject_cast<QAction *>(object);
    return action && Holder(action) ? new ItemInterface(action) : nullptr;
}

} // namespace

namespace MenuItemAccessible {

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Make);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace MenuItemAccessible
