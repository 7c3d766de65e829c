// What the node panes build alike: the small and bold label fonts and the
// placards that hold their bands.
#pragma once

#include "controls/drawing/DesktopUIExtensions.h"

#include <QString>

class QBoxLayout;
class QFont;
class QLabel;
class QWidget;
class RoundedPlacard;

namespace NodePaneParts {

// The application font at 10 points.
QFont SmallFont();
using DesktopUIExtensions::BoldLabel;
// An untinted placard of the pane's width, its contents inset as the panes draw them.
RoundedPlacard *Placard(const QString &accessibleName, QWidget *parent);

} // namespace NodePaneParts
