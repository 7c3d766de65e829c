// Whether a control's window may act now. A window under its question (one of
// SystemHooks', or a modal window of its own over it, such as a sheet) and a
// window that has closed take no action by any way: the mouse and the keys
// are kept from them by the platform's modality and by their being hidden,
// and every action the program's controls offer assistive tools (a reader's
// or voice control's Press, which calls the control directly) asks here first.
// Nothing is dimmed: the controls only stay as they are.
#pragma once

class QWidget;

namespace InertWindows {

bool Inert(const QWidget *control);

} // namespace InertWindows
