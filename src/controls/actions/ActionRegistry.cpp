/*
 * Turns the menu tables into QActions and menu bars. BuildAll walks both tables once and has
 * Shared make one action per name and index; Build then makes a bar for a window, with menus and
 * separators of its own around those shared actions. Triggering an action goes to CommandChain,
 * which also sets the enabled states. Names and indices travel on the actions as dynamic
 * properties, and the lookups here read them back.
 */
#include "controls/actions/ActionRegistry.h"

#include "controls/actions/CommandChain.h"
#include "controls/actions/MenuItemAccessible.h"
#include "controls/actions/MenuTables.h"
#include "controls/drawing/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace ActionRegistry {

namespace {

// Dynamic properties that tie an action to its table entry. Search, CommandName, CommandIndex and
// IsAutoEnabled depend on them, so anything put into a bar needs at least its name set.
const char kName[] = "commandName";
const char kIndex[] = "commandIndex";
const char kAuto[] = "autoEnabled";

// Lower-casing makes lookups ignore case: "FileOpen" with index 2 becomes "fileopen#2".
QString Key(const QString &name, int index)
{
    return name.toLower() + QLatin1Char('#') + QString::number(index);
}

struct Registry
{
    QHash<QString, QAction *> byKey;
    QList<QAction *> ordered;
    // Parent of the shared actions, so that closing a window or deleting a menu that shows them
    // does not delete them.
    QObject owner;
};

Registry &TheRegistry()
{
    static Registry *registry = new Registry; // lives as long as the program's actions
    return *registry;
}

QAction *Shared(const MenuTables::Item &item)
{
    Registry &registry = TheRegistry();
    const QString key = Key(item.name, item.index);
    // An entry met again under the same name and index gets the existing action, so the caption,
    // shortcut and icon of the first one met stand in both bars.
    if (QAction *existing = registry.byKey.value(key))
        return existing;
    auto *action = new QAction(item.caption, &registry.owner);
    action->setObjectName(item.name);
    action->setProperty(kName, item.name);
    action->setProperty(kIndex, item.index);
    action->setProperty(kAuto, item.autoEnabled);
    action->setShortcut(ShortcutFromText(item.shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
    // Disabled until CommandChain's next update finds a handler for the command.
    action->setEnabled(false);
    switch (item.kind) {
    case MenuTables::ItemKind::Quit:
        action->setMenuRole(QAction::QuitRole);
        break;
    case MenuTables::ItemKind::Preferences:
        action->setMenuRole(QAction::PreferencesRole);
        break;
    case MenuTables::ItemKind::ApplicationMenu:
        action->setMenuRole(QAction::ApplicationSpecificRole);
        break;
    default:
        // Without an explicit role, Qt on macOS may guess one from the caption and move the item
        // into the application menu.
        action->setMenuRole(QAction::NoRole);
        break;
    }
    if (!item.icon.isEmpty())
        Pictures::SetIcon(action, item.icon);
    // Copied because the handler outlives this call, while item is only a reference into the
    // caller's table.
    const QString name = item.name;
    const int index = item.index;
    // Menu clicks and shortcuts both arrive here. Choose asks whether the window takes actions
    // before it dispatches, which a direct call to Dispatch would skip.
    QObject::connect(action, &QAction::triggered, action,
                     [name, index] { CommandChain::Choose(name, index); });
    registry.byKey.insert(key, action);
    registry.ordered.append(action);
    return action;
}

void Fill(QMenu *menu, const QList<MenuTables::Item> &items)
{
    for (const MenuTables::Item &item : items) {
        if (item.kind == MenuTables::ItemKind::Separator) {
            // Separators and submenus are made afresh for each menu; only real commands are
            // shared.
            QAction *separator = menu->addSeparator();
            separator->setObjectName(item.name);
            separator->setProperty(kName, item.name);
            separator->setProperty(kIndex, item.index);
        } else if (item.kind == MenuTables::ItemKind::Submenu) {
            QMenu *submenu = menu->addMenu(item.caption);
            submenu->setObjectName(item.name);
            submenu->menuAction()->setObjectName(item.name);
            submenu->menuAction()->setProperty(kName, item.name);
            // A submenu reports its own opening, so enabling is brought up to date for it as well
            // as for the top-level menu.
            QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu] { CommandChain::MenuAboutToShow(submenu); });
            Fill(submenu, item.children);
        } else {
            menu->addAction(Shared(item));
        }
    }
}

QMenuBar *Build(const QList<MenuTables::Menu> &menus, QWidget *parent)
{
    CommandChain::Install();
    MenuItemAccessible::Install();
    auto *bar = new QMenuBar(parent);
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    for (const MenuTables::Menu &table : menus) {
        QMenu *menu = bar->addMenu(table.caption);
        menu->setObjectName(table.name);
        menu->menuAction()->setObjectName(table.name);
        menu->menuAction()->setProperty(kName, table.name);
        menu->menuAction()->setProperty(kIndex, table.index);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { CommandChain::MenuAboutToShow(menu); });
        Fill(menu, table.items);
    }
    // Queues one update for the next turn of the event loop, by which time the caller can have
    // placed the bar in its window.
    CommandChain::StateChanged();
    return bar;
}

