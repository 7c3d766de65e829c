#include "device/controller/MorvantisFileChannel.h"

#include "common/DebugExtensions.h"
#include "common/WeakRef.h"
#include "common/text/StringExtensions.h"
#include "device/controller/Morvantis.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QTimer>
#include <utility>

namespace {

const QString kNoSockets = QStringLiteral("No WebDAV Sockets Available");
constexpr qint64 kGone = 404;
// A PUT or MKCOL whose parent folder is missing; MKCOL of a folder that is there.
constexpr qint64 kFolderMissing = 409;
constexpr qint64 kFolderThere = 405;

std::optional<MVWebDAVSocket::ByteRange> SocketRange(const std::optional<DeviceResource::ByteRange> &range)
{
    if (!range)
        return std::nullopt;
    return MVWebDAVSocket::ByteRange { range->start, range->length };
}

} // namespace

// A request answered to the channel first on its caller's behalf: the caller
// hears what is left for it, unless it has gone.
struct MorvantisFileChannel::ForCaller
{
    WeakRef<MVWebDAVListener> listener;
    QVariant userData;

    MVWebDAVListener *alive() const { return listener.get(); }
};

// A resource stored under its new number: the answer of the first request
// (the store, or the move of a ranged record) continues it.
struct MorvantisFileChannel::Renumbering : ForCaller
{
    DeviceResourcePtr resource;
    QString basePath;
    QString oldPath;
    QString newPath;
    // The new file is stored and the old one is being removed.
    bool removing = false;
};

// A read of a record's range, answered to the channel first: a record the
// range cut is read again whole before its caller hears of it.
struct MorvantisFileChannel::RangedRead : ForCaller
{
    DeviceResourcePtr resource;
    QString basePath;
    bool whole = false;
};

// A store answered to the channel: the caller hears its answer, unless a
// folder of its path is missing, which is made (the nearest first, and a
// missing one above it before it) before the store goes once more. A folder
// the device refuses to make answers the caller with that refusal: its code
// and the folder's path; it stays known missing, as a listing's 404 makes it.
struct MorvantisFileChannel::FolderStore : ForCaller
{
    QString basePath;
    QString path;
    StoreSender send;
    // The folders being made, the next one first.
    QStringList folders;
    bool retried = false;
    bool makingFolder = false;
};

// A folder listed for its caller: a 404 marks it missing, so that the first
// store into it makes it before it is sent, not after the device's 409.
struct MorvantisFileChannel::Listing : ForCaller
{
    QString folder; // the base path and the folder with its slash
};

MorvantisFileChannel::MorvantisFileChannel(Morvantis &controller)
    : QObject(&controller)
    , mController(controller)
{ }

MorvantisFileChannel::~MorvantisFileChannel()
{
    // A socket may be delivering the very answer during which the controller
    // is removed; deleting it with its parent would pull its stack away.
    for (MVWebDAVSocket *&slot : mWebDAVSocket) {
        if (slot)
            slot->Abandon();
        slot = nullptr;
    }
}

// ---- Credentials, bound to an address

QString MorvantisFileChannel::GetPreferredAddress() const
{
    return mController.GetPreferredAddress();
}

void MorvantisFileChannel::ForgetCredentialsOfAnotherAddress() const
{
    if (mHttpAuthCache.isEmpty() && !mHttpUnlocked)
        return;
    if (mCredentialsAddress.compare(GetPreferredAddress(), Qt::CaseInsensitive) == 0)
        return;
    mHttpAuthCache.clear();
    mHttpUnlocked = false;
}

QString MorvantisFileChannel::httpAuthCache() const
{
    ForgetCredentialsOfAnotherAddress();
    return mHttpAuthCache;
}

void MorvantisFileChannel::setHttpAuthCache(const QString &credentials)
{
    ForgetCredentialsOfAnotherAddress();
    mHttpAuthCache = credentials;
    mCredentialsAddress = GetPreferredAddress();
}

bool MorvantisFileChannel::httpUnlocked() const
{
    ForgetCredentialsOfAnotherAddress();
    return mHttpUnlocked;
}

void MorvantisFileChannel::setHttpUnlocked(bool unlocked)
{
    ForgetCredentialsOfAnotherAddress();
    mHttpUnlocked = unlocked;
    if (unlocked)
        mCredentialsAddress = GetPreferredAddress();
}

// ---- Pool

