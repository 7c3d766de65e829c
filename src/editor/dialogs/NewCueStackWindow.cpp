/*
 * Builds the name prompt and keeps its Create button in step with the text. A change of the field
 * is checked by FileExtensions::IsAcceptableName, which decides both the button and the hint; a
 * press then emits the name as typed and closes the sheet. The cueStack flag changes the wording
 * alone: the signal is the same for a zone.
 */
#include "editor/dialogs/NewCueStackWindow.h"

#include "common/files/FileExtensions.h"
#include "controls/buttons/SuperPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

NewCueStackWindow::NewCueStackWindow(bool cueStack, QWidget *parent)
    : QDialog(parent)
{
    const QString word = cueStack ? QStringLiteral("cue stack") : QStringLiteral("zone");
    setWindowTitle(cueStack ? QStringLiteral("New Cue Stack") : QStringLiteral("New Zone"));
    setWindowFlags(Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(400, 120);

    mCaption = new QLabel(QStringLiteral("Enter the name of the new ") + word + QLatin1Char(':'), this);
    mNameField = new QLineEdit(this);
    // Typing and pasting both stop at kMaxLength, so the name check does not see a longer name.
    mNameField->setMaxLength(kMaxLength);
    mCaption->setBuddy(mNameField);
    // Said only when a typed name cannot be a folder of the show.
    mHint = new QLabel(QStringLiteral("This name is not allowed."), this);
    mHint->setForegroundRole(QPalette::PlaceholderText);
    mHint->setVisible(false);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mCreateButton = new SuperPushButton(QStringLiteral("Create"), this);
    mCancelButton->setFixedWidth(80);
    mCreateButton->setFixedWidth(80);
    mCreateButton->setDefault(true);
    // No textChanged comes for the field that starts out empty, so the button is disabled by hand.
    mCreateButton->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mHint, 1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mCreateButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    layout->addWidget(mCaption);
    layout->addWidget(mNameField);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(mNameField, &QLineEdit::textChanged, this, &NewCueStackWindow::NameField_TextChanged);
    connect(mCreateButton, &QPushButton::clicked, this, &NewCueStackWindow::CreateButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void NewCueStackWindow::NameField_TextChanged()
{
    const QString text = mNameField->text();
    // The name becomes "cues/" + name + "/": "../x" would leave the show.
    const bool acceptable = FileExtensions::IsAcceptableName(text);
    mCreateButton->setEnabled(acceptable);
    // An empty field is no mistake yet, so it shows no hint.
    mHint->setVisible(!text.isEmpty() && !acceptable);
}

void NewCueStackWindow::CreateButton_Pressed()
{
    // The button's state carries the result of the last check, so a refused name is not emitted.
    if (!mCreateButton->isEnabled())
        return;
    emit CreateNewCueStack(this, mNameField->text());
    accept();
}
