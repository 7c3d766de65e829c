#include "controls/CaptionLabel.h"

#include "common/colors/Appearance.h"

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // The state's colour is the appearance's own: a flip colours it again.
    connect(&Appearance::instance(), &Appearance::changed, this, [this] {
        const qint64 appearance = mAppearance;
        if (appearance != 0) {
            ValueControl::setValueAppearance(appearance);
            mAppearance = appearance;
        }
    });
}

void CaptionLabel::setValueAppearance(qint64 appearance)
{
    ValueControl::setValueAppearance(appearance);
    mAppearance = appearance;
    DescribeState(this, appearance);
}

void CaptionLabel::DescribeState(QWidget *control, qint64 appearance)
{
    const QString state = StateWords(appearance);
    if (control && control->accessibleDescription() != state)
        control->setAccessibleDescription(state);
}

void CaptionLabel::setValueTextColor(const QColor &color)
{
    // A colour set on its own is kept through a flip, as before.
    mAppearance = 0;
    // The Disabled group stays the palette's own, so a disabled caption dims.
    // The text is drawn in the foreground role, which is Text, not
    // WindowText, on a page whose background role is Base (the node's
    // Modules pane): both carry the colour.
    QPalette palette;
    if (color.isValid()) {
        for (const QPalette::ColorRole role : { QPalette::WindowText, foregroundRole() }) {
            palette.setColor(QPalette::Active, role, color);
            palette.setColor(QPalette::Inactive, role, color);
        }
    }
    setPalette(palette);
}
