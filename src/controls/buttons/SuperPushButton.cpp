#include "controls/buttons/SuperPushButton.h"

SuperPushButton::SuperPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, &SuperPushButton::Pressed);
}

void SuperPushButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}
