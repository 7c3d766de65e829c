#include "controls/SuperSlider.h"

#include "controls/SliderAccessible.h"

#include <QWheelEvent>

SuperSlider::SuperSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    SliderAccessible::Install();
    // Not the wheel's focus either: that would scroll the page back to it.
    setFocusPolicy(Qt::StrongFocus);
}

void SuperSlider::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
