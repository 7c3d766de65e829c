/*
 * Modal dialog that checks a new password as it is typed, sends it to the device and shows the
 * result. DoSetPassword creates a PasswordRequest, which receives the reply and calls back
 * PasswordChanged, PasswordRefused or RequestFailed if the window still exists. A refusal or
 * failure leaves the fields usable for another try, while success locks them and closes the window
 * after a second. mClosed marks a finished dialog, so late answers change nothing in it.
 */
#include "tools/transfers/ChangePasswordWindow.h"

#include "transport/webdav/MVWebDAVSocket.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/ValidationMark.h"
#include "transport/http/MVHTTPListener.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString kGood = QStringLiteral("Validate_Good");
const QString kBad = QStringLiteral("Validate_Bad");
// The interface colour of secondary texts.
constexpr int kSecondaryLabel = 28;

// The listener of one request. It lives with the device, not the window: the
// device may take the new password after the window has gone, and then the
// program must know it too.
class PasswordRequest : public QObject, public MVHTTPListener
{
public:
    // The device is the QObject parent and deletes the request with itself if no answer comes.
    // Both guarded pointers can become null independently before the reply arrives.
    PasswordRequest(Morvantis *device, ChangePasswordWindow *window, const QString &newPassword)
        : QObject(device)
        , mDevice(device)
        , mWindow(window)
        , mNewPassword(newPassword)
    {
    }

    bool answered() const { return mAnswered; }

    // Sorts a reply into three outcomes: a nonzero error code is a failed request, a first byte of
    // 0 means the password was accepted, and anything else, an empty reply included, counts as
    // refused. The request schedules its own deletion first, so every path frees it.
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode) override
    {
        mAnswered = true;
        deleteLater();
        if (errorCode != 0) {
            DebugExtensions::Log(
                QStringLiteral("Received error %1 in SetPasswordWindow HTTP_ReceiveResponse").arg(errorCode));
            if (mWindow)
                mWindow->RequestFailed(errorCode);
            return;
        }
        if (!reply.isEmpty() && reply.at(0) == '\0') {
            // The stored credentials change only once the device has accepted the password, and do
            // so even when the window is gone.
            if (mDevice)
                mDevice->setHttpAuthCache(MVWebDAVSocket::Credentials(mNewPassword));
            if (mWindow)
                mWindow->PasswordChanged();
            return;
        }
        if (mWindow)
            mWindow->PasswordRefused();
    }

private:
    QPointer<Morvantis> mDevice;
    QPointer<ChangePasswordWindow> mWindow;
    QString mNewPassword;
    bool mAnswered = false;
};

QLineEdit *PasswordField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    field->setFixedWidth(107);
    return field;
}

} // namespace