MVWebDAVSocket *MorvantisFileChannel::NextAvailableWebDAVSocket(const QString &basePath)
{
    for (MVWebDAVSocket *&slot : mWebDAVSocket) {
        if (slot)
            continue;
        // A child of this object, which deletes itself once released.
        slot = new MVWebDAVSocket(this, basePath);
        return slot;
    }
    return nullptr;
}

void MorvantisFileChannel::ReleaseWebDAVSocket(MVWebDAVSocket *socket)
{
    for (MVWebDAVSocket *&slot : mWebDAVSocket) {
        if (slot && slot == socket) {
            slot = nullptr;
            // The released socket is still delivering its answer: the waiting
            // steps start after it.
            if (!mWaitingSteps.isEmpty() && !mRetryPosted) {
                mRetryPosted = true;
                QTimer::singleShot(0, this, [this] { RetryWaitingSteps(); });
            }
            return;
        }
    }
    DebugExtensions::Log(
        QStringLiteral("Somehow a non-existent socket is being released by ReleaseWebDAVSocket()"));
}

MVWebDAVSocket *MorvantisFileChannel::webDAVSocket(int slot) const
{
    return slot >= 0 && slot < kSocketCount ? mWebDAVSocket[slot] : nullptr;
}

// ---- Listing and loading

bool MorvantisFileChannel::GetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                                       MVWebDAVListener *listener, const QVariant &userData)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    auto listing = std::make_shared<Listing>();
    listing->listener = listener;
    listing->userData = userData;
    listing->folder = basePath + StringExtensions::PathForceTrailingSlash(path);
    socket->GetDirectoryListingFromPath(path, this, QVariant::fromValue(listing));
    return true;
}

bool MorvantisFileChannel::RequestLoadFile(const QString &basePath, const QString &path,
                                           MVWebDAVListener *listener, const QVariant &userData)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    socket->GetDataForObjectAtPath(path, QVariant(), listener, userData, std::nullopt);
    return true;
}

bool MorvantisFileChannel::RequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                               MVWebDAVListener *listener, const QVariant &userData)
{
    if (!resource)
        return false;
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    const QVariant object = QVariant::fromValue(MVWebDAVRecordPtr(resource));
    const std::optional<DeviceResource::ByteRange> range = resource->Range();
    if (!range) {
        socket->GetDataForObjectAtPath(resource->Path(), object, listener, userData, std::nullopt);
        return true;
    }
    auto read = std::make_shared<RangedRead>();
    read->resource = resource;
    read->listener = listener;
    read->basePath = basePath;
    read->userData = userData;
    socket->GetDataForObjectAtPath(resource->Path(), object, this, QVariant::fromValue(read), SocketRange(range));
    return true;
}

void MorvantisFileChannel::ReadWholeRecord(const RangedReadPtr &read)
{
    if (!read->alive())
        return;
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(read->basePath);
    if (!socket) {
        DebugExtensions::Log(QStringLiteral("No WebDAV Sockets Available when trying to read a whole record"));
        WaitForSocket([this, read] { ReadWholeRecord(read); });
        return;
    }
    socket->GetDataForObjectAtPath(read->resource->Path(), QVariant::fromValue(MVWebDAVRecordPtr(read->resource)),
                                   this, QVariant::fromValue(read), std::nullopt);
}

bool MorvantisFileChannel::RequestFetchFileInto(const QString &basePath, const QString &path, MVWebDAVSink *sink,
                                                MVWebDAVListener *listener, const QVariant &userData)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    socket->GetFileIntoSink(path, sink, listener, userData);
    return true;
}

// ---- Storing

bool MorvantisFileChannel::RequestStoreFile(const QString &basePath, const QString &path,
                                            const QByteArray &data, MVWebDAVListener *listener,
                                            const QVariant &userData)
{
    return StoreMakingFolders(
        basePath, path, listener, userData,
        [path, data](MVWebDAVSocket *socket, MVWebDAVListener *to, const QVariant &carried) {
            socket->PutDataAtPath(path, data, to, carried, std::nullopt, false);
        });
}

bool MorvantisFileChannel::RequestStoreLocalFile(const QString &basePath, const QString &path,
                                                 const QString &sourceFile, MVWebDAVListener *listener,
                                                 const QVariant &userData)
{
    return StoreMakingFolders(
        basePath, path, listener, userData,
        [path, sourceFile](MVWebDAVSocket *socket, MVWebDAVListener *to, const QVariant &carried) {
            socket->PutFileAtPath(path, sourceFile, to, carried);
        });
}

