// The file requests: the show's path goes in front; writes to a show unpacked
// from an archive mark the window changed before they are forwarded.
#include "editor/window/EditorWindow.h"

#include "device/controller/Morvantis.h"

// Forwards the window's file requests to mMorvantis, with mShowPath as the first argument, and
// returns its answer. Reads are one expression that gives false without a device. Writes go
// through three steps in a fixed order: test the device, call MarkChanged if mBundlePath is set,
// forward. Listener and userData are handed through untouched, so results do not pass through
// these methods.
bool EditorWindow::GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                               const QVariant &userData)
{
    return mMorvantis && mMorvantis->GetDirectoryListingFromPath(mShowPath, path, listener, userData);
}

// Reading leaves the show as it is, so nothing is marked here even when mBundlePath is set.
bool EditorWindow::RequestLoadFile(const QString &path, MVWebDAVListener *listener, const QVariant &userData)
{
    return mMorvantis && mMorvantis->RequestLoadFile(mShowPath, path, listener, userData);
}

bool EditorWindow::RequestFetchFileInto(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                                        const QVariant &userData)
{
    return mMorvantis && mMorvantis->RequestFetchFileInto(mShowPath, path, sink, listener, userData);
}

bool EditorWindow::RequestLoadResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                                       const QVariant &userData)
{
    return mMorvantis && mMorvantis->RequestLoadResource(mShowPath, resource, listener, userData);
}

// Only the destination is written, but that alone changes the show, so a copy is marked like a
// store.
bool EditorWindow::RequestCopyFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                   const QVariant &userData)
{
    // Tested before the marking: without a device nothing is sent, and the window must not appear
    // changed.
    if (!mMorvantis)
        return false;
    // An empty mBundlePath means the show was not unpacked from an archive, and then the request
    // leaves the modified mark alone.
    if (!mBundlePath.isEmpty())
        MarkChanged();
    // The mark is already set at this point and stays even if the request returns false.
    return mMorvantis->RequestCopyFile(mShowPath, source, destination, listener, userData);
}

// A new directory counts as a change even while it is empty.
bool EditorWindow::RequestCreateDirectory(const QString &path, MVWebDAVListener *listener,
                                          const QVariant &userData)
{
    if (!mMorvantis)
        return false;
    if (!mBundlePath.isEmpty())
        MarkChanged();
    return mMorvantis->RequestCreateDirectory(mShowPath, path, listener, userData);
}

bool EditorWindow::RequestDeletePath(const QString &path, MVWebDAVListener *listener, const QVariant &userData)
{
    if (!mMorvantis)
        return false;
    if (!mBundlePath.isEmpty())
        MarkChanged();
    return mMorvantis->RequestDeletePath(mShowPath, path, listener, userData);
}

// Does no test or marking of its own, because the longer overload does both. The false lets the
// move replace an existing destination.
bool EditorWindow::RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                   const QVariant &userData)
{
    return RequestMoveFile(source, destination, listener, userData, false);
}

// Both forms of the move end here, so the window is marked once per request.
bool EditorWindow::RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                   const QVariant &userData, bool doNotReplace)
{
    if (!mMorvantis)
        return false;
    if (!mBundlePath.isEmpty())
        MarkChanged();
    return mMorvantis->RequestMoveFile(mShowPath, source, destination, listener, userData, doNotReplace);
}

bool EditorWindow::RequestStoreFile(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                                    const QVariant &userData)
{
    if (!mMorvantis)
        return false;
    if (!mBundlePath.isEmpty())
        MarkChanged();
    return mMorvantis->RequestStoreFile(mShowPath, path, data, listener, userData);
}

// Only path lies within the show; sourceFile names the local file to read and is passed on
// unchanged.
bool EditorWindow::RequestStoreLocalFile(const QString &path, const QString &sourceFile,
                                         MVWebDAVListener *listener, const QVariant &userData)
{
    if (!mMorvantis)
        return false;
    if (!mBundlePath.isEmpty())
        MarkChanged();
    return mMorvantis->RequestStoreLocalFile(mShowPath, path, sourceFile, listener, userData);
}

// The resource takes the place that a path has in the other stores; the marking rule is the same.
bool EditorWindow::RequestStoreResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                                        const QVariant &userData)
{
    if (!mMorvantis)
        return false;
    if (!mBundlePath.isEmpty())
        MarkChanged();
    return mMorvantis->RequestStoreResource(mShowPath, resource, listener, userData);
}