ChangePasswordWindow::ChangePasswordWindow(Morvantis *morvantis, QWidget *parent)
    : QDialog(parent)
    , mMorvantis(morvantis)
{
    setWindowTitle(QStringLiteral("Change Password"));
    // Customized hints with only a title leave out the title bar's close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(300, 200);

    mTitleLabel = new QLabel(QStringLiteral("Password:"), this);
    mCurrentLabel = new QLabel(QStringLiteral("Current Password:"), this);
    mCurrentField = PasswordField(this);
    mNoneLabel = new QLabel(QStringLiteral("None"), this);
    QFont italic = mNoneLabel->font();
    italic.setItalic(true);
    mNoneLabel->setFont(italic);
    mNoneLabel->hide();
    mCurrentIcon = new ValidationMark(QStringLiteral("Current password verdict"), this);
    mNewLabel = new QLabel(QStringLiteral("New Password:"), this);
    mNewField = PasswordField(this);
    mConfirmLabel = new QLabel(QStringLiteral("Confirm Password:"), this);
    mConfirmField = PasswordField(this);
    mConfirmIcon = new ValidationMark(QStringLiteral("Confirmation verdict"), this);
    mCurrentLabel->setBuddy(mCurrentField);
    mNewLabel->setBuddy(mNewField);
    mConfirmLabel->setBuddy(mConfirmField);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    mCancelButton->setFixedWidth(80);
    mOKButton->setFixedWidth(80);
    mCancelButton->setAutoDefault(false);
    mOKButton->setDefault(true);
    // All fields start empty, so OK stays off until ValidateFields finds an acceptable
    // combination.
    mOKButton->setEnabled(false);

    auto *current = new QHBoxLayout;
    current->setContentsMargins(0, 0, 0, 0);
    current->addWidget(mCurrentField);
    current->addWidget(mNoneLabel);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(mCurrentLabel, 0, 0);
    grid->addLayout(current, 0, 1);
    grid->addWidget(mCurrentIcon, 0, 2);
    grid->addWidget(mNewLabel, 1, 0);
    grid->addWidget(mNewField, 1, 1);
    grid->addWidget(mConfirmLabel, 2, 0);
    grid->addWidget(mConfirmField, 2, 1);
    grid->addWidget(mConfirmIcon, 2, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mOKButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(mTitleLabel);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setTabOrder(mCurrentField, mNewField);
    setTabOrder(mNewField, mConfirmField);
    setTabOrder(mConfirmField, mCancelButton);
    setTabOrder(mCancelButton, mOKButton);

    for (QLineEdit *field : { mCurrentField, mNewField, mConfirmField })
        connect(field, &QLineEdit::textChanged, this, &ChangePasswordWindow::ValidateFields);
    connect(mOKButton, &QPushButton::clicked, this, &ChangePasswordWindow::DoSetPassword);
    connect(mCancelButton, &QPushButton::clicked, this, &ChangePasswordWindow::CloseWindow);
    // The title's colour and the secondary grey of "None" follow the appearance.
    Pictures::Bind(this, [this] {
        // mTitleColor holds the colour index of the latest status, so a change of appearance
        // recolours the current message rather than resetting it.
        QPalette palette = mTitleLabel->palette();
        palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(mTitleColor));
        mTitleLabel->setPalette(palette);
        QPalette grey = mNoneLabel->palette();
        grey.setColor(QPalette::WindowText, ColorExtensions::UIColor(kSecondaryLabel));
        mNoneLabel->setPalette(grey);
    });
    Event_Opening();
}

ChangePasswordWindow::~ChangePasswordWindow() = default;

void ChangePasswordWindow::Event_Opening()
{
    const QString name = mMorvantis ? Variant::ToString(mMorvantis->deviceName->value()) : QString();
    const QString address = mMorvantis ? Variant::ToString(mMorvantis->ipAddress->value()) : QString();
    mTitleLabel->setText(QStringLiteral("Password for ") + name + QStringLiteral(" (") + address
                         + QStringLiteral("):"));
    // A missing device is treated like one without a password: the current field gives way to
    // "None" and typing starts at the new password.
    const bool hasPassword = mMorvantis && Variant::ToBool(mMorvantis->hasPassword->value());
    if (!hasPassword) {
        mCurrentField->hide();
        mNoneLabel->show();
        mNewField->setFocus();
    } else {
        mCurrentField->setFocus();
    }
}

// Runs on every edit of the three fields. With a new password, OK needs an equal confirmation:
// "abc" and "abd" show the bad mark and keep OK off, while an empty confirmation shows no mark and
// also keeps it off. With no new password, OK depends on the current one being filled in.
void ChangePasswordWindow::ValidateFields()
{
    // The mark judged the previous attempt, so any edit clears it.
    mCurrentIcon->setPicture(QString());
    const bool current = !mCurrentField->text().isEmpty();
    const bool next = !mNewField->text().isEmpty();
    const QString confirmed = mConfirmField->text();
    QString mark;
    bool ok = false;
    if (next && !confirmed.isEmpty()) {
        const bool same = confirmed == mNewField->text();
        mark = same ? kGood : kBad;
        ok = same;
    } else if (!next) {
        // This permits sending an empty new password, but only together with a current one. Where
        // the current field is hidden it stays empty, so OK remains off here.
        ok = current;
    }
    mConfirmIcon->setPicture(mark);
    mOKButton->setEnabled(ok);
}

