// A non-modal notice to the user about a device, shown by the windows above the
// device layer. The registry waits for nothing: it shows a notice and goes on.
#pragma once

#include <QString>
#include <functional>

class DeviceNoticeHook
{
public:
    virtual ~DeviceNoticeHook() = default;

    // Shows the notice without blocking; calls closed() once when the user has
    // dismissed it (or at once when it could not be shown).
    virtual void ShowDeviceNotice(const QString &message, const QString &explanation,
                                  std::function<void()> closed)
        = 0;
};
