#include "editors/PropertyForm.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"

#include <QLabel>
#include <QLayout>
#include <limits>

namespace PropertyForm {

QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(kLabelWidth);
    label->setBuddy(buddy);
    return label;
}

HelpRegionControl *HelpFor(QWidget *control, const QString &uri, QWidget *parent)
{
    auto *help = new HelpRegionControl(parent);
    help->setControl(control);
    help->setUri(uri);
    return help;
}

std::optional<qint64> NumberFromText(const QString &text)
{
    if (text.isEmpty())
        return 0;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

SuperSpriteButton *SpriteButton(const QString &picture, QWidget *parent)
{
    auto *button = new SuperSpriteButton(parent);
    button->setFixedSize(16, 16);
    button->setSprite(Pictures::Get(picture, 2.0));
    button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), 2.0));
    return button;
}

bool FitHeight(QWidget *panel)
{
    panel->layout()->activate();
    const int wanted = panel->layout()->sizeHint().height();
    if (wanted == panel->height())
        return false;
    panel->setFixedHeight(wanted);
    return true;
}

} // namespace PropertyForm
