// The small dialog in which the user types one line for a controller's system
// log: Add hands the text on through AddLog, exactly as typed, and closes;
// Cancel, Escape and the close box close without it.
#pragma once

#include <QDialog>

class QLabel;
class SuperPushButton;
class SuperTextField;

class LogTextWindow : public QDialog
{
    Q_OBJECT

public:
    explicit LogTextWindow(QWidget *parent = nullptr);

    QLabel *Caption() const { return mCaption; }
    SuperTextField *StringField() const { return mStringField; }
    SuperPushButton *AddButton() const { return mAddButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

    void StringField_TextChanged();
    void AddButton_Pressed();
    void CancelButton_Pressed();

signals:
    void AddLog(const QString &text);

private:
    QLabel *mCaption;
    SuperTextField *mStringField;
    SuperPushButton *mAddButton;
    SuperPushButton *mCancelButton;
    bool mRaised = false;
};
