// Edge placement of a container; unlike the widget form, a negative right or
// bottom is an edge like any other.
#pragma once

#include <QtGlobal>

class QWidget;

namespace ContainerControlExtensions {

void SetPosition(QWidget *k, int left, int top, int right, int bottom, qint64 locks = -1);

} // namespace ContainerControlExtensions
