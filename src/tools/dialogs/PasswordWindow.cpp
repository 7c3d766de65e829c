/*
 * Prompts for a device password and passes it on as a credential. The constructor picks the
 * wording from the device's count of failed logins, and OK follows whether the field holds text.
 * On OK the credential is stored first, then the dialog is accepted, then RetryPassword gets its
 * chance; if it is unset or returns false, the show path is opened in the editor. Cancelling goes
 * through reject, which tells WasCancelled before the dialog closes.
 */
#include "tools/dialogs/PasswordWindow.h"

#include "common/DebugExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/WindowExtensions.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "tools/dialogs/DialogParts.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

PasswordWindow::PasswordWindow(Morvantis *morvantis, const QString &showPath, const QVariant &userData,
                               QWidget *parent)
    : QDialog(parent)
    , mMorvantis(morvantis)
    , mShowPath(showPath)
    , mUserData(userData)
{
    setWindowTitle(QStringLiteral("Password Required"));
    // With CustomizeWindowHint only the named decorations are asked for, so the title bar requests
    // no close button and the prompt is left through its buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(300, 130);

    mTitleLabel = new QLabel(this);
    mPasswordField = new QLineEdit(this);
    mPasswordField->setEchoMode(QLineEdit::Password);
    mTitleLabel->setBuddy(mPasswordField);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    QHBoxLayout *buttons = DialogParts::ButtonRow({ mCancelButton, mOKButton });
    mOKButton->setDefault(true);
    mOKButton->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(mTitleLabel);
    layout->addWidget(mPasswordField);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setTabOrder(mPasswordField, mOKButton);
    setTabOrder(mOKButton, mCancelButton);

    connect(mPasswordField, &QLineEdit::textChanged, this,
            [this](const QString &text) { mOKButton->setEnabled(!text.isEmpty()); });
    connect(mOKButton, &QPushButton::clicked, this, &PasswordWindow::OKButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &PasswordWindow::reject);

    // The second refusal in a row on: the password typed before was wrong.
    mRejected = mMorvantis && mMorvantis->authFailCount() >= 1;
    // The rejection text replaces the line with the device name and address, and titleIsRejection
    // reports the same flag.
    if (mRejected) {
        mTitleLabel->setText(QStringLiteral("Password rejected. Please try again."));
        DialogParts::UseErrorColor(mTitleLabel);
    } else {
        const QString name = mMorvantis ? Variant::ToString(mMorvantis->deviceName->value()) : QString();
        const QString address = mMorvantis ? Variant::ToString(mMorvantis->ipAddress->value()) : QString();
        mTitleLabel->setText(QStringLiteral("Password for ") + name + QStringLiteral(" (") + address
                             + QStringLiteral("):"));
    }
}

void PasswordWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show places the window and sets the focus; later ones leave it where the user
    // moved it.
    if (mOpened)
        return;
    mOpened = true;
    QWidget *front = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    // Without a parent the active window may be this dialog, which cannot be centred on itself.
    if (front && front != this)
        WindowExtensions::CenterOnParentWindow(this, front);
    mPasswordField->setFocus();
    mOKButton->setEnabled(!mPasswordField->text().isEmpty());
}

void PasswordWindow::OKButton_Pressed()
{
    if (mPasswordField->text().isEmpty())
        return;
    if (mMorvantis)
        mMorvantis->setHttpAuthCache(MVWebDAVSocket::Credentials(mPasswordField->text()));
    accept();
    // The credential is in place by now, so a handler can repeat its request at once.
    if (RetryPassword && RetryPassword(mUserData))
        return;
    if (mShowPath.isEmpty() || !mMorvantis)
        return;
    // The editor opens again on the next turn, once this prompt's modal call has returned.
    const QPointer<Morvantis> device = mMorvantis;
    const QString path = mShowPath;
    // The lambda holds copies instead of this, since the dialog may be gone by then. Giving device
    // as the context drops the call if it is destroyed first.
    QTimer::singleShot(0, device, [device, path] {
        if (device)
            DebugExtensions::AtTop("InvokeEditorWindow", [&] { DeviceServices::InvokeEditorWindow(device, path); });
    });
}

// Escape ends here as well, since QDialog calls this virtual method for it.
void PasswordWindow::reject()
{
    if (WasCancelled)
        WasCancelled(Variant::ToInt64(mUserData));
    QDialog::reject();
}
