// The rows of the two menu bars: the application's bar and the show editor
// windows' bar. Each row is one item as the bar builders create it; the bars
// share one QAction per name and index (ActionRegistry).
#pragma once

#include <QList>
#include <QString>

namespace MenuTables {

enum class ItemKind { Plain, Separator, Submenu, ApplicationMenu, Preferences, Quit };

struct Item
{
    QString name;
    QString caption;   // "-" for a separator; "&" marks the access letter
    QString shortcut;  // "Cmd+Shift+I", "Backspace", or empty
    int index = -1;    // -1: none
    bool autoEnabled = true;
    ItemKind kind = ItemKind::Plain;
    QString icon;      // picture name, or empty
    QList<Item> children; // the entries of a submenu
};

struct Menu
{
    QString name;
    QString caption;
    int index = -1;
    QList<Item> items;
};

// File, Edit, View, Device, Help.
const QList<Menu> &MainMenuBar();
// File, Edit, View, Morvantis, Help.
const QList<Menu> &MorvantisMenuBar();

} // namespace MenuTables
