// The file requests of a show controller in local-folder mode (an offline
// show, unpacked into a folder, served as if it were a controller;
// MorvantisLocal.cpp). Every path, cleaned and with links resolved, must lie
// inside the show folder (the base path); anything else is answered with
// FILE_ReceiveError 403. Answers come on a deferred call, never inside the
// request. The controller owns it and forwards here while localFile is set.
#pragma once

#include "device/DeviceResource.h"

#include <QObject>
#include <QVariant>

class MVWebDAVListener;

class MorvantisLocalFolder : public QObject
{
    Q_OBJECT

public:
    explicit MorvantisLocalFolder(QObject *controller);

    bool LocalGetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                          MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                              const QVariant &userData);
    bool LocalRequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                  MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
                               MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestStoreLocalFile(const QString &basePath, const QString &path, const QString &sourceFile,
                                    MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                                   MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestDeletePath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                const QVariant &userData);
    bool LocalRequestMoveFile(const QString &basePath, const QString &sourcePath,
                              const QString &destinationPath, MVWebDAVListener *listener,
                              const QVariant &userData, bool doNotReplace);
    bool LocalRequestCopyFile(const QString &basePath, const QString &sourcePath,
                              const QString &destinationPath, MVWebDAVListener *listener,
                              const QVariant &userData);
    bool LocalRequestCreateDirectory(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData);

private:
    // The deferred answers of local-folder mode. Each record is a list: the
    // listener first, the caller's user data last; a listing is a list of item
    // records (listener, path, date, size, is-folder, user data).
    void GetDirectoryListingFromPathCallback(const QVariantList &listing);
    void RequestACKCallback(const QVariantList &record);
    void RequestErrorCallback(const QVariantList &record);
    void RequestLocalLoadFileCallback(const QVariantList &record);
    void RequestLocalLoadResourceCallback(const QVariantList &record);
    void PostLocalACK(MVWebDAVListener *listener, const QString &path, qint64 kind, const QVariant &userData);
    void PostLocalError(MVWebDAVListener *listener, qint64 code, const QString &path,
                        const QVariant &userData);
    // A path outside the show folder: logged, and answered with kOutsideShowFolder.
    void RefuseOutsideShowFolder(MVWebDAVListener *listener, const QString &path, const QVariant &userData);
    // The same for one path that does not resolve inside the folder; true when refused.
    bool RefusedOutsideShowFolder(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                  const QVariant &userData);
};
