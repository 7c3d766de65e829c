// While a popup (an open menu list) has the keys, Escape, Return and Enter
// are its own: a scoped shortcut of the window behind it (an inspector's
// Apply and Cancel) would take them first, closing the list and dropping or
// sending the edit. Home and End go to an open menu's first and last item, as
// on every desktop: Qt's menu only scrolls with them, so End, Return chose
// the first item of a short menu and left it open, and the next click only
// closed it.
#pragma once

class QObject;

namespace PopupKeys {

// Installed once for the whole program; `owner` is any object that lives as
// long as the shortcuts it guards. Further calls add nothing.
void Install(QObject *owner);

} // namespace PopupKeys
