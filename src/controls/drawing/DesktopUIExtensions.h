// Edge-coordinate placement of widgets that live outside layouts (overlays,
// help regions, popover contents). In forms a layout places the widgets and
// these are not used. Coordinates are the parent's (a window's are the screen's).
//
// Locks: bit 0 left, 1 top, 2 right, 3 bottom; a negative value leaves the
// widget's locks alone. A widget locked left and right stretches with its
// parent, one locked right only moves with the parent's right edge (the same
// for top and bottom); locks act when the parent is resized. Also the bold
// caption label that forms share.
#pragma once

#include <QString>
#include <QtGlobal>

class QLabel;

class QWidget;

namespace DesktopUIExtensions {

// A label in the bold application font.
QLabel *BoldLabel(const QString &text, QWidget *parent);

int Right(const QWidget *c);
int Bottom(const QWidget *c);
int CenterX(const QWidget *c);

// A negative right or bottom is a width or height (−right, −bottom).
void SetPosition(QWidget *c, int left, int top, int right, int bottom, qint64 locks = -1);
void SetRightBottom(QWidget *c, int right, int bottom, qint64 locks = -1);
// Moves the left edge and keeps the right one; x is an offset when relative.
// Returns the shift.
int SetLeft(QWidget *c, int x, bool relative);
void StretchRight(QWidget *c, int x);
void StretchBottom(QWidget *c, int y);
// Neighbours overlap by one pixel.
void CascadeBottomLeftOf(QWidget *c, const QWidget *other, qint64 locks = -1);
void CascadeRightOf(QWidget *c, const QWidget *other, qint64 locks = -1);
void CascadeTopLeftOf(QWidget *c, const QWidget *container, qint64 locks = -1);
// Fills w (a window or a container, in the same coordinates as c) less the margins.
void PlaceOnto(QWidget *c, const QWidget *w, int left, int top, int right, int bottom);
// Grows c by d and moves every sibling whose top is at or below c's top by d.
void AccordianControl(QWidget *c, int d);

void SetLocks(QWidget *c, qint64 locks);
qint64 Locks(const QWidget *c);

} // namespace DesktopUIExtensions
