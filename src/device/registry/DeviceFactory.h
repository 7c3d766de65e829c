// Makes the device object for a model identifier. It lives with the registry,
// the one place that knows every kind: the base class knows none of its
// subclasses.
#pragma once

#include <QtGlobal>
#include <memory>

class Device;

namespace DeviceFactory {

// A Morvantis, Touchscreen, Node or UnknownDevice (model -1) for the model, or none.
std::shared_ptr<Device> NewInstanceFromModel(qint64 model);

} // namespace DeviceFactory
