// A row of controls that stacks them when it is squeezed too narrow for them
// side by side: on a small screen (800 x 600 at twice the scale) a window is
// given less than its least size, and a row below its texts' widths drew its
// controls over one another. Its layout, row(), lays out left to right while
// its width holds every control's least width, else top to bottom, each
// control whole. It asks for the width side by side whatever its direction,
// so a window with room keeps it a row.
#pragma once

#include <QWidget>

class QBoxLayout;

class FittingRow : public QWidget
{
public:
    explicit FittingRow(QWidget *parent = nullptr);

    QBoxLayout *row() const { return mRow; }
    bool isStacked() const;
    // The width its shown controls need side by side, margins and spacing included.
    int acrossWidth() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Lays out as it will at this width, for a window sized before it is shown
    // (a hidden row hears of its size only when it shows).
    void FitTo(int width);
    // Asks for no more than its widest control as its least width (a row in
    // a pane that would scroll sideways to keep its least width: it stacks
    // there instead); it still asks for the width side by side as its size.
    void setLeastWidthStacked(bool stacked);
    // The gap between the controls while stacked (the row's own spacing
    // unless set): a gap that parts columns side by side is too wide down.
    void setStackedSpacing(int spacing);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *mRow = nullptr;
    bool mLeastWidthStacked = false;
    int mStackedSpacing = -1;
    // The row's spacing side by side, kept while the stacked one stands.
    int mAcrossSpacing = -1;
};
