/*
 * Polls the controller's online state and hands over to whoever listens once the wait ends. The
 * timer starts when the dialog is shown, not when it is built. Accepting and rejecting both end in
 * done, which stops the timer, and the flags mRaised and mClosed keep a handler that runs its own
 * event loop from causing a second signal or a second close.
 */
#include "tools/dialogs/WaitForConnectionWindow.h"

#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/progress/BusyIndicator.h"
#include "device/controller/Morvantis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr qint64 kWaitingState = 2;

} // namespace

WaitForConnectionWindow::WaitForConnectionWindow(std::shared_ptr<Morvantis> morvantis, const QString &showPath,
                                                 QWidget *parent)
    : QDialog(parent)
    , mMorvantis(std::move(morvantis))
    , mShowPath(showPath)
{
    setWindowTitle(QStringLiteral("Waiting for Connection"));
    // Customizing the hints and asking for the title alone leaves out the close button, so Cancel
    // is the visible way out; Escape rejects as in other dialogs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(600, 92);

    QString title = QStringLiteral("Waiting for connection to \"%1\" at %2.");
    // Without a controller both texts are empty; the window still opens, and WaitTimer then never
    // raises the signal.
    const QString name = mMorvantis ? Variant::ToString(mMorvantis->deviceName->value()) : QString();
    const QString address = mMorvantis ? Variant::ToString(mMorvantis->ipAddress->value()) : QString();
    // One replacement after the other, so a name holding "%2" stays as it is.
    title.replace(title.indexOf(QLatin1String("%1")), 2, name);
    // The template's own mark stands after the inserted name, so searching from the end finds it.
    title.replace(title.lastIndexOf(QLatin1String("%2")), 2, address);
    mTitleLabel = new QLabel(title, this);
    mProgressIndicator = new BusyIndicator(this);
    mProgressIndicator->setAccessibleName(QStringLiteral("Waiting"));
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mCancelButton->setMinimumWidth(80);
    // Keeps Enter from pressing Cancel as the dialog's automatic default.
    mCancelButton->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->setSpacing(26);
    row->addWidget(mProgressIndicator, 1);
    row->addWidget(mCancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(mTitleLabel);
    layout->addLayout(row);
    setTabOrder(mCancelButton, mProgressIndicator);

    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    mWaitTimer.setInterval(kIntervalMs);
    connect(&mWaitTimer, &QTimer::timeout, this, &WaitForConnectionWindow::WaitTimer);
}

WaitForConnectionWindow::~WaitForConnectionWindow() = default;

void WaitForConnectionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; a running timer is left to go on, and after the signal
    // or a close it is not started again.
    if (!mRaised && !mClosed && !mWaitTimer.isActive())
        mWaitTimer.start();
}

void WaitForConnectionWindow::WaitTimer()
{
    // A tick that comes while the handler still runs (it may show messages) raises nothing more.
    if (mRaised || mClosed || !mMorvantis || mMorvantis->onlineState == kWaitingState)
        return;
    // Set before the signal, because the slots run inside the emit and may process events that
    // lead back here.
    mRaised = true;
    mWaitTimer.stop();
    // The slots get a plain pointer; mMorvantis holds the controller meanwhile.
    emit DeviceBecameConnected(mMorvantis.get(), mShowPath);
    // The handler may have closed the window already.
    if (!mClosed)
        accept();
}

void WaitForConnectionWindow::done(int result)
{
    // Set first, so that WaitTimer, on returning from the signal, sees that the handler closed the
    // window and does not accept it again.
    mClosed = true;
    mWaitTimer.stop();
    QDialog::done(result);
}
