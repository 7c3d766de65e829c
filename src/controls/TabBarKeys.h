// Choosing a tab by keyboard, the same at every tab bar of the program: the
// bar is a Tab stop whose Left and Right choose a tab, and from anywhere
// inside its panel Ctrl+Tab and Ctrl+PageDown choose the next tab,
// Ctrl+Shift+Tab and Ctrl+PageUp the one before, round past the ends and over
// disabled or hidden tabs, as a QTabWidget's Ctrl+Tab goes.
#pragma once

class QTabBar;
class QTabWidget;
class QWidget;

namespace TabBarKeys {

// The keys of `bar`, heard inside `panel` (the widget holding the bar and its
// pages). Where panels nest, the innermost whose bar can choose takes the key.
void Install(QTabBar *bar, QWidget *panel);
// A tab widget is its own panel.
void Install(QTabWidget *tabs);

// The next (direction 1) or previous (-1) tab the user may choose becomes the
// current one; false when there is none other or the bar is disabled.
bool Step(QTabBar *bar, int direction);

} // namespace TabBarKeys
