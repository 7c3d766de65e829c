// Placement and state of top-level windows: their content areas in screen coordinates.
#pragma once

class QWidget;

namespace WindowExtensions {

int Right(const QWidget *w);
int Bottom(const QWidget *w);
// Centred across the parent and a third of the way down it.
void CenterOnParentWindow(QWidget *w, const QWidget *parent);
// Stays above normal windows (Qt::WindowStaysOnTopHint); a shown window is shown again.
void IsInFloatingLayer(QWidget *w, bool floating);
// setUpdatesEnabled: callers pass false before a batch of changes and true after.
void AllowRedraw(QWidget *w, bool allow);

} // namespace WindowExtensions
