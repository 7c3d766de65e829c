/*
 * Lets the user pick debug categories and sends them to the controller as one number. The category
 * table drives the constructor, which builds a checkbox and an explanation per row and files both
 * under the category's bit, so setDebugFlags and debugFlags can walk the bits without knowing the
 * screen order. OK turns the boxes into a mask and the mask into a command for the controller
 * given to setMorvantis. It closes the window when the send succeeds or no controller is set.
 */
#include "tools/dialogs/LogDebugWindow.h"

#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/dialogs/DialogParts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One row of the window. The bit is both the exponent in the mask and the index into mBoxes and
// mLabels, so the rows must use each value from 0 to kCategories - 1 exactly once; a gap would
// leave a null box that debugFlags dereferences.
struct Category
{
    int bit;
    const char *caption;
    const char *explanation;
};

// In screen order (by caption); each box stands for one bit.
const Category kRows[LogDebugWindow::kCategories] = {
    { 2, "Button Events", "Logs any press/release or close/open received by the hardware." },
    { 4, "Cue Events", "Logs cue-related events such as recording or playing cues." },
    { 1, "Dravish Commands", "Logs every Dravish command executed by the system." },
    { 7, "JavaScript", "Logs JavaScript 'print' output." },
    { 9, "MIDI Commands", "Logs incoming MIDI messages." },
    { 6, "Real-Time Clock Events", "Logs events related to the real-time clock or the NTP Server." },
    { 3, "Show Events", "Logs switching and/or loading show files." },
    { 8, "Trigger Functions", "Logs Button/Contact/Control Functions." },
    { 0, "UDP Messages", "Logs incoming UDP Dravish messages." },
    { 5, "Variable Assignments", "Logs assignments made to variables." },
};

QPointer<LogDebugWindow> &SharedSlot()
{
    // A QPointer goes back to null when the window is destroyed, which is how Shared notices that
    // it needs a new one.
    static QPointer<LogDebugWindow> window;
    return window;
}

} // namespace

LogDebugWindow *LogDebugWindow::Shared()
{
    QPointer<LogDebugWindow> &slot = SharedSlot();
    if (!slot)
        slot = new LogDebugWindow;
    return slot;
}

LogDebugWindow::LogDebugWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Debug Logging"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(64, 64);
    resize(426, 500);

    mTitleLabel = new QLabel(QStringLiteral("Enable logging of the following debug messages:"), this);
    // Sized beforehand because the rows arrive in caption order and are stored by bit: the first
    // one, Button Events, goes to index 2.
    mBoxes.resize(kCategories);
    mLabels.resize(kCategories);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(mTitleLabel);
    layout->addSpacing(8);
    QWidget *previous = nullptr;
    for (const Category &category : kRows) {
        auto *box = new SuperCheckbox(QString::fromUtf8(category.caption), this);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        auto *label = new QLabel(QString::fromUtf8(category.explanation), this);
        label->setWordWrap(true);
        DialogParts::UseSmallFont(label);
        auto *indented = new QHBoxLayout;
        indented->setContentsMargins(22, 0, 0, 0);
        indented->addWidget(label);
        auto *row = new QVBoxLayout;
        row->setContentsMargins(12, 0, 0, 6);
        row->setSpacing(0);
        row->addWidget(box);
        row->addLayout(indented);
        layout->addLayout(row);
        mBoxes[category.bit] = box;
        mLabels[category.bit] = label;
        // SetCheckboxes returns at once unless Option is down; then the new state of the clicked
        // box spreads to the rest.
        connect(box, &SuperCheckbox::UserChanged, this, [this, box] { SetCheckboxes(box->isChecked()); });
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    mFailureLabel = new QLabel(this);
    mFailureLabel->setWordWrap(true);
    mFailureLabel->hide();
    DialogParts::UseErrorColor(mFailureLabel);
    layout->addStretch(1);
    layout->addWidget(mFailureLabel);

    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("OK"), this);
    layout->addLayout(DialogParts::ButtonRow({ mCancelButton, mOKButton }));
    mOKButton->setDefault(true);
    // By now previous holds the last checkbox, so the tab order runs on from the rows to Cancel
    // and OK.
    setTabOrder(previous, mCancelButton);
    setTabOrder(mCancelButton, mOKButton);

    connect(mOKButton, &QPushButton::clicked, this, &LogDebugWindow::OKButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

Morvantis *LogDebugWindow::morvantis() const
{
    return mMorvantis;
}

void LogDebugWindow::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}

qint64 LogDebugWindow::debugFlags() const
{
    qint64 mask = 0;
    // Boxes 1 and 3 checked give 2 + 8 = 10.
    for (int bit = 0; bit < kCategories; ++bit)
        if (mBoxes[bit]->isChecked())
            mask += qint64(1) << bit;
    return mask;
}

void LogDebugWindow::setDebugFlags(qint64 mask)
{
    // Boxes whose bit is clear are unchecked too, so nothing remains of the former choice: 10
    // leaves just boxes 1 and 3 checked.
    for (int bit = 0; bit < kCategories; ++bit)
        mBoxes[bit]->setSelected((mask & (qint64(1) << bit)) != 0);
}

void LogDebugWindow::SetCheckboxes(bool state)
{
    if (!ModifierKeyDetector::OptionKeyDown())
        return;
    for (SuperCheckbox *box : std::as_const(mBoxes))
        box->setSelected(state);
}

QString LogDebugWindow::CommandFor(qint64 mask)
{
    return QStringLiteral("\"debug.all\"=") + QString::number(mask);
}

bool LogDebugWindow::event(QEvent *event)
{
    // Each activation puts the focus back on OK, also when the user returns from another window.
    // The event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate)
        mOKButton->setFocus();
    return QDialog::event(event);
}

void LogDebugWindow::OKButton_Pressed()
{
    // Without a controller, or once it has been destroyed and the QPointer is null, the send is
    // skipped and the window closes as accepted. For boxes 1 and 3 the command is "debug.all"=10.
    if (mMorvantis && !mMorvantis->SendDravish(CommandFor(debugFlags()), nullptr, QVariant(), -1)) {
        // Nothing reached the controller: the window stays, so the choice is not lost.
        mFailureLabel->setText(QStringLiteral("The debug settings could not be sent to \"")
                               + Variant::ToString(mMorvantis->deviceName->value())
                               + QStringLiteral("\": it is out of reach or busy. Try again in a moment."));
        mFailureLabel->show();
        return;
    }
    accept();
}
