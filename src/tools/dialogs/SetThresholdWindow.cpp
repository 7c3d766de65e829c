/*
 * Edits one number and hands it to a setter supplied by the opener. ValueOf is the single test of
 * the text: the change handler uses it to enable Set, and the press handler uses it again to
 * obtain the value. The setter runs before the dialog is accepted, and Cancel leaves without
 * calling it.
 */
#include "tools/dialogs/SetThresholdWindow.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/dialogs/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SetThresholdWindow::SetThresholdWindow(qint64 threshold, std::function<void(qint64)> setter, QWidget *parent)
    : QDialog(parent)
    , mSetter(std::move(setter))
{
    setWindowTitle(QStringLiteral("Set Receive Threshold"));
    setModal(true);
    setMinimumSize(64, 64);
    resize(400, 212);

    mCaption = new QLabel(QStringLiteral("Set the Receive Threshold for this 2-Wire Module:"), this);
    mCaption1 = new QLabel(
        QStringLiteral("This value sets the threshold used by the module to properly receive messages from "
                       "stations.  This value must be higher than the highest \"low\" calibration value, and lower "
                       "than the lowest \"high\" calibration value.  It should only be changed if communication "
                       "errors are occurring.  The default value is 1800."),
        this);
    mCaption1->setWordWrap(true);
    DialogParts::UseSmallFont(mCaption1);
    mThresholdField = new SuperTextField(this);
    // Digits only: a letter typed among them would be read as the number before it.
    mThresholdField->allowNumbersOnly = true;
    mThresholdField->setPlaceholderText(QStringLiteral("0 ... 4095"));
    mCaption->setBuddy(mThresholdField);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mSetButton = new SuperPushButton(QStringLiteral("Set"), this);
    QHBoxLayout *buttons = DialogParts::ButtonRow({ mCancelButton, mSetButton });
    mSetButton->setDefault(true);
    // Off until ThresholdField_TextChanged has seen a valid text.
    mSetButton->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(mCaption);
    layout->addWidget(mCaption1, 1);
    layout->addWidget(mThresholdField);
    layout->addLayout(buttons);
    setTabOrder(mThresholdField, mSetButton);
    setTabOrder(mSetButton, mCancelButton);

    connect(mThresholdField, &SuperTextField::TextChanged, this, &SetThresholdWindow::ThresholdField_TextChanged);
    connect(mSetButton, &QPushButton::clicked, this, &SetThresholdWindow::SetButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Filled after the connections are made, so that a TextChanged caused by this text already
    // reaches the handler that enables Set.
    mThresholdField->setText(QString::number(threshold));
    mThresholdField->setFocus();
}

// Gives the number, or -1 for a text that is no valid threshold. Zero is valid, so callers must
// test for a negative result. "1800" gives 1800, while "" and "12a" give -1.
qint64 SetThresholdWindow::ValueOf(const QString &text)
{
    if (text.isEmpty())
        return -1;
    // toLongLong would also accept a sign or surrounding spaces, so "+5" and " 5" are turned away
    // here.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // ok is false when the digits overflow qint64, and that too ends as -1.
    return ok && value <= kMaximum ? value : -1;
}

void SetThresholdWindow::ThresholdField_TextChanged()
{
    mSetButton->setEnabled(ValueOf(mThresholdField->text()) >= 0);
}

void SetThresholdWindow::SetButton_Pressed()
{
    const qint64 value = ValueOf(mThresholdField->text());
    if (value < 0)
        return;
    // An empty std::function would throw when called, so without a setter the dialog just closes
    // as accepted.
    if (mSetter)
        mSetter(value);
    accept();
}
