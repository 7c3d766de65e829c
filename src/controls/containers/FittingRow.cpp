/*
 * Lays its controls in a row and turns the row into a column when the width can't hold them side
 * by side. Resizes and layout requests both go through FitTo, which compares the width with
 * acrossWidth. Because stacking may swap the layout's spacing, the row's own spacing is kept in
 * mAcrossSpacing until the row lies across again.
 */
#include "controls/containers/FittingRow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

FittingRow::FittingRow(QWidget *parent)
    : QWidget(parent)
    , mRow(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
}

bool FittingRow::isStacked() const
{
    return mRow->direction() == QBoxLayout::TopToBottom;
}

int FittingRow::acrossWidth() const
{
    int width = 0;
    int shown = 0;
    for (int i = 0; i < mRow->count(); ++i) {
        QLayoutItem *item = mRow->itemAt(i);
        if (item->isEmpty())
            continue;
        width += item->minimumSize().width();
        ++shown;
    }
    const QMargins margins = mRow->contentsMargins();
    // While stacked, the layout may hold the column's spacing; measuring with that would move the
    // width at which the row turns back.
    const int spacing = isStacked() && mAcrossSpacing >= 0 ? mAcrossSpacing : mRow->spacing();
    // Controls of 80, 60 and 40 with spacing 6 and no margins need 180 + 12 = 192, so a width of
    // 191 stacks them.
    return width + std::max(0, shown - 1) * std::max(0, spacing) + margins.left() + margins.right();
}

QSize FittingRow::minimumSizeHint() const
{
    // By default the row's full width is the minimum; with mLeastWidthStacked only the widest
    // control counts, so a parent layout may narrow it until it stacks.
    if (!mLeastWidthStacked)
        return { acrossWidth(), mRow->minimumSize().height() };
    int widest = 0;
    for (int i = 0; i < mRow->count(); ++i)
        if (QLayoutItem *item = mRow->itemAt(i); !item->isEmpty())
            widest = std::max(widest, item->minimumSize().width());
    const QMargins margins = mRow->contentsMargins();
    return { widest + margins.left() + margins.right(), mRow->minimumSize().height() };
}

void FittingRow::setLeastWidthStacked(bool stacked)
{
    mLeastWidthStacked = stacked;
    updateGeometry();
}

void FittingRow::setStackedSpacing(int spacing)
{
    mStackedSpacing = spacing;
    if (isStacked() && spacing >= 0) {
        // Saved only once, so a second call while stacked doesn't overwrite the row's spacing with
        // the column's.
        if (mAcrossSpacing < 0)
            mAcrossSpacing = mRow->spacing();
        mRow->setSpacing(spacing);
    }
}

QSize FittingRow::sizeHint() const
{
    return { std::max(acrossWidth(), isStacked() ? 0 : mRow->sizeHint().width()), mRow->sizeHint().height() };
}

bool FittingRow::event(QEvent *event)
{
    // A control's text changed its width: the row may fit again, or no longer.
    if (event->type() == QEvent::LayoutRequest)
        FitTo(width());
    return QWidget::event(event);
}

void FittingRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitTo(event->size().width());
}

void FittingRow::FitTo(int width)
{
    // Decided on the controls' widths alone, which the direction leaves as they are.
    const auto direction = width >= acrossWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (mRow->direction() == direction)
        return;
    if (mStackedSpacing >= 0) {
        if (direction == QBoxLayout::TopToBottom) {
            mAcrossSpacing = mRow->spacing();
            mRow->setSpacing(mStackedSpacing);
        } else if (mAcrossSpacing >= 0) {
            // Resetting to -1 marks that nothing is saved, and the layout's own spacing counts
            // again.
            mRow->setSpacing(std::exchange(mAcrossSpacing, -1));
        }
    }
    mRow->setDirection(direction);
}
