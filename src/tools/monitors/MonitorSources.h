// What the shell hands the monitors: the devices it knows, to name senders.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Device;

using DeviceListSource = std::function<QList<std::shared_ptr<Device>>()>;

namespace MonitorSources {

// The name of the first device at that IPv4 address (any case); none when no device is there.
std::optional<QString> DeviceNameAt(const DeviceListSource &devices, const QString &address);

} // namespace MonitorSources
