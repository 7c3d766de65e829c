// A radio button that stands for an integer value in its SuperRadioGroup and
// tells the user's selection (UserSelected) from changes made in code.
#pragma once

#include <QRadioButton>

class SuperRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit SuperRadioButton(const QString &text = QString(), QWidget *parent = nullptr);

    qint64 selectedValue = 0;

    bool selected() const { return isChecked(); }
    // Raises no UserSelected.
    void setSelected(bool state);

signals:
    // The user selected the button; it was not selected at the press.
    void UserSelected();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mDisableActionEvents = 0;
    bool mPreviousValue = false;
};
