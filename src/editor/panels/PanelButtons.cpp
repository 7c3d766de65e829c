/*
 * Makes the sprite buttons for the bars under lists and ties their pictures to the appearance.
 */
#include "editor/panels/PanelButtons.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"

namespace PanelButtons {

SuperSpriteButton *ListButton(const QString &picture, const QString &name, const QString &accessibleName,
                              QWidget *parent)
{
    auto *button = new SuperSpriteButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setFixedSize(26, 21);
    // picture is copied into the lambda, which can run again after this call; for "New" it fetches
    // "New" and "New_Dark".
    Pictures::Bind(button, [button, picture] {
        button->setSprite(Pictures::Get(picture, button));
        button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), button));
    });
    return button;
}

} // namespace PanelButtons
