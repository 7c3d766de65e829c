// Changes, sets or removes the password of one show controller: the current
// password, the new one and its confirmation, checked as they are typed, one
// request to the device, and the device's verdict. Each request has a
// listener of its own that lives with the device, so a password the device
// took is stored as the device's credentials even when the window was
// cancelled before the answer came.
#pragma once

#include <QDialog>
#include <QPointer>

class Morvantis;
class QLabel;
class QLineEdit;
class QTimer;
class SuperPushButton;
class ValidationMark;

class ChangePasswordWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ChangePasswordWindow(Morvantis *morvantis, QWidget *parent = nullptr);
    ~ChangePasswordWindow() override;

    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *CurrentLabel() const { return mCurrentLabel; }
    QLineEdit *CurrentField() const { return mCurrentField; }
    QLabel *NoneLabel() const { return mNoneLabel; }
    ValidationMark *CurrentIcon() const { return mCurrentIcon; }
    QLabel *NewLabel() const { return mNewLabel; }
    QLineEdit *NewField() const { return mNewField; }
    QLabel *ConfirmLabel() const { return mConfirmLabel; }
    QLineEdit *ConfirmField() const { return mConfirmField; }
    ValidationMark *ConfirmIcon() const { return mConfirmIcon; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *OKButton() const { return mOKButton; }

    bool isClosed() const { return mClosed; }
    // The title line's colour index of the interface colours (22 or 40).
    int titleColorIndex() const { return mTitleColor; }

    // The verdicts of one request, from its listener.
    void PasswordChanged();
    void PasswordRefused();
    void RequestFailed(qint64 errorCode);

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Event_Opening();
    void ValidateFields();
    void DoSetPassword();
    void SetTitle(const QString &text, int colorIndex);
    void CloseWindow();

    QPointer<Morvantis> mMorvantis;
    QLabel *mTitleLabel;
    QLabel *mCurrentLabel;
    QLineEdit *mCurrentField;
    QLabel *mNoneLabel;
    ValidationMark *mCurrentIcon;
    QLabel *mNewLabel;
    QLineEdit *mNewField;
    QLabel *mConfirmLabel;
    QLineEdit *mConfirmField;
    ValidationMark *mConfirmIcon;
    SuperPushButton *mCancelButton;
    SuperPushButton *mOKButton;
    QPointer<QTimer> mTimer;
    int mTitleColor = 22;
    bool mClosed = false;
};
