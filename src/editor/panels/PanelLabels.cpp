/*
 * Makes bold labels and rescales fonts, keeping whichever unit, points or pixels, the given font
 * was set in.
 */
#include "editor/panels/PanelLabels.h"

#include <QFont>
#include <QLabel>

#include <algorithm>

namespace PanelLabels {

QLabel *Bold(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    MakeBold(label);
    return label;
}

void MakeBold(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

QFont Sized(const QFont &font, qreal points)
{
    QFont sized = font;
    // Qt reports -1 for the unit a font was not set in. At 11 points, a 26-pixel font becomes 22
    // pixels.
    if (font.pointSizeF() > 0)
        sized.setPointSizeF(font.pointSizeF() * points / 13.0);
    else if (font.pixelSize() > 0)
        sized.setPixelSize(std::max(1, qRound(font.pixelSize() * points / 13.0)));
    return sized;
}

} // namespace PanelLabels
