// The file requests of local-folder mode (an offline show served as if it were a
// controller): not built yet. Until then each refuses, so no answer is awaited.
#include "Morvantis.h"

#include "common/DebugExtensions.h"

namespace {

bool NotYetAvailable(const char *request)
{
    DebugExtensions::Log(QStringLiteral("Local-folder mode cannot answer ") + QLatin1String(request)
                         + QStringLiteral(" yet"));
    return false;
}

} // namespace

bool Morvantis::LocalGetDirectoryListingFromPath(const QString &, const QString &, MVWebDAVListener *,
                                                 const QVariant &)
{
    return NotYetAvailable("GetDirectoryListingFromPath");
}

bool Morvantis::LocalRequestLoadFile(const QString &, const QString &, MVWebDAVListener *, const QVariant &)
{
    return NotYetAvailable("RequestLoadFile");
}

bool Morvantis::LocalRequestLoadResource(const QString &, const DeviceResourcePtr &, MVWebDAVListener *,
                                         const QVariant &)
{
    return NotYetAvailable("RequestLoadResource");
}

bool Morvantis::LocalRequestStoreFile(const QString &, const QString &, const QByteArray &,
                                      MVWebDAVListener *, const QVariant &)
{
    return NotYetAvailable("RequestStoreFile");
}

bool Morvantis::LocalRequestStoreResource(const QString &, const DeviceResourcePtr &, MVWebDAVListener *,
                                          const QVariant &)
{
    return NotYetAvailable("RequestStoreResource");
}

bool Morvantis::LocalRequestDeletePath(const QString &, const QString &, MVWebDAVListener *, const QVariant &)
{
    return NotYetAvailable("RequestDeletePath");
}

bool Morvantis::LocalRequestMoveFile(const QString &, const QString &, const QString &, MVWebDAVListener *,
                                     const QVariant &, bool)
{
    return NotYetAvailable("RequestMoveFile");
}

bool Morvantis::LocalRequestCopyFile(const QString &, const QString &, const QString &, MVWebDAVListener *,
                                     const QVariant &)
{
    return NotYetAvailable("RequestCopyFile");
}

bool Morvantis::LocalRequestCreateDirectory(const QString &, const QString &, MVWebDAVListener *,
                                            const QVariant &)
{
    return NotYetAvailable("RequestCreateDirectory");
}
