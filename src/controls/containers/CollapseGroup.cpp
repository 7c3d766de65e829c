#include "controls/containers/CollapseGroup.h"

#include <QHBoxLayout>

CollapseGroup::CollapseGroup(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Group"));
}

int CollapseGroup::bandHeight() const
{
    if (mHeight >= 0)
        return mHeight;
    return testAttribute(Qt::WA_Resized) || isVisible() ? height() : sizeHint().height();
}

void CollapseGroup::Collapse(bool collapse)
{
    if (collapse == mCollapsed)
        return;
    mCollapsed = collapse;
    QWidget::setVisible(!collapse);
    const int height = bandHeight();
    emit HeightChanged(collapse ? -height : height);
}

void CollapseGroup::setVisible(bool visible)
{
    // A parent showing its children shows an expanded band; only a change of
    // state collapses or expands it.
    if (visible && !mCollapsed) {
        QWidget::setVisible(true);
        return;
    }
    Collapse(!visible);
}

void CollapseGroup::SetHeight(int height)
{
    const int delta = height - bandHeight();
    // Pinned even when it matches today's height, so a later layout pass
    // cannot change what the band reports; only a real change is told.
    mHeight = height;
    setFixedHeight(height);
    if (delta != 0 && !mCollapsed)
        emit HeightChanged(delta);
}

CenteredControlHelper::CenteredControlHelper(QHBoxLayout *layout)
    : mLayout(layout)
{
    mLayout->addStretch(1);
    mLayout->addStretch(1);
}

void CenteredControlHelper::Add(QWidget *control)
{
    if (!control || mLayout->indexOf(control) >= 0)
        return;
    mLayout->insertWidget(mLayout->count() - 1, control);
}

void CenteredControlHelper::MoveAll(QWidget *)
{
    mLayout->invalidate();
    mLayout->activate();
}
