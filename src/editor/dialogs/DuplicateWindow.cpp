/*
 * Asks for the number or the name of a copy and hands the answer out by signal. Instance gives the
 * one open sheet, the opener fills its public fields, and activating the window turns those into
 * the caption and the proposed text, so the fields have to be set before the sheet is shown. A
 * non-empty newName picks the name mode; otherwise GetString and GetID translate between stored
 * and shown numbers.
 */
#include "editor/dialogs/DuplicateWindow.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Clears itself when the closed dialog is deleted (WA_DeleteOnClose), so the next Instance call
// makes a new one.
QPointer<DuplicateWindow> sOpen;

} // namespace

DuplicateWindow *DuplicateWindow::Instance(QWidget *parent)
{
    if (!sOpen)
        sOpen = new DuplicateWindow(parent);
    return sOpen;
}

DuplicateWindow::DuplicateWindow(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mCaption(new QLabel(QStringLiteral("Duplicate [X] as [Y]:"), this))
    , mNumberField(new SuperTextField(this))
    , mDuplicateButton(new SuperPushButton(QStringLiteral("Duplicate"), this))
    , mCancelButton(new SuperPushButton(QStringLiteral("Cancel"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Duplicate"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(400, 120);
    setSizeGripEnabled(false);
    mCaption->setBuddy(mNumberField);
    mCaption->setWordWrap(true);
    mNumberField->allowNumbersOnly = false;
    mDuplicateButton->setDefault(true);
    mDuplicateButton->setEnabled(false);
    mDuplicateButton->setMinimumWidth(80);
    mCancelButton->setMinimumWidth(80);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mDuplicateButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(mCaption);
    layout->addSpacing(6);
    layout->addWidget(mNumberField);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(mNumberField, &QLineEdit::textChanged, this,
            [this](const QString &text) { mDuplicateButton->setEnabled(!text.isEmpty()); });
    connect(mDuplicateButton, &QPushButton::clicked, this, [this] { DuplicateButton_Pressed(); });
    // Escape and Cancel close without an answer.
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool DuplicateWindow::event(QEvent *event)
{
    // Filled in on activation, not in the constructor, where the opener has not set the fields
    // yet.
    if (event->type() == QEvent::WindowActivate)
        Activated();
    return QDialog::event(event);
}

void DuplicateWindow::Activated()
{
    // The proposal is made anew, selected so typing replaces it.
    if (!newName.isEmpty()) {
        mCaption->setText(QStringLiteral("Create a copy of \"%1\" as :").arg(oldName));
        mNumberField->setText(newName);
    } else {
        // Both values go in with one arg call, so a "%2" inside objectName would not be replaced
        // in turn.
        mCaption->setText(QStringLiteral("Create a copy of %1 %2 as %1:").arg(objectName, GetString(srcID)));
        mNumberField->setText(GetString(dstID));
    }
    mNumberField->selectAll();
    mNumberField->setFocus();
}

void DuplicateWindow::DuplicateButton_Pressed()
{
    if (mNumberField->text().isEmpty())
        return;
    // Emitted before accept, while the window the receivers get is still open.
    if (!newName.isEmpty())
        emit DuplicateByName(this, oldName, mNumberField->text());
    else
        emit Duplicate(this, srcID, GetID(mNumberField->text()));
    accept();
}

qint64 DuplicateWindow::GetID(const QString &text) const
{
    if (numberOfText)
        if (const std::optional<qint64> number = numberOfText(text))
            return *number;
    // Reads the leading number and drops the rest: "12 b" gives 12, ".5" gives 0.5, "abc" gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    const double number = match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
    // Rounded, not cut: 1.15 * 100 is 114.99... as a double and must become 115.
    return qint64(std::llround(number * idMultiplier));
}

QString DuplicateWindow::GetString(qint64 id) const
{
    if (numberText)
        return numberText(id);
    if (idMultiplier <= 0)
        return QString::number(id);
    // Fifteen significant digits hide binary noise, and whole numbers show no decimals: 200 with
    // multiplier 100 is "2".
    return QString::number(double(id) / idMultiplier, 'g', 15);
}
