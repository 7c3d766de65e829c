// Routes a chosen menu item to the first target that handles its name:
// the focus widget, its ancestors (the window among them), then the
// application. Text fields and browsers handle the Edit items themselves.
// Enabling runs when a menu is about to show, on focus and window changes and
// when StateChanged is called.
#pragma once

#include <QString>

class CommandTarget;
class QMenu;
class QObject;
class QWidget;

namespace CommandChain {

void SetApplicationTarget(CommandTarget *target);
CommandTarget *ApplicationTarget();

// The target that would get the command now; none when nobody handles it.
bool Dispatch(const QString &name, int index);
// A menu item chosen (by the mouse, the keys or a reader's Press on the bus):
// as Dispatch, but refused, with nothing run, while a window of the chain is
// under its question or has closed (InertWindows). The mouse and keys are
// held from such a window by its modality; the bus presses every bar's items,
// open or not, and reaches the window that has the keys.
bool Choose(const QString &name, int index);
// Whether Choose refuses now, asked before an item is triggered where its
// check mark would change first (a reader's Press on a checkable item).
bool Refuses();
bool IsHandled(const QString &name);

// Disables every item, enables the auto-enabled ones in reach, then lets the
// application, the front window and the focused control adjust.
void UpdateEnabling();
// A menu of a window's bar is about to show: enabling runs for that window,
// which its items also reach while no window is active.
void MenuAboutToShow(QMenu *menu);
// Something that enabling depends on changed: enabling runs on the next turn.
void StateChanged();

// Connects the application's focus and window signals once.
void Install();

} // namespace CommandChain
