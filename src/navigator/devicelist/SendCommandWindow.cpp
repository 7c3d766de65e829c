/*
 * Asks for one command line and emits it with SendCommand, leaving the sending to the receiver.
 * Shared hands out a single window, which deletes itself on closing, so the next call after that
 * builds a new one with an empty field.
 */
#include "navigator/devicelist/SendCommandWindow.h"

#include "controls/buttons/SuperPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is deleted, which is how Shared knows to build another.
QPointer<SendCommandWindow> gShared;

} // namespace

// The parent counts only when a window is created; while one exists, it is returned with the
// parent it already has.
SendCommandWindow *SendCommandWindow::Shared(QWidget *parent)
{
    if (!gShared)
        gShared = new SendCommandWindow(parent);
    return gShared;
}

SendCommandWindow::SendCommandWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Send Dravish Command"));
    setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(450, 120);

    mPromptLabel = new QLabel(QStringLiteral("Dravish to send to <device name>:"), this);
    // Plain text keeps "<device name>", or a name containing markup, from being read as HTML.
    mPromptLabel->setTextFormat(Qt::PlainText);
    mCmdField = new QLineEdit(this);
    mCmdField->setAccessibleName(QStringLiteral("Command"));
    mPromptLabel->setBuddy(mCmdField);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mSendButton = new SuperPushButton(QStringLiteral("Send"), this);
    mCancelButton->setFixedWidth(80);
    mSendButton->setFixedWidth(80);
    mSendButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mSendButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->addWidget(mPromptLabel);
    layout->addWidget(mCmdField);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Nothing to send (an empty or blank command) leaves Send off.
    const auto updateSend = [this] { mSendButton->setEnabled(!mCmdField->text().trimmed().isEmpty()); };
    // Called once by hand, as textChanged comes only with the first edit.
    updateSend();
    connect(mCmdField, &QLineEdit::textChanged, this, updateSend);
    connect(mSendButton, &QPushButton::clicked, this, &SendCommandWindow::SendButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SendCommandWindow::SendButton_Pressed()
{
    // A disabled button emits no click, so this matters only for a direct call.
    if (!mSendButton->isEnabled())
        return;
    // Sent as typed: trimming serves only the blank test. Emitted before accept, which closes the
    // window and so leads to its deletion.
    emit SendCommand(this, mCmdField->text());
    accept();
}
