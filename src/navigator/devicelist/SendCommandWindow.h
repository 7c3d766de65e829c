// A one-line prompt for one Dravish command. There is at most one at a time:
// Shared returns the open one or makes a new one; a closed one is gone.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class SuperPushButton;

class SendCommandWindow : public QDialog
{
    Q_OBJECT

public:
    static SendCommandWindow *Shared(QWidget *parent = nullptr);

    QLabel *PromptLabel() const { return mPromptLabel; }
    QLineEdit *CmdField() const { return mCmdField; }
    SuperPushButton *SendButton() const { return mSendButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

signals:
    void SendCommand(SendCommandWindow *dialog, const QString &command);

private:
    explicit SendCommandWindow(QWidget *parent);
    void SendButton_Pressed();

    QLabel *mPromptLabel;
    QLineEdit *mCmdField;
    SuperPushButton *mCancelButton;
    SuperPushButton *mSendButton;
};
