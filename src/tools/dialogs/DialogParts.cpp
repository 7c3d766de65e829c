/*
 * Gives the small dialogs a common look. The error colour rests on a dynamic property of the
 * label: UseErrorColor and UseNormalColor set it, and Apply reads it to choose the palette.
 * ButtonRow and UseSmallFont keep no state.
 */
#include "tools/dialogs/DialogParts.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>

namespace DialogParts {

namespace {

constexpr int kRed = 40;
constexpr const char *kErrorProperty = "ovErrorColor";

void Apply(QLabel *label)
{
    QPalette palette = label->palette();
    if (label->property(kErrorProperty).toBool())
        palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(kRed));
    else
        palette = QPalette();
    label->setPalette(palette);
}

} // namespace

void UseSmallFont(QWidget *widget)
{
    QFont small = widget->font();
    // Relative to the present size, so 10 points become 8.5 and a second call shrinks the font
    // again.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    widget->setFont(small);
}

void UseErrorColor(QLabel *label)
{
    // The property becomes valid on the first use and stays so, even when false, which keeps a
    // label from being bound twice.
    const bool bound = label->property(kErrorProperty).isValid();
    label->setProperty(kErrorProperty, true);
    if (bound) {
        Apply(label);
        return;
    }
    const QPointer<QLabel> target(label);
    Pictures::Bind(label, [target] {
        if (target)
            Apply(target);
    });
}

void UseNormalColor(QLabel *label)
{
    if (!label->property(kErrorProperty).isValid())
        return;
    label->setProperty(kErrorProperty, false);
    Apply(label);
}

QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons, int width)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    for (QPushButton *button : buttons) {
        button->setMinimumWidth(width);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    return row;
}

} // namespace DialogParts