bool MorvantisFileChannel::RequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                                                MVWebDAVListener *listener, const QVariant &userData)
{
    if (!resource)
        return false;
    if (RefuseUnstorableRecord(this, *resource, listener, userData))
        return true;
    if (resource->newResID == -1) {
        // The bytes as they are now: a store sent again sends the same.
        return StoreMakingFolders(basePath, resource->Path(), listener, userData,
                                  [path = resource->Path(), bytes = resource->StringValue(),
                                   range = SocketRange(resource->StoreRange())](
                                      MVWebDAVSocket *socket, MVWebDAVListener *to, const QVariant &carried) {
                                      socket->PutDataAtPath(path, bytes, to, carried, range, false);
                                  });
    }
    // A renumbered record stays in its folder, which holds its old file.
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }

    // The new number applies at once, whatever the device answers.
    const QString oldPath = resource->Path();
    resource->resID = resource->newResID;
    resource->newResID = -1;
    const QString newPath = resource->Path();
    const std::optional<DeviceResource::ByteRange> range = resource->StoreRange();
    if (newPath == oldPath) {
        // Removing the source would remove the file just stored.
        socket->PutDataAtPath(newPath, resource->StringValue(), listener, userData, SocketRange(range),
                              false);
        return true;
    }

    auto renumbering = std::make_shared<Renumbering>();
    renumbering->resource = resource;
    renumbering->listener = listener;
    renumbering->basePath = basePath;
    renumbering->oldPath = oldPath;
    renumbering->newPath = newPath;
    renumbering->userData = userData;
    const QVariant carried = QVariant::fromValue(renumbering);
    if (!range) {
        // The old file goes only once the device has taken the new one.
        socket->PutDataAtPath(newPath, resource->StringValue(), this, carried, std::nullopt, false);
        return true;
    }
    // The bytes past the range stay: the file is moved on the device, then written in part.
    socket->MoveFile(oldPath, newPath, this, carried);
    return true;
}

void MorvantisFileChannel::RemoveRenumberedSource(const RenumberingPtr &renumbering)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(renumbering->basePath);
    if (!socket) {
        DebugExtensions::Log(
            QStringLiteral("No WebDAV Sockets Available when trying to remove source of moved resource"));
        WaitForSocket([this, renumbering] { RemoveRenumberedSource(renumbering); });
        return;
    }
    renumbering->removing = true;
    socket->DeleteFileAtPath(renumbering->oldPath, this, QVariant::fromValue(renumbering));
}

void MorvantisFileChannel::WaitForSocket(std::function<void()> step)
{
    mWaitingSteps.append(std::move(step));
}

void MorvantisFileChannel::RetryWaitingSteps()
{
    mRetryPosted = false;
    // A step that finds no socket again waits again, behind the others.
    const QList<std::function<void()>> waiting = std::exchange(mWaitingSteps, {});
    for (const std::function<void()> &step : waiting)
        step();
}

void MorvantisFileChannel::RenumberingDone(const RenumberingPtr &renumbering)
{
    if (MVWebDAVListener *listener = renumbering->alive())
        listener->FILE_ReceiveACK(renumbering->newPath, Stored, renumbering->userData);
}

void MorvantisFileChannel::StoreMovedResource(const RenumberingPtr &renumbering)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(renumbering->basePath);
    if (!socket) {
        // The move's own socket is still in the pool while its answer is delivered.
        DebugExtensions::Log(
            QStringLiteral("No WebDAV Sockets Available when trying to store resource after move"));
        WaitForSocket([this, renumbering] { StoreMovedResource(renumbering); });
        return;
    }
    const DeviceResourcePtr &resource = renumbering->resource;
    socket->PutDataAtPath(resource->Path(), resource->StringValue(), renumbering->alive(),
                          renumbering->userData, SocketRange(resource->StoreRange()), false);
}

// ---- Stores that make their folders

bool MorvantisFileChannel::StoreMakingFolders(const QString &basePath, const QString &path,
                                              MVWebDAVListener *listener, const QVariant &userData,
                                              StoreSender send)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    auto store = std::make_shared<FolderStore>();
    store->listener = listener;
    store->userData = userData;
    store->basePath = basePath;
    store->path = path;
    store->send = std::move(send);
    store->folders = KnownMissingFolders(basePath, path);
    if (!store->folders.isEmpty()) {
        // Its listing answered 404: the store would only be answered 409 and sent again.
        store->retried = true;
        store->makingFolder = true;
        socket->CreateDirectory(store->folders.first(), this, QVariant::fromValue(store));
        return true;
    }
    store->send(socket, this, QVariant::fromValue(store));
    return true;
}

