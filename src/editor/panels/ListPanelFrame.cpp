#include "editor/panels/ListPanelFrame.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ListPanelFrame {

SuperSpriteButton *Button(const QString &picture, const QString &name, QWidget *parent,
                          const QString &spokenName)
{
    auto *button = new SuperSpriteButton(parent);
    button->setObjectName(name);
    if (!spokenName.isEmpty())
        button->setAccessibleName(spokenName);
    button->setFixedSize(26, 21);
    Pictures::Bind(button, [button, picture] {
        button->setSprite(Pictures::Get(picture, button));
        button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), button));
    });
    return button;
}

QGridLayout *Lay(QWidget *panel, QWidget *icon, QWidget *title, QWidget *titleEnd, QWidget *list,
                 const QList<QWidget *> &buttons, QWidget *caption)
{
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setVerticalSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(icon);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    if (titleEnd)
        titleRow->addWidget(titleEnd);
    layout->addLayout(titleRow, 0, 0);
    auto *listAndBar = new QVBoxLayout;
    listAndBar->setSpacing(0);
    listAndBar->addWidget(list, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(-1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget *button : buttons)
        bar->addWidget(button);
    bar->addWidget(caption, 1);
    caption->setFixedHeight(21);
    listAndBar->addLayout(bar);
    layout->addLayout(listAndBar, 1, 0);
    layout->setRowStretch(1, 1);
    return layout;
}

} // namespace ListPanelFrame
