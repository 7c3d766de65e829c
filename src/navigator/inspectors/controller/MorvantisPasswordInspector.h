// Shown for a show controller's tabs above Overview while the controller has a
// password the program does not hold. OK stores the typed password as the
// device's credentials and tests them with the listing of "shows/" (the
// request the shows pane makes anyway); the file channel marks the device
// unlocked on success, and half a second later the host rebuilds the tab.
// The answer carries the device it was sent for: a late answer for a
// controller the pane has left changes nothing here.
#pragma once

#include "navigator/inspectors/InspectorPane.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <functional>

class Morvantis;
class QLabel;
class QLineEdit;
class QPushButton;

class MorvantisPasswordInspector : public InspectorPane, public MVWebDAVListener
{
    Q_OBJECT

public:
    static constexpr int kUnlockedDelayMs = 500;
    // The one refusal that means a wrong password.
    static constexpr qint64 kRefused = 401;
    // Runs an action after a delay; a QTimer single shot unless a test sets its own.
    using DeferredCall = std::function<void(int delayMs, std::function<void()> action)>;

    explicit MorvantisPasswordInspector(QWidget *parent = nullptr);
    ~MorvantisPasswordInspector() override;

    void InitializeInspector(Device *device) override;
    Morvantis *morvantis() const;
    void setDeferredCall(DeferredCall call) { mDeferredCall = std::move(call); }

    // Stores the field's password as the device's credentials and starts the test read.
    void TryPassword();
    // After a successful test: the host rebuilds, showing the tab's own pane.
    void UnlockedTimer();

    void FILE_ReceiveACK(const QString &path, qint64 code, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &path, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void PasswordField_TextChanged();
    virtual void OKButton_Pressed();
    virtual void CancelButton_Pressed();

private:
    void BuildControls();
    // True when the answer is for the device the pane is bound to now.
    bool AnswersBoundDevice(const QVariant &userData) const;
    void ShowLock(bool unlocked);
    void ShowFailure(qint64 code);

    QPointer<Morvantis> mMorvantis;
    DeferredCall mDeferredCall;
    QLabel *mLockIcon = nullptr;
    QLabel *mPasswordLabel = nullptr;
    QLineEdit *mPasswordField = nullptr;
    QLabel *mIncorrectLabel = nullptr;
    QLabel *mCheckFailedLabel = nullptr;
    QPushButton *mCancelButton = nullptr;
    QPushButton *mOKButton = nullptr;
};
