#include "controls/containers/LeastSizeScrollArea.h"

LeastSizeScrollArea::LeastSizeScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // A click on a control that takes no focus hands it to the nearest parent that does.
    setFocusPolicy(Qt::NoFocus);
}

QSize LeastSizeScrollArea::minimumSizeHint() const
{
    const QWidget *content = widget();
    return content ? content->minimumSizeHint().expandedTo(content->minimumSize()) : QScrollArea::minimumSizeHint();
}

QSize LeastSizeScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    return content ? content->sizeHint().expandedTo(minimumSizeHint()) : QScrollArea::sizeHint();
}
