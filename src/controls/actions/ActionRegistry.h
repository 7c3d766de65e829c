// The one set of menu actions: every item of the two menu bars is one shared
// QAction per name and index, built once; each window's own QMenuBar holds
// these same actions, so a command and its enabled state are the same under
// either bar. "Cmd" is Ctrl and "Option" Alt here.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ActionRegistry {

// The shared action of the item; none for a name that no bar has.
QAction *Action(const QString &name, int index = -1);
// Every shared action (separators excluded), in table order.
QList<QAction *> AllActions();
bool IsAutoEnabled(const QAction *action);
QString CommandName(const QAction *action);
int CommandIndex(const QAction *action);

// A new menu bar for one window, filled with the shared actions.
QMenuBar *BuildMainMenuBar(QWidget *parent = nullptr);
QMenuBar *BuildMorvantisMenuBar(QWidget *parent = nullptr);

// The bar's lookup: the item of that name (and index) anywhere in the bar.
QAction *FindItem(QMenuBar *bar, const QString &name, int index = -1);
// The bar's child lookup: a top-level menu by its name or its caption.
QMenu *ChildMenu(QMenuBar *bar, const QString &key);

// "Cmd+Shift+I" as a key sequence.
QKeySequence ShortcutFromText(const QString &text);

} // namespace ActionRegistry
