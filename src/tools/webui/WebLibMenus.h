// Native popup menus that a page describes as JSON: an array of entries with
// "name" ("-" a separator), "submenu", "checked", "enabled", "shortcut",
// "tag", "color" (a swatch) and "icon" (a known picture). A chosen item
// reports its tag as text when that is not empty, otherwise its text.
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QPixmap>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class WebLibBridge;

namespace WebLibMenus {

// The root menu (text "Menu") with the entries as its items, parented to
// parent. Throws for an entry or a "submenu" that is not what it must be.
QMenu *BuildMenuFromJSON(const QJsonValue &description, QWidget *parent);
QString ResultText(const QAction *action);
// Pops menu up at the mouse (x and y both -1) or at the screen point, and
// waits; the chosen item, or none when the menu was dismissed.
QAction *Popup(QMenu *menu, qint64 x, qint64 y);
// Builds, pops up and answers: "handleContextMenuSelection" with the result
// text (also returned) or "handleContextMenuCancelled". A menu that cannot be
// built or shown is logged and answers nothing.
QString DisplayPopupMenu(WebLibBridge &bridge, qint64 x, qint64 y, const QJsonValue &description);

// The colour's diamond swatch, 16 × 16 points at that pixel ratio.
QPixmap Swatch(const QString &color, qreal devicePixelRatio);
// The known picture for an "icon" value ("Menu_Input", "flash_3" ...), or
// the empty text.
QString KnownIcon(const QString &name);

} // namespace WebLibMenus
