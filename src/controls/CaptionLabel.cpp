#include "controls/CaptionLabel.h"

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

void CaptionLabel::setValueTextColor(const QColor &color)
{
    // The Disabled group stays the palette's own, so a disabled caption dims.
    QPalette palette;
    if (color.isValid()) {
        palette.setColor(QPalette::Active, QPalette::WindowText, color);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    }
    setPalette(palette);
}
