// A push button with an attribute dictionary for its owner.
#pragma once

#include "controls/DictionaryInterface.h"

#include <QPushButton>

class SuperPushButton : public QPushButton, public DictionaryInterface
{
    Q_OBJECT

public:
    explicit SuperPushButton(const QString &text = QString(), QWidget *parent = nullptr);

signals:
    void Opening();
    // The user pressed the button.
    void Pressed();

protected:
    void showEvent(QShowEvent *event) override;
    // The focused button is outlined as a list's focused row is: the style
    // rings a default button (Apply) alike focused or not.
    void paintEvent(QPaintEvent *event) override;

private:
    bool mOpened = false;
};
