/*
 * Builds the rename prompt and decides when its Rename button can be used. Each change of the
 * field runs one check that sets both the button and the hint. Pressing Rename emits the signal
 * first and then accepts the dialog, while Cancel only rejects it.
 */
#include "editors/cueprops/RenameCueStackWindow.h"

#include "common/files/FileExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "editors/cueprops/CueStackSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

RenameCueStackWindow::RenameCueStackWindow(bool cueStack, const QString &name, QWidget *parent)
    : QDialog(parent)
    , mOriginalName(name)
{
    CueStackSheet::MakeSheet(this, QStringLiteral("Rename Cue Stack"));
    mCaption = new QLabel(QStringLiteral("Enter a new name for the ") + CueStackSheet::Word(cueStack) + QStringLiteral(" \"") + name
                              + QStringLiteral("\":"),
                          this);
    // Without this, a name that looks like rich text would be rendered instead of shown as typed.
    mCaption->setTextFormat(Qt::PlainText);
    mNameField = new QLineEdit(this);
    mNameField->setMaxLength(kMaxLength);
    mCaption->setBuddy(mNameField);
    // The name becomes a folder of the show and goes into Dravish texts.
    mHint = new QLabel(QStringLiteral("Not allowed: + ? ` : ; / \\ \" . .."), this);
    mHint->setToolTip(QStringLiteral("A name cannot hold + ? ` : ; / \\ or \", nor be . or .."));
    mHint->setTextFormat(Qt::PlainText);
    mHint->setForegroundRole(QPalette::PlaceholderText);
    mHint->setVisible(false);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mRenameButton = new SuperPushButton(QStringLiteral("Rename"), this);
    // For an empty name the setText below changes nothing and emits no textChanged, so the
    // starting state is set here.
    mRenameButton->setEnabled(false);
    QVBoxLayout *layout = CueStackSheet::SheetLayout(this);
    layout->addWidget(mCaption);
    layout->addWidget(mNameField);
    layout->addStretch(1);
    layout->addLayout(CueStackSheet::ButtonRow(mCancelButton, mRenameButton, mHint));

    connect(mNameField, &QLineEdit::textChanged, this, &RenameCueStackWindow::NameField_TextChanged);
    connect(mRenameButton, &QPushButton::clicked, this, &RenameCueStackWindow::RenameButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Set after the connections, so the given name is checked too and its hint can show at once.
    mNameField->setText(name);
    mNameField->selectAll();
}

bool RenameCueStackWindow::Changed() const
{
    // "Main" against "MAIN" counts as unchanged.
    return mNameField->text().compare(mOriginalName, Qt::CaseInsensitive) != 0;
}

void RenameCueStackWindow::NameField_TextChanged()
{
    const QString text = mNameField->text();
    const bool acceptable = FileExtensions::IsAcceptableName(text);
    mRenameButton->setEnabled(acceptable && Changed());
    mHint->setVisible(!text.isEmpty() && !acceptable);
}

void RenameCueStackWindow::RenameButton_Pressed()
{
    // The button's state holds the verdict of the last check, so the name is not tested for
    // acceptability again.
    if (!mRenameButton->isEnabled())
        return;
    if (Changed())
        emit RenameCueStack(this, mOriginalName, mNameField->text());
    accept();
}
