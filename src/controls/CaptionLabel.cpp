#include "controls/CaptionLabel.h"

#include "controls/display/LabelTones.h"

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

void CaptionLabel::setValueAppearance(qint64 appearance)
{
    // The edited tone follows a flip of the appearance.
    if (appearance == 1)
        LabelTones::Set(this, ColorExtensions::Tone::Edited);
    else
        ValueControl::setValueAppearance(appearance);
    const QString state = appearance == 1 ? tr("Edited") : appearance == 2 ? tr("Not valid") : QString();
    if (accessibleDescription() != state)
        setAccessibleDescription(state);
}

void CaptionLabel::setValueTextColor(const QColor &color)
{
    LabelTones::Set(this, std::nullopt);
    // The Disabled group stays the palette's own, so a disabled caption dims.
    QPalette palette;
    if (color.isValid()) {
        palette.setColor(QPalette::Active, QPalette::WindowText, color);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    }
    setPalette(palette);
}
