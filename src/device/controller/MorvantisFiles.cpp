// The file requests of a show controller: with localFile set the local-folder
// forms in MorvantisLocal.cpp answer, otherwise the file channel's WebDAV pool.
#include "device/controller/Morvantis.h"

#include "device/controller/MorvantisFileChannel.h"
#include "device/controller/MorvantisLocalFolder.h"
#include "device/controller/MorvantisSettingRequests.h"
#include "transport/http/MVHTTPSocket.h"

#include <algorithm>

// ---- Pool

MVWebDAVSocket *Morvantis::NextAvailableWebDAVSocket(const QString &basePath)
{
    // Pool calls have no localFile check, unlike the requests further down: they reach the channel
    // even while a local folder is served. The result is null when all eight slots are taken.
    return mFiles->NextAvailableWebDAVSocket(basePath);
}

void Morvantis::ReleaseWebDAVSocket(MVWebDAVSocket *socket)
{
    mFiles->ReleaseWebDAVSocket(socket);
}

MVWebDAVSocket *Morvantis::webDAVSocket(int slot) const
{
    // The slot goes on as given; the pool numbers its slots 0 to 7.
    return mFiles->webDAVSocket(slot);
}

// Ends what still runs for a listener, in two steps: its live sockets are released, then the
// setting requests drop it.
void Morvantis::DequeueRequestsForListener(MVHTTPListener *listener)
{
    // Requests may run without a listener, so a null here would match their sockets below and
    // release them all.
    if (!listener)
        return;
    // The pool's sockets are this object's children; a released one awaits deletion.
    QList<MVHTTPSocket *> sockets = findChildren<MVHTTPSocket *>(Qt::FindDirectChildrenOnly);
    // Children come in the order they were added, not by index: sockets with indexes 2, 0, 1 are
    // released as 0, 1, 2.
    std::sort(sockets.begin(), sockets.end(),
              [](const MVHTTPSocket *a, const MVHTTPSocket *b) { return a->index() < b->index(); });
    // The list is a snapshot, so a release that changes the children does not disturb the loop. A
    // released socket is still a child until its deletion, hence the check that keeps it from
    // being released twice.
    for (MVHTTPSocket *socket : std::as_const(sockets))
        if (!socket->released() && socket->listener() == listener)
            socket->Release(); // which empties its slot
    // Setting requests are handed over together with their listener, so going through the sockets
    // alone would not cover them.
    mSettingRequests->ForgetListener(listener);
}

// ---- Credentials of the file channel

QString Morvantis::httpAuthCache() const
{
    // Reading can change state despite the const: the channel forgets credentials once the
    // preferred address differs. Ask again each time instead of keeping a copy.
    return mFiles->httpAuthCache();
}

void Morvantis::setHttpAuthCache(const QString &credentials)
{
    mFiles->setHttpAuthCache(credentials);
}

bool Morvantis::httpUnlocked() const
{
    // False does not always mean a refusal; a changed preferred address locks the channel too.
    return mFiles->httpUnlocked();
}

void Morvantis::setHttpUnlocked(bool unlocked)
{
    mFiles->setHttpUnlocked(unlocked);
}

qint64 Morvantis::authFailCount() const
{
    // The count is a plain stored number, read and set without the address check that the
    // credentials have.
    return mFiles->authFailCount();
}

void Morvantis::setAuthFailCount(qint64 count)
{
    mFiles->setAuthFailCount(count);
}

// ---- Requests

bool Morvantis::GetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                            MVWebDAVListener *listener, const QVariant &userData)
{
    // The choice is made anew on each call, so a change of localFile affects the next request, not
    // one already handed over.
    if (!localFile.isEmpty())
        return mLocal->LocalGetDirectoryListingFromPath(basePath, path, listener, userData);
    return mFiles->GetDirectoryListingFromPath(basePath, path, listener, userData);
}

bool Morvantis::RequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                const QVariant &userData)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestLoadFile(basePath, path, listener, userData);
    return mFiles->RequestLoadFile(basePath, path, listener, userData);
}

bool Morvantis::RequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                    MVWebDAVListener *listener, const QVariant &userData)
{
    // A null resource is turned away before either side sees it; the listener hears nothing, and
    // false is the only sign.
    if (!resource)
        return false;
    if (!localFile.isEmpty())
        return mLocal->LocalRequestLoadResource(basePath, resource, listener, userData);
    return mFiles->RequestLoadResource(basePath, resource, listener, userData);
}

bool Morvantis::RequestFetchFileInto(const QString &basePath, const QString &path, MVWebDAVSink *sink,
                                     MVWebDAVListener *listener, const QVariant &userData)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestFetchFileInto(basePath, path, sink, listener, userData);
    return mFiles->RequestFetchFileInto(basePath, path, sink, listener, userData);
}

bool Morvantis::RequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
                                 MVWebDAVListener *listener, const QVariant &userData)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestStoreFile(basePath, path, data, listener, userData);
    // True means begun, not stored: after a 409 for a missing folder the channel can make the
    // folder and send the store once more.
    return mFiles->RequestStoreFile(basePath, path, data, listener, userData);
}

bool Morvantis::RequestStoreLocalFile(const QString &basePath, const QString &path, const QString &sourceFile,
                                      MVWebDAVListener *listener, const QVariant &userData)
{
    // Both names are QStrings, so swapped arguments would still compile: path is the target under
    // basePath, sourceFile the file to read.
    if (!localFile.isEmpty())
        return mLocal->LocalRequestStoreLocalFile(basePath, path, sourceFile, listener, userData);
    return mFiles->RequestStoreLocalFile(basePath, path, sourceFile, listener, userData);
}

bool Morvantis::RequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                                     MVWebDAVListener *listener, const QVariant &userData)
{
    if (!resource)
        return false;
    if (!localFile.isEmpty())
        return mLocal->LocalRequestStoreResource(basePath, resource, listener, userData);
    // A renumbering store continues after an answer and may wait for a free socket, so its end is
    // known only through the listener.
    return mFiles->RequestStoreResource(basePath, resource, listener, userData);
}

bool Morvantis::RequestDeletePath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                  const QVariant &userData)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestDeletePath(basePath, path, listener, userData);
    return mFiles->RequestDeletePath(basePath, path, listener, userData);
}

bool Morvantis::RequestMoveFile(const QString &basePath, const QString &sourcePath,
                                const QString &destinationPath, MVWebDAVListener *listener,
                                const QVariant &userData, bool doNotReplace)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestMoveFile(basePath, sourcePath, destinationPath, listener, userData,
                                            doNotReplace);
    return mFiles->RequestMoveFile(basePath, sourcePath, destinationPath, listener, userData, doNotReplace);
}

// Unlike a move, a copy has no doNotReplace to pass on.
bool Morvantis::RequestCopyFile(const QString &basePath, const QString &sourcePath,
                                const QString &destinationPath, MVWebDAVListener *listener,
                                const QVariant &userData)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestCopyFile(basePath, sourcePath, destinationPath, listener, userData);
    return mFiles->RequestCopyFile(basePath, sourcePath, destinationPath, listener, userData);
}

bool Morvantis::RequestCreateDirectory(const QString &basePath, const QString &path,
                                       MVWebDAVListener *listener, const QVariant &userData)
{
    if (!localFile.isEmpty())
        return mLocal->LocalRequestCreateDirectory(basePath, path, listener, userData);
    // The channel remembers folders known missing until something makes them, such as "timecode/"
    // under "shows/Gala/".
    return mFiles->RequestCreateDirectory(basePath, path, listener, userData);
}