QStringList MorvantisFileChannel::KnownMissingFolders(const QString &basePath, const QString &path) const
{
    if (mMissingFolders.isEmpty())
        return {};
    // "stations/1/html/0.layout": "stations/", "stations/1/", "stations/1/html/".
    QStringList chain;
    for (QString folder = StringExtensions::PathDir(path); !folder.isEmpty();
         folder = StringExtensions::PathDir(StringExtensions::PathStripTrailingSlash(folder)))
        chain.prepend(folder);
    for (qsizetype at = 0; at < chain.size(); ++at)
        if (mMissingFolders.contains(basePath + chain.at(at)))
            return chain.mid(at);
    return {};
}

void MorvantisFileChannel::MakeNextFolder(const FolderStorePtr &store)
{
    if (!store->alive())
        return;
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(store->basePath);
    if (!socket) {
        WaitForSocket([this, store] { MakeNextFolder(store); });
        return;
    }
    store->makingFolder = true;
    socket->CreateDirectory(store->folders.first(), this, QVariant::fromValue(store));
}

void MorvantisFileChannel::SendStoreAgain(const FolderStorePtr &store)
{
    if (!store->alive())
        return;
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(store->basePath);
    if (!socket) {
        WaitForSocket([this, store] { SendStoreAgain(store); });
        return;
    }
    store->makingFolder = false;
    store->send(socket, this, QVariant::fromValue(store));
}

bool MorvantisFileChannel::FolderStoreAnswered(const QVariant &userData, qint64 code, const QString &path,
                                               qint64 kind)
{
    if (userData.metaType() != QMetaType::fromType<FolderStorePtr>())
        return false;
    const FolderStorePtr store = userData.value<FolderStorePtr>();
    MVWebDAVListener *listener = store ? store->alive() : nullptr;
    if (!listener)
        return true;
    // The answering socket is still in the pool: the next request goes after it has gone.
    const auto next = [this, store](void (MorvantisFileChannel::*step)(const FolderStorePtr &)) {
        QTimer::singleShot(0, this, [this, store, step] { (this->*step)(store); });
    };
    if (store->makingFolder) {
        if (code == 0 || code == kFolderThere) {
            mMissingFolders.remove(store->basePath + store->folders.first());
            store->folders.removeFirst();
            next(store->folders.isEmpty() ? &MorvantisFileChannel::SendStoreAgain
                                          : &MorvantisFileChannel::MakeNextFolder);
            return true;
        }
        // Not made: it stays known missing, so the next store into it makes it
        // first instead of being answered 409 again.
        mMissingFolders.insert(store->basePath + store->folders.first());
        const QString above
            = StringExtensions::PathDir(StringExtensions::PathStripTrailingSlash(store->folders.first()));
        if (code == kFolderMissing && !above.isEmpty()) {
            store->folders.prepend(above);
            next(&MorvantisFileChannel::MakeNextFolder);
            return true;
        }
        // The folder could not be made: its own refusal is the answer, naming it.
        listener->FILE_ReceiveError(code, store->folders.first(), store->userData);
        return true;
    }
    const QString folder = StringExtensions::PathDir(store->path);
    if (code == kFolderMissing && !store->retried && !folder.isEmpty()) {
        store->retried = true;
        store->folders = QStringList { folder };
        next(&MorvantisFileChannel::MakeNextFolder);
        return true;
    }
    if (code == 0) {
        mMissingFolders.remove(store->basePath + folder);
        if (kind == FolderCreated)
            mMissingFolders.remove(store->basePath + StringExtensions::PathForceTrailingSlash(path));
        listener->FILE_ReceiveACK(path, kind, store->userData);
    } else
        listener->FILE_ReceiveError(code, path, store->userData);
    return true;
}

// ---- The object's own answers

void MorvantisFileChannel::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData)
{
    if (FolderStoreAnswered(userData, 0, path, kind))
        return;
    if (userData.metaType() != QMetaType::fromType<RenumberingPtr>())
        return;
    const RenumberingPtr renumbering = userData.value<RenumberingPtr>();
    if (!renumbering)
        return;
    if (kind == Moved) {
        StoreMovedResource(renumbering);
        return;
    }
    if (renumbering->removing) {
        // The caller hears of the store once the old file has gone, so that a
        // listing it starts then no longer shows the old number.
        RenumberingDone(renumbering);
        if (MVWebDAVListener *listener = renumbering->alive())
            listener->FILE_ReceiveACK(path, kind, QVariant());
        return;
    }
    if (kind != Stored)
        return;
    // The store's socket is still in the pool: the delete takes one after it has gone.
    QTimer::singleShot(0, this, [this, renumbering] { RemoveRenumberedSource(renumbering); });
}

