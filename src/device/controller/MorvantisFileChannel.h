// A show controller's file channel: the pool of eight WebDAV sockets (and the
// connections reads left open for the next read), the live form of every file
// request, and the Basic credentials the sockets send. The controller owns it
// and forwards its file requests here unless it serves an offline show folder.
//
// Credentials belong to the address they were entered for: once the
// controller's preferred address differs, they are forgotten (and the channel
// counts as locked), so a device answering at a new address never receives
// them; the user is asked again, as after a refusal.
#pragma once

#include "device/DeviceResource.h"
#include "transport/webdav/MVWebDAVKeptConnections.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class MVWebDAVSink;
class MVWebDAVSocket;
class Morvantis;

class MorvantisFileChannel : public QObject, public MVWebDAVSocketOwner, public MVWebDAVListener
{
    Q_OBJECT

public:
    static constexpr int kSocketCount = 8;

    explicit MorvantisFileChannel(Morvantis &controller);
    ~MorvantisFileChannel() override;

    // ---- Pool
    // A new socket in the lowest free slot with the base path as its prefix, or none.
    MVWebDAVSocket *NextAvailableWebDAVSocket(const QString &basePath);
    void ReleaseWebDAVSocket(MVWebDAVSocket *socket) override;
    MVWebDAVSocket *webDAVSocket(int slot) const;

    // ---- Requests; false, logged, when every slot is taken
    bool GetDirectoryListingFromPath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData);
    bool RequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                         const QVariant &userData);
    bool RequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                             MVWebDAVListener *listener, const QVariant &userData);
    bool RequestFetchFileInto(const QString &basePath, const QString &path, MVWebDAVSink *sink,
                              MVWebDAVListener *listener, const QVariant &userData);
    bool RequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
                          MVWebDAVListener *listener, const QVariant &userData);
    bool RequestStoreLocalFile(const QString &basePath, const QString &path, const QString &sourceFile,
                               MVWebDAVListener *listener, const QVariant &userData);
    bool RequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                              MVWebDAVListener *listener, const QVariant &userData);
    bool RequestDeletePath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                           const QVariant &userData);
    bool RequestMoveFile(const QString &basePath, const QString &sourcePath, const QString &destinationPath,
                         MVWebDAVListener *listener, const QVariant &userData, bool doNotReplace);
    bool RequestCopyFile(const QString &basePath, const QString &sourcePath, const QString &destinationPath,
                         MVWebDAVListener *listener, const QVariant &userData);
    bool RequestCreateDirectory(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                const QVariant &userData);

    // ---- What a socket asks of its owner
    QString GetPreferredAddress() const override;
    QString httpAuthCache() const override;
    void setHttpAuthCache(const QString &credentials) override;
    bool httpUnlocked() const override;
    void setHttpUnlocked(bool unlocked) override;
    qint64 authFailCount() const override { return mAuthFailCount; }
    void setAuthFailCount(qint64 count) override { mAuthFailCount = count; }
    MVWebDAVKeptConnections *keptConnections() override { return &mKeptConnections; }

    // ---- The channel's own answers: they continue a renumbering store, a
    // store whose folder was missing, and a ranged read whose record the range
    // cut, and they note a listed folder that is missing
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

private:
    struct ForCaller;
    struct Renumbering;
    using RenumberingPtr = std::shared_ptr<Renumbering>;
    struct RangedRead;
    using RangedReadPtr = std::shared_ptr<RangedRead>;
    struct FolderStore;
    using FolderStorePtr = std::shared_ptr<FolderStore>;
    struct Listing;
    using ListingPtr = std::shared_ptr<Listing>;
    using StoreSender
        = std::function<void(MVWebDAVSocket *socket, MVWebDAVListener *listener, const QVariant &userData)>;
    // A store whose answer comes to the channel first: a folder of its path that
    // is missing (the device answers 409) is made, and the store sent once more.
    bool StoreMakingFolders(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                            const QVariant &userData, StoreSender send);
    // The folders of path's own folder down from the highest one known missing
    // (its listing answered 404, or its making was refused), which its store
    // makes first; none when none is known missing.
    QStringList KnownMissingFolders(const QString &basePath, const QString &path) const;
    void MakeNextFolder(const FolderStorePtr &store);
    void SendStoreAgain(const FolderStorePtr &store);
    bool FolderStoreAnswered(const QVariant &userData, qint64 code, const QString &path, qint64 kind);
    // The two halves of a renumbering store that continue after an answer;
    // with every socket busy each waits for one to free.
    void RemoveRenumberedSource(const RenumberingPtr &renumbering);
    void StoreMovedResource(const RenumberingPtr &renumbering);
    // The second read of a record its range cut: the whole file, which waits
    // for a socket the same way.
    void ReadWholeRecord(const RangedReadPtr &read);
    void WaitForSocket(std::function<void()> step);
    void RetryWaitingSteps();
    // Tells the caller that its renumbering store is done.
    void RenumberingDone(const RenumberingPtr &renumbering);
    // Forgets the credentials once the address is not the one they were entered for.
    void ForgetCredentialsOfAnotherAddress() const;

    Morvantis &mController;
    std::array<MVWebDAVSocket *, kSocketCount> mWebDAVSocket {};
    mutable QString mHttpAuthCache;
    mutable QString mCredentialsAddress;
    mutable bool mHttpUnlocked = false;
    qint64 mAuthFailCount = 0;
    // A lazy chain of record reads goes over one connection, not one each.
    MVWebDAVKeptConnections mKeptConnections;
    // Renumbering steps that found no free socket, in order: a renumbering
    // left halfway keeps the old file, and both numbers fire on the device.
    QList<std::function<void()>> mWaitingSteps;
    bool mRetryPosted = false;
    // Folders whose listing answered 404, or that the device refused to make,
    // and that nothing has made since: the base path and the folder,
    // "shows/Gala/" "timecode/".
    QSet<QString> mMissingFolders;
};
