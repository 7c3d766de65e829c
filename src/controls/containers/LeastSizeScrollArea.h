// A scroll area that asks for its content's least size, so that a window
// with room keeps that size as its own least. A window capped below it (by
// WindowFit, on a screen smaller than the window's least size: 800 x 600 at
// twice the scale) scrolls its content, each part at its least width, where
// the parts were squeezed below it and drawn over one another. It takes no
// focus; Tab scrolls the focused control into view.
#pragma once

#include <QScrollArea>

class LeastSizeScrollArea : public QScrollArea
{
public:
    explicit LeastSizeScrollArea(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};
