// Shift+F10 opens the context menu of the control that has the keys, as the
// Menu key does: a keyboard without a Menu key reaches every context menu
// (the device list's, the shows', the editors' lists').
#pragma once

namespace ContextMenuKeys {

// One application filter for the whole program; further calls add nothing.
void Install();

} // namespace ContextMenuKeys
