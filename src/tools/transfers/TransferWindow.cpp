/*
 * Builds the shared transfer form and runs its life from first show to close. The first showEvent
 * calls the subclass's Event_Opening, which starts the work and reports through AddProgress and
 * SetProgressRed; a click on the button goes to the subclass's CancelButton_Pressed. CloseWindow
 * is the one way out, called by a subclass directly or from the action of StartCloseTimer, and
 * mClosed then silences progress text and timer actions.
 */
#include "tools/transfers/TransferWindow.h"

#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "tools/transfers/TransferColors.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

TransferWindow::TransferWindow(const QString &windowTitle, const QString &title, const QString &progress,
                               QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(windowTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(600, kHeight);

    mTitleLabel = new QLabel(title, this);
    QFont bold = mTitleLabel->font();
    bold.setBold(true);
    mTitleLabel->setFont(bold);
    mProgressIndicator = new QProgressBar(this);
    mProgressIndicator->setRange(0, 100);
    mProgressIndicator->setValue(0);
    mProgressIndicator->setTextVisible(false);
    mProgressIndicator->setAccessibleName(QStringLiteral("Progress"));
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    // Push buttons in a dialog are auto-default, so without these two calls Return would click
    // Cancel.
    mCancelButton->setAutoDefault(false);
    mCancelButton->setDefault(false);
    mCancelButton->setFixedWidth(80);
    mProgressLabel = new QLabel(progress, this);
    QFont small = mProgressLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mProgressLabel->setFont(small);
    // A refusal and its reason may be longer than the window is wide.
    mProgressLabel->setWordWrap(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setHorizontalSpacing(26);
    layout->setVerticalSpacing(12);
    layout->addWidget(mTitleLabel, 0, 0, 1, 2);
    layout->addWidget(mProgressIndicator, 1, 0);
    layout->addWidget(mCancelButton, 1, 1);
    layout->addWidget(mProgressLabel, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);

    connect(mCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Pressed(); });
}

TransferWindow::~TransferWindow() = default;

void TransferWindow::AddProgress(const QString &text)
{
    if (mClosed)
        return;
    mProgressLabel->setText(text);
    // 124 high as drawn, taller only while the line needs more to show whole.
    setFixedHeight(std::max(kHeight, layout()->totalHeightForWidth(width())));
}

void TransferWindow::SetProgressRed()
{
    // Bound once, however often an error is reported; a later AddProgress changes the text and
    // keeps the colour.
    if (mProgressRed)
        return;
    mProgressRed = true;
    // Again after every flip of the appearance.
    Pictures::Bind(mProgressLabel, [label = mProgressLabel] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, TransferColors::Error());
        label->setPalette(palette);
    });
}

void TransferWindow::SwitchCancelToClose()
{
    mCancelButton->setText(QStringLiteral("Close"));
}

void TransferWindow::StartCloseTimer(int periodMs, std::function<void()> action)
{
    StopCloseTimer();
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(periodMs);
    connect(mTimer, &QTimer::timeout, this, [this, action = std::move(action)] {
        if (!mClosed)
            action();
    });
    mTimer->start();
}

void TransferWindow::StopCloseTimer()
{
    if (mTimer) {
        mTimer->stop();
        // CloseWindow may get here from the timer's own timeout, so the timer is deleted later and
        // not while it is still emitting.
        mTimer->deleteLater();
    }
}

void TransferWindow::CloseWindow()
{
    if (mClosed)
        return;
    StopCloseTimer();
    // Both flags are set before done(), so a close event it causes is accepted and slots run by
    // its signals already see isClosed().
    mClosing = true;
    mClosed = true;
    done(QDialog::Accepted);
}

void TransferWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mOpened)
        return;
    // Set before the call: hiding and showing the window again must not start the transfer twice.
    mOpened = true;
    Event_Opening();
}

void TransferWindow::closeEvent(QCloseEvent *event)
{
    // No close button: only the window's own rules close it.
    if (!mClosing)
        event->ignore();
}

// CloseWindow goes through done(), so the empty override does not hold it up.
void TransferWindow::reject()
{
    // Escape does not press Cancel; the window stays.
}

void TransferWindow::DropReply(QPointer<QNetworkReply> &reply)
{
    if (!reply)
        return;
    QNetworkReply *dropped = reply;
    // The caller's pointer is cleared and the signals are cut before abort(), which emits
    // finished() at once; otherwise this window would handle the end of a request it has just
    // given up.
    reply = nullptr;
    dropped->disconnect(this);
    dropped->abort();
    dropped->deleteLater();
}