void ChangePasswordWindow::DoSetPassword()
{
    if (!mMorvantis) {
        RequestFailed(-1);
        return;
    }
    auto *request = new PasswordRequest(mMorvantis, this, mNewField->text());
    // The answer may come during the call below and schedules the request's deletion, so the
    // pointer is checked before the request is used again.
    const QPointer<PasswordRequest> alive(request);
    if (!mMorvantis->RequestSetPassword(mCurrentField->text(), mNewField->text(), request, 0) && alive) {
        // An unreachable device has answered already (error 110); any other refusal answers never.
        if (!alive->answered())
            RequestFailed(-1);
        // Needed for a request that will get no answer; scheduling the deletion a second time
        // after an answer is harmless.
        alive->deleteLater();
    }
}

// Stores the colour index besides applying it, because the appearance binding reads it later.
void ChangePasswordWindow::SetTitle(const QString &text, int colorIndex)
{
    mTitleColor = colorIndex;
    mTitleLabel->setText(text);
    QPalette palette = mTitleLabel->palette();
    palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(colorIndex));
    mTitleLabel->setPalette(palette);
}

void ChangePasswordWindow::PasswordChanged()
{
    if (mClosed)
        return;
    mCurrentIcon->setPicture(kGood);
    SetTitle(QStringLiteral("Password changed."), 22);
    // The timer is created and started once, so a repeated success would not prolong the wait.
    if (!mTimer) {
        mTimer = new QTimer(this);
        mTimer->setSingleShot(true);
        mTimer->setInterval(1000);
        connect(mTimer, &QTimer::timeout, this, &ChangePasswordWindow::CloseWindow);
        mTimer->start();
    }
    // Disabling Cancel also blocks Escape, since reject tests that button; from here the timer
    // closes the window.
    for (QWidget *input : std::initializer_list<QWidget *> { mOKButton, mCancelButton, mCurrentField, mNewField,
                                                              mConfirmField })
        input->setEnabled(false);
}

void ChangePasswordWindow::PasswordRefused()
{
    if (mClosed)
        return;
    mCurrentIcon->setPicture(kBad);
    SetTitle(QStringLiteral("Password incorrect.  Try again."), 40);
    // Focus moves only to a field that was not hidden for a device without a password. Selecting
    // the text lets the next typing replace it.
    if (mCurrentField->isVisible() || !mCurrentField->isHidden()) {
        mCurrentField->setFocus();
        mCurrentField->selectAll();
    }
}

void ChangePasswordWindow::RequestFailed(qint64 errorCode)
{
    if (mClosed)
        return;
    // -1 is this window's own code for a request that never went out; other codes are shown as
    // numbers.
    SetTitle(errorCode == -1 ? QStringLiteral("The request could not be sent.")
                             : QStringLiteral("The device did not answer (error %1).").arg(errorCode),
             40);
}

void ChangePasswordWindow::CloseWindow()
{
    if (mClosed)
        return;
    // Set before done, so that closeEvent lets a resulting close through and a second call returns
    // early.
    mClosed = true;
    if (mTimer)
        mTimer->stop();
    // The result is Rejected even after a successful change, so it does not tell callers whether
    // the password changed.
    done(QDialog::Rejected);
}

void ChangePasswordWindow::reject()
{
    // Escape is Cancel, until the password has changed.
    if (mCancelButton->isEnabled())
        CloseWindow();
}

void ChangePasswordWindow::closeEvent(QCloseEvent *event)
{
    // Only CloseWindow ends the dialog; a close request from elsewhere is ignored while mClosed is
    // false.
    if (!mClosed)
        event->ignore();
}