void MorvantisFileChannel::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size,
                                                     bool isFolder, const QVariant &userData)
{
    if (userData.metaType() != QMetaType::fromType<ListingPtr>())
        return;
    const ListingPtr listing = userData.value<ListingPtr>();
    if (!listing)
        return;
    // Listed: the folder is there.
    mMissingFolders.remove(listing->folder);
    if (MVWebDAVListener *listener = listing->alive())
        listener->FILE_ReceiveDirectoryItem(name, modified, size, isFolder, listing->userData);
}

void MorvantisFileChannel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (FolderStoreAnswered(userData, code, path, 0))
        return;
    if (userData.metaType() == QMetaType::fromType<ListingPtr>()) {
        const ListingPtr listing = userData.value<ListingPtr>();
        if (!listing)
            return;
        if (code == kGone)
            mMissingFolders.insert(listing->folder);
        if (MVWebDAVListener *listener = listing->alive())
            listener->FILE_ReceiveError(code, path, listing->userData);
        return;
    }
    if (userData.metaType() == QMetaType::fromType<RangedReadPtr>()) {
        const RangedReadPtr read = userData.value<RangedReadPtr>();
        if (MVWebDAVListener *listener = read ? read->alive() : nullptr)
            listener->FILE_ReceiveError(code, path, read->userData);
        return;
    }
    // A refused store, move or deletion of a renumbering: the caller hears of
    // it as the store's answer, and the old file stays.
    if (userData.metaType() != QMetaType::fromType<RenumberingPtr>())
        return;
    const RenumberingPtr renumbering = userData.value<RenumberingPtr>();
    if (!renumbering)
        return;
    if (renumbering->removing && code == kGone) {
        // The old file is gone already: nothing fires under its number.
        RenumberingDone(renumbering);
        if (MVWebDAVListener *listener = renumbering->alive())
            listener->FILE_ReceiveError(code, path, QVariant());
        return;
    }
    // A refused deletion too: the new file is stored, but the old one stays
    // and fires as well, so the store is not done.
    if (MVWebDAVListener *listener = renumbering->alive())
        listener->FILE_ReceiveError(code, path, renumbering->userData);
}

void MorvantisFileChannel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    if (userData.metaType() != QMetaType::fromType<RangedReadPtr>())
        return;
    const RangedReadPtr read = userData.value<RangedReadPtr>();
    MVWebDAVListener *listener = read ? read->alive() : nullptr;
    if (!listener)
        return;
    if (!read->whole && read->resource->ReadCutByRange()) {
        read->whole = true;
        // The range's socket is still in the pool while its answer is delivered.
        QTimer::singleShot(0, this, [this, read] { ReadWholeRecord(read); });
        return;
    }
    listener->FILE_ReceiveObjectData(object, read->userData);
}

// ---- Deleting, moving, copying and creating folders

bool MorvantisFileChannel::RequestDeletePath(const QString &basePath, const QString &path,
                                             MVWebDAVListener *listener, const QVariant &userData)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    socket->DeleteFileAtPath(path, listener, userData);
    return true;
}

bool MorvantisFileChannel::RequestMoveFile(const QString &basePath, const QString &sourcePath,
                                           const QString &destinationPath, MVWebDAVListener *listener,
                                           const QVariant &userData, bool doNotReplace)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    socket->MoveFile(sourcePath, destinationPath, listener, userData, doNotReplace);
    return true;
}

bool MorvantisFileChannel::RequestCopyFile(const QString &basePath, const QString &sourcePath,
                                           const QString &destinationPath, MVWebDAVListener *listener,
                                           const QVariant &userData)
{
    MVWebDAVSocket *socket = NextAvailableWebDAVSocket(basePath);
    if (!socket) {
        DebugExtensions::Log(kNoSockets);
        return false;
    }
    socket->CopyFile(sourcePath, destinationPath, listener, userData);
    return true;
}

bool MorvantisFileChannel::RequestCreateDirectory(const QString &basePath, const QString &path,
                                                  MVWebDAVListener *listener, const QVariant &userData)
{
    // A folder whose parent is missing (a show's first station) makes the
    // parent first, as a store does: its path without the slash names it.
    return StoreMakingFolders(
        basePath, StringExtensions::PathStripTrailingSlash(path), listener, userData,
        [path](MVWebDAVSocket *socket, MVWebDAVListener *to, const QVariant &carried) {
            socket->CreateDirectory(path, to, carried);
        });
}
