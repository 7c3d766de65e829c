#include "controls/CaptionLabel.h"

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

void CaptionLabel::setValueTextColor(const QColor &color)
{
    QPalette palette;
    if (color.isValid())
        palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}
