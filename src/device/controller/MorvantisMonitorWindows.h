// The live monitor windows of a show controller (CPU info, front panel, clock,
// log and the others): at most one of each kind per device, made through
// DeviceServices the first time and brought to the front afterwards. Windows
// are QObjects of the window layer, held weakly; one that closes empties only
// its own reference. The controller owns it and forwards its Show...Window and
// DelegateClose...Window calls here.
#pragma once

#include "device/DeviceServices.h"

#include <QObject>
#include <QPointer>
#include <array>

class Morvantis;

class MorvantisMonitorWindows : public QObject
{
    Q_OBJECT

public:
    explicit MorvantisMonitorWindows(Morvantis &controller);

    void Show(DeviceServices::MonitorKind kind);
    // The window of that kind closed: its reference goes.
    void Closed(DeviceServices::MonitorKind kind);
    // Run by Dispose: closes every monitor window open on the device.
    void CloseAll();
    // The window open of a kind, or null.
    QPointer<QObject> &window(DeviceServices::MonitorKind kind);

private:
    static constexpr int kKinds = int(DeviceServices::MonitorKind::Zones) + 1;

    Morvantis &mController;
    std::array<QPointer<QObject>, kKinds> mWindows;
};
