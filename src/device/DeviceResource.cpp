#include "device/DeviceResource.h"

#include "common/DebugExtensions.h"
#include "common/WeakRef.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QTimer>
#include <QVariant>

std::optional<DeviceResource::ByteRange> DeviceResource::Range() const
{
    return std::nullopt;
}

bool DeviceResource::ReadCutByRange() const
{
    return false;
}

QString DeviceResource::StoreRefusal() const
{
    return QString();
}

std::optional<DeviceResource::ByteRange> DeviceResource::StoreRange() const
{
    return Range();
}

bool RefuseUnstorableRecord(QObject *context, const DeviceResource &resource, MVWebDAVListener *listener,
                            const QVariant &userData)
{
    const QString refusal = resource.StoreRefusal();
    if (refusal.isEmpty())
        return false;
    const QString path = resource.Path();
    DebugExtensions::Log(QStringLiteral("Store of ") + path + QStringLiteral(" refused: ") + refusal);
    if (listener) {
        // Answers never come inside the request, live or local.
        const WeakRef<MVWebDAVListener> held(listener);
        QTimer::singleShot(0, context, [held, path, userData] {
            if (MVWebDAVListener *alive = held.get())
                alive->FILE_ReceiveError(DeviceResource::kStoreRefused, path, userData);
        });
    }
    return true;
}
