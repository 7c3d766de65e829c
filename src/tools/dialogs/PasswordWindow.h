// Asks for the password of a show controller whose file share refused a
// request (401), stores it as the device credential, then lets the opener
// retry. Without a retry handler that takes it, OK opens the show editor again
// for the show path it was given. The password itself never reaches a log.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <functional>

class Morvantis;
class QLabel;
class QLineEdit;
class SuperPushButton;

class PasswordWindow : public QDialog
{
    Q_OBJECT

public:
    PasswordWindow(Morvantis *morvantis, const QString &showPath, const QVariant &userData,
                   QWidget *parent = nullptr);

    // Events with a result, answered by the opener. RetryPassword gets the user
    // data after the credential is stored; true: the opener has retried.
    std::function<bool(const QVariant &userData)> RetryPassword;
    // Cancel: the user data as a number, converted only for a handler.
    std::function<void(qint64 userData)> WasCancelled;

    QLabel *TitleLabel() const { return mTitleLabel; }
    QLineEdit *PasswordField() const { return mPasswordField; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *OKButton() const { return mOKButton; }
    bool titleIsRejection() const { return mRejected; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OKButton_Pressed();

    QPointer<Morvantis> mMorvantis;
    QString mShowPath;
    QVariant mUserData;
    bool mRejected = false;
    bool mOpened = false;
    QLabel *mTitleLabel;
    QLineEdit *mPasswordField;
    SuperPushButton *mCancelButton;
    SuperPushButton *mOKButton;
};
