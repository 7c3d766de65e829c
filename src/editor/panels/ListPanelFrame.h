// The frame of a list panel: a title row (icon, bold title, and something at
// its right end), the list filling the panel, and under it a bar of 26 x 21
// sprite buttons followed by the list's caption.
#pragma once

#include <QList>
#include <QString>

class EditorPanelScrollContainer;
class QGridLayout;
class QHBoxLayout;
class QWidget;
class SuperListBox;
class SuperPushButton;
class SuperSpriteButton;

namespace ListPanelFrame {

// A bar button drawn from picture, and from picture + "_Dark" in the dark appearance.
// It shows no text, so spokenName names it for assistive readers. It is a Tab
// stop (not a click's focus), pressed by Space, Return or Enter.
SuperSpriteButton *Button(const QString &picture, const QString &name, QWidget *parent,
                          const QString &spokenName = QString());
// Tab runs from the list through its bar's buttons in the bar's order, left
// to right, whatever order they were made in.
void ChainAfter(QWidget *list, const QList<QWidget *> &buttons);
// Tab from the last Tab stop inside form (in the window's order) goes on to
// the buttons, Revert and Apply: controls made or embedded after the page was
// built end the window's chain, past the page's own buttons. A disabled or
// hidden one is passed over, as Tab does.
void ChainAfterForm(QWidget *form, const QList<QWidget *> &buttons);
// The title row of an editor panel: icon, title, a stretch, then atEnd in order.
QHBoxLayout *TitleRow(QWidget *icon, QWidget *title, const QList<QWidget *> &atEnd = {});
// Revert and Apply at the right end of a form's bottom row.
QHBoxLayout *ApplyRevertRow(QWidget *revert, QWidget *apply);
// Lays the panel's controls out; titleEnd may be none.
QGridLayout *Lay(QWidget *panel, QWidget *icon, QWidget *title, QWidget *titleEnd, QWidget *list,
                 const QList<QWidget *> &buttons, QWidget *caption);

// The frame of a settings section that hosts pages: the title row, the page
// list (160 wide, one column of 20-high rows, no header) beside the page host
// (no border, a scroll bar only while the page does not fit), and Revert and
// Apply below them, both disabled, Apply the default button. Tab runs from
// the list through the shown page to Revert and Apply.
QGridLayout *SectionShell(QWidget *panel, QWidget *icon, QWidget *title, SuperListBox *list,
                          EditorPanelScrollContainer *host, SuperPushButton *revert, SuperPushButton *apply);

} // namespace ListPanelFrame
