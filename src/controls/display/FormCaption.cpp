/*
 * Raises both size hints of a label to a column width, so that captions sharing that width line up
 * while a longer text still gets its own.
 */
#include "controls/display/FormCaption.h"

#include <algorithm>

FormCaption::FormCaption(const QString &text, QWidget *parent, int columnWidth)
    : QLabel(text, parent)
    , mColumnWidth(columnWidth)
{ }

void FormCaption::setColumnWidth(int width)
{
    if (width == mColumnWidth)
        return;
    mColumnWidth = width;
    // Layouts keep the hints they have read; this makes them ask again.
    updateGeometry();
}

QSize FormCaption::sizeHint() const
{
    const QSize size = QLabel::sizeHint();
    return QSize(std::max(size.width(), mColumnWidth), size.height());
}

QSize FormCaption::minimumSizeHint() const
{
    const QSize size = QLabel::minimumSizeHint();
    return QSize(std::max(size.width(), mColumnWidth), size.height());
}
