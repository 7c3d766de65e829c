/*
 * Builds the dialog in code and connects the field and the two buttons. Typing decides whether Add
 * is enabled; Add emits the text at most once and closes, and Cancel just closes. The text leaves
 * through the AddLog signal alone, so a caller connects to it before opening the dialog.
 */
#include "live/views/LogTextWindow.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

LogTextWindow::LogTextWindow(QWidget *parent)
    : QDialog(parent)
    , mCaption(new QLabel(QStringLiteral("Add text to the system log:"), this))
    , mStringField(new SuperTextField(this))
    , mAddButton(new SuperPushButton(QStringLiteral("Add"), this))
    , mCancelButton(new SuperPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("LogTextWindow"));
    setWindowTitle(QStringLiteral("Add log Text"));
    // Closing destroys the object, so it has to be created with new, and pointers to it end with
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);
    setMinimumSize(64, 64);
    resize(400, 120);
    mCaption->setObjectName(QStringLiteral("Caption"));
    mCaption->setBuddy(mStringField);
    mStringField->setObjectName(QStringLiteral("StringField"));
    mAddButton->setObjectName(QStringLiteral("AddButton"));
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mAddButton->setDefault(true);
    // Matches the empty field; StringField_TextChanged takes over with the first change.
    mAddButton->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(mCaption);
    layout->addWidget(mStringField);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mAddButton);
    layout->addLayout(buttons);
    for (SuperPushButton *button : { mAddButton, mCancelButton })
        button->setMinimumWidth(80);

    connect(mStringField, &SuperTextField::TextChanged, this, &LogTextWindow::StringField_TextChanged);
    connect(mAddButton, &SuperPushButton::Pressed, this, &LogTextWindow::AddButton_Pressed);
    connect(mCancelButton, &SuperPushButton::Pressed, this, &LogTextWindow::CancelButton_Pressed);
}

void LogTextWindow::StringField_TextChanged()
{
    // Spaces count as text: a single blank is enough to enable Add.
    mAddButton->setEnabled(!mStringField->text().isEmpty());
}

void LogTextWindow::AddButton_Pressed()
{
    // Return with an empty field reaches the default button too.
    if (!mAddButton->isEnabled())
        return;
    // exchange returns the old value, so a second press before the dialog is destroyed emits
    // nothing. The text is read before close().
    if (!std::exchange(mRaised, true))
        emit AddLog(mStringField->text());
    close();
}

void LogTextWindow::CancelButton_Pressed()
{
    close();
}