void BuildAll()
{
    // Both bars' actions exist from the first request on, so lookups by name
    // work before any window has a bar.
    static bool built = false;
    if (built)
        return;
    built = true;
    CommandChain::Install();
    // A std::function rather than a plain lambda, since the walk must call itself by name for
    // nested submenus.
    std::function<void(const QList<MenuTables::Item> &)> walk = [&walk](const QList<MenuTables::Item> &items) {
        for (const MenuTables::Item &item : items) {
            if (item.kind == MenuTables::ItemKind::Submenu)
                walk(item.children);
            else if (item.kind != MenuTables::ItemKind::Separator)
                Shared(item);
        }
    };
    // The order of these two walks fixes the order of AllActions, and decides which table's entry
    // wins where both name the same command.
    for (const MenuTables::Menu &menu : MenuTables::MainMenuBar())
        walk(menu.items);
    for (const MenuTables::Menu &menu : MenuTables::MorvantisMenuBar())
        walk(menu.items);
}

QAction *Search(const QList<QAction *> &actions, const QString &name, int index)
{
    for (QAction *action : actions) {
        // Children are searched before the menu itself, so an item that shares its submenu's name
        // is found first. A negative index accepts any index.
        if (action->menu()) {
            if (QAction *found = Search(action->menu()->actions(), name, index))
                return found;
        }
        if (action->property(kName).toString().compare(name, Qt::CaseInsensitive) == 0
            && (index < 0 || action->property(kIndex).toInt() == index))
            return action;
    }
    return nullptr;
}

} // namespace

QAction *Action(const QString &name, int index)
{
    BuildAll();
    // Here -1 is an index like any other and must equal the entry's own; only FindItem takes it to
    // mean any.
    return TheRegistry().byKey.value(Key(name, index));
}

QList<QAction *> AllActions()
{
    BuildAll();
    return TheRegistry().ordered;
}

bool IsAutoEnabled(const QAction *action)
{
    return action && action->property(kAuto).toBool();
}

QString CommandName(const QAction *action)
{
    return action ? action->property(kName).toString() : QString();
}

int CommandIndex(const QAction *action)
{
    // A missing property would read as 0 through toInt, the same as a real index 0, so its
    // presence is tested first.
    return action && action->property(kIndex).isValid() ? action->property(kIndex).toInt() : -1;
}

QMenuBar *BuildMainMenuBar(QWidget *parent)
{
    // Both tables are walked before either bar is filled, so the order of the actions does not
    // depend on which bar is asked for first.
    BuildAll();
    return Build(MenuTables::MainMenuBar(), parent);
}

QMenuBar *BuildMorvantisMenuBar(QWidget *parent)
{
    BuildAll();
    return Build(MenuTables::MorvantisMenuBar(), parent);
}

QAction *FindItem(QMenuBar *bar, const QString &name, int index)
{
    return bar ? Search(bar->actions(), name, index) : nullptr;
}

QMenu *ChildMenu(QMenuBar *bar, const QString &key)
{
    if (!bar)
        return nullptr;
    for (QAction *action : bar->actions()) {
        QString caption = action->text();
        // The mnemonic mark is dropped for the comparison: "&File" answers to "file". Only
        // top-level menus are looked at.
        caption.remove(QLatin1Char('&'));
        if (action->menu()
            && (action->objectName().compare(key, Qt::CaseInsensitive) == 0
                || caption.compare(key, Qt::CaseInsensitive) == 0))
            return action->menu();
    }
    return nullptr;
}

QKeySequence ShortcutFromText(const QString &text)
{
    if (text.isEmpty())
        return QKeySequence();
    // "Cmd+Shift+I" splits into the words Cmd and Shift and the key I, and comes out as
    // Ctrl+Shift+I. Modifier words are matched exactly, and an unknown one is ignored.
    QStringList parts = text.split(QLatin1Char('+'));
    // "Cmd+," and the like: a trailing empty part is the key "+" itself only
    // when the text ends in "++"; the tables have no such key.
    QString key = parts.takeLast();
    QKeyCombination combination;
    Qt::KeyboardModifiers modifiers;
    for (const QString &word : parts) {
        if (word == QLatin1String("Cmd"))
            modifiers |= Qt::ControlModifier;
        else if (word == QLatin1String("Option"))
            modifiers |= Qt::AltModifier;
        else if (word == QLatin1String("Shift"))
            modifiers |= Qt::ShiftModifier;
    }
    if (key == QLatin1String("Backspace"))
        return QKeySequence(QKeyCombination(modifiers, Qt::Key_Backspace));
    // The key name is parsed alone just to get its key code; the modifiers gathered above are then
    // joined to it.
    const QKeySequence plain(key);
    if (plain.isEmpty())
        return QKeySequence();
    return QKeySequence(QKeyCombination(modifiers, plain[0].key()));
}

} // namespace ActionRegistry
