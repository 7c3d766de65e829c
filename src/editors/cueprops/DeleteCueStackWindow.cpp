/*
 * Asks for confirmation and reports the answer: the constructor builds the sheet from the
 * CueStackSheet helpers, and the Delete button emits the name it was given before closing the
 * dialog.
 */
#include "editors/cueprops/DeleteCueStackWindow.h"

#include "controls/buttons/SuperPushButton.h"
#include "editors/cueprops/CueStackSheet.h"

#include <QLabel>
#include <QVBoxLayout>

DeleteCueStackWindow::DeleteCueStackWindow(bool cueStack, const QString &name, QWidget *parent)
    : QDialog(parent)
    , mStackName(name)
{
    CueStackSheet::MakeSheet(this, QStringLiteral("Delete Cue Stack"));
    mCaption = new QLabel(QStringLiteral("Are you sure you want to delete the ") + CueStackSheet::Word(cueStack) + QStringLiteral(" \"")
                              + name + QStringLiteral("\"?"),
                          this);
    mCaption->setWordWrap(true);
    // The name is free text; as plain text, a name holding something like "<b>" is shown literally
    // instead of being read as markup.
    mCaption->setTextFormat(Qt::PlainText);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mDeleteButton = new SuperPushButton(QStringLiteral("Delete"), this);
    QVBoxLayout *layout = CueStackSheet::SheetLayout(this);
    layout->addWidget(mCaption);
    layout->addStretch(1);
    layout->addLayout(CueStackSheet::ButtonRow(mCancelButton, mDeleteButton));
    connect(mDeleteButton, &QPushButton::clicked, this, &DeleteCueStackWindow::DeleteButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DeleteCueStackWindow::DeleteButton_Pressed()
{
    // Emitted before accept(), so with a direct connection the receiver runs while the dialog is
    // still open.
    emit DeleteCueStack(this, mStackName);
    accept();
}
