// The record that ties one row of the device list to its device (a device
// row) or marks it as a show of the controller row above it (a show row).
#pragma once

#include "device/Device.h"

#include <QMetaType>
#include <QPointer>
#include <memory>

struct MVDeviceListRowData
{
    // Held weakly: a row can outlive its device until the queued rebuild.
    QPointer<Device> device;
    bool isActive = false;
    bool isShow = false;
    bool markedForDelete = false;
    QString showPath;
    bool visited = false;
};

using MVDeviceListRowDataRef = std::shared_ptr<MVDeviceListRowData>;
Q_DECLARE_METATYPE(MVDeviceListRowDataRef)
