/*
 * Shows a pane's class name and the bound device's name in a centred label. The value variant
 * builds on the same binding and, as a receiver, also takes the device's edit state and passes it
 * on to the buttons.
 */
#include "navigator/inspectors/StandInInspectorPane.h"

#include "common/values/Variant.h"
#include "device/Device.h"
#include "device/values/ValueController.h"

#include <QLabel>
#include <QVBoxLayout>

StandInInspectorPane::StandInInspectorPane(const QString &paneClass, QWidget *parent)
    : InspectorPane(parent)
    , mLabel(new QLabel(this))
{
    setPaneClass(paneClass);
    setAccessibleName(paneClass);
    mLabel->setAccessibleName(QStringLiteral("Inspector pane"));
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    resize(320, 240);
}

Device *StandInInspectorPane::device() const
{
    return mDevice.data();
}

void StandInInspectorPane::InitializeInspector(Device *device)
{
    // A QPointer, so device() gives null once the device is destroyed. A null device is accepted
    // and leaves the name line empty.
    mDevice = device;
    const QString name = device ? Variant::ToString(device->deviceName->value()) : QString();
    mLabel->setText(paneClass() + QStringLiteral("\n") + name);
}

StandInValuePane::StandInValuePane(const QString &paneClass, bool receiver, QWidget *parent)
    : StandInInspectorPane(paneClass, parent)
    , mReceiver(receiver)
{ }

void StandInValuePane::InitializeInspector(Device *device)
{
    StandInInspectorPane::InitializeInspector(device);
    // A non-receiver leaves the device's current touched delegate in place.
    if (device && mReceiver)
        device->setTouchedDelegate(this);
}

void StandInValuePane::ValueTouched(qint64 state)
{
    PassEditState(state);
}

// Nothing to refresh: the label's text is set at binding.
void StandInValuePane::ValueUpdated(ValueController *)
{ }
