#include "controls/containers/FocusScrollArea.h"

#include "controls/containers/ScrollContainer.h"

#include <QApplication>
#include <QScrollBar>

FocusScrollArea::FocusScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The innermost area around the control walks out through the others.
        if (!now || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        for (QWidget *up = now->parentWidget(); up; up = up->parentWidget()) {
            if (auto *area = qobject_cast<FocusScrollArea *>(up)) {
                if (area == this)
                    ShowInEveryView(now);
                return;
            }
        }
    });
}

FocusScrollArea::~FocusScrollArea()
{
    // The controls going with it move the focus while it is no longer an area.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void FocusScrollArea::ShowInEveryView(QWidget *control)
{
    for (QWidget *up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<FocusScrollArea *>(up))
            area->ScrollToShow(control);
        else if (auto *container = qobject_cast<ScrollContainer *>(up))
            container->ScrollToShow(control);
    }
}

void FocusScrollArea::ScrollToShow(QWidget *control)
{
    QWidget *view = viewport();
    if (!control || !widget() || !widget()->isAncestorOf(control))
        return;
    // What the views inside this one show of the control.
    QRect place(control->mapTo(view, QPoint(0, 0)), control->size());
    for (QWidget *up = control->parentWidget(); up && up != widget(); up = up->parentWidget())
        place &= QRect(up->mapTo(view, QPoint(0, 0)), up->size());
    if (place.isEmpty())
        return;
    // A bar's range holds the value: no scrolling past the content's ends.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                    + ScrollContainer::ShiftToShow(place.x(), place.width(), view->width()));
    verticalScrollBar()->setValue(verticalScrollBar()->value()
                                  + ScrollContainer::ShiftToShow(place.y(), place.height(), view->height()));
}

bool FocusScrollArea::focusNextPrevChild(bool next)
{
    // The focus change has shown the control already; Qt's scroll area would
    // centre a larger one over it and follow a field's cursor instead.
    return QWidget::focusNextPrevChild(next);
}
