// The pane shown for a table entry whose room has not registered its pane yet:
// the class name and the device's name, nothing editable.
#pragma once

#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>

class Device;
class QLabel;

class StandInInspectorPane : public InspectorPane
{
    Q_OBJECT

public:
    explicit StandInInspectorPane(const QString &paneClass, QWidget *parent = nullptr);

    void InitializeInspector(Device *device) override;
    Device *device() const;

private:
    QLabel *mLabel = nullptr;
    QPointer<Device> mDevice;
};

// A stand-in for a pane that listens to the device's settings; a receiver also
// takes the device's edit state (its touchedDelegate) on to the buttons.
class StandInValuePane : public StandInInspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    StandInValuePane(const QString &paneClass, bool receiver, QWidget *parent = nullptr);

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

private:
    bool mReceiver = false;
};
