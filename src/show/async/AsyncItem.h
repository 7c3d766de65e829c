// One queued file operation on the show of an editor window. A running item
// starts exactly one request through its window with itself as the listener;
// its result goes to the item's completion delegate, then the window's queue
// goes on (AsyncContinue(true)). An item runs once and completes once.
//
// The queue starts an item with Start, never with Execute: a request that
// cannot start (no connection, every socket busy) is tried again a few times,
// then the item completes as a failure with kNotStarted, so the queue never
// waits for an answer that will not come.
#pragma once

#include "show/records/Resource.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QFile;
class ShowFileHost;

class AsyncItem : public QObject, public MVWebDAVListener, public std::enable_shared_from_this<AsyncItem>
{
public:
    // The status of an item whose request could not be started after every
    // attempt: none of the codes a request answers with (HTTP statuses, socket
    // error numbers, the pool's own 102, 110, 112, the local 403, 404, 412, 422, 500).
    static constexpr qint64 kNotStarted = 901;
    // The status of a fetch whose file is longer than the item takes.
    static constexpr qint64 kPastBound = 902;
    static constexpr int kStartAttempts = 4;
    static constexpr int kStartRetryMs = 40;

    using CallbackDelegate = std::function<void(const QVariant &userData)>;
    using CreateDirectoryDelegate
        = std::function<void(const QString &path, const QVariant &userData, qint64 status)>;
    using DeleteFileDelegate
        = std::function<void(const QString &path, qint64 status, const QVariant &userData)>;
    using GetDirectoryDelegate
        = std::function<void(const QString &name, const QDateTime &modified, qint64 size, bool isDirectory,
                             const QVariant &userData, qint64 status)>;
    using LoadFileDelegate = std::function<void(const QString &path, const QByteArray &data,
                                                const QVariant &userData, qint64 status)>;
    using FetchFileDelegate = std::function<void(const QString &path, const std::shared_ptr<QFile> &file,
                                                 const QVariant &userData, qint64 status)>;
    using MovePathDelegate = std::function<void(const QString &source, const QString &destination,
                                                qint64 status, const QVariant &userData)>;
    using StoreFileDelegate
        = std::function<void(const QString &path, qint64 status, const QVariant &userData)>;
    using StoreResourceDelegate
        = std::function<void(const ResourcePtr &resource, qint64 status, const QVariant &userData)>;

    ~AsyncItem() override;

    // ---- Factories: the item is not queued; hand it to ShowFileHost::AsyncAdd.
    static std::shared_ptr<AsyncItem> Callback(CallbackDelegate callback, const QVariant &userData);
    static std::shared_ptr<AsyncItem> CreateDirectory(const QString &path, CreateDirectoryDelegate delegate,
                                                      const QVariant &userData);
    static std::shared_ptr<AsyncItem> DeleteFile(const QString &path, const QVariant &userData,
                                                 DeleteFileDelegate delegate);
    static std::shared_ptr<AsyncItem> GetDirectory(const QString &path, GetDirectoryDelegate delegate,
                                                   const QVariant &userData);
    static std::shared_ptr<AsyncItem> LoadFile(const QString &path, LoadFileDelegate delegate,
                                               const QVariant &userData);
    // LoadFile into a temporary file, written a piece at a time; at most maxBytes.
    // The file is removed when the last holder lets it go; closed, it opens again.
    static std::shared_ptr<AsyncItem> FetchFile(const QString &path, qint64 maxBytes, FetchFileDelegate delegate,
                                                const QVariant &userData);
    // A failed move is logged; the delegate, when given, hears both outcomes.
    static std::shared_ptr<AsyncItem> MovePath(const QString &sourcePath, const QString &destinationPath,
                                               MovePathDelegate delegate = {}, const QVariant &userData = {});
    static std::shared_ptr<AsyncItem> StoreFile(const QString &path, const QByteArray &data,
                                                const QVariant &userData, StoreFileDelegate delegate);
    // Stores a local file without holding it whole in memory.
    static std::shared_ptr<AsyncItem> StoreLocalFile(const QString &path, const QString &sourceFile,
                                                     const QVariant &userData, StoreFileDelegate delegate);
    static std::shared_ptr<AsyncItem> StoreResource(const ResourcePtr &resource, const QVariant &userData,
                                                    StoreResourceDelegate delegate);

    virtual QString Description() const;
    // Starts the request; true when it was started.
    virtual bool Execute();
    // What the queue calls: Execute, with the retries and the failure above.
    void Start();

    ShowFileHost *editorWindow() const;
    void setEditorWindow(ShowFileHost *window);
    bool finished() const { return mState == State::Finished; }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size,
                                   bool isDirectory, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData) override;

protected:
    AsyncItem() = default;

    // True while the item's request may answer: answers at any other time (a
    // late answer of a request that reported it did not start, anything after
    // completion) are dropped.
    bool answering() const { return mState == State::Running; }
    // Runs the delegate call (skipped when empty), then continues the queue. Once.
    void Complete(const std::function<void()> &callDelegate);
    // The path an error of this item's request reports.
    virtual QString RequestPath() const = 0;

private:
    enum class State { Waiting, Running, Retrying, Finished };
    void Attempt();

    QPointer<QObject> mEditorWindow;
    State mState = State::Waiting;
    int mAttempts = 0;
    // The item keeps itself alive from Start until it has completed.
    std::shared_ptr<AsyncItem> mSelf;
};

using AsyncItemPtr = std::shared_ptr<AsyncItem>;

// A delegate that runs only while its receiver lives (a QObject, or an object
// held by std::shared_ptr); otherwise it is skipped and the queue goes on.
template<class Receiver, class Function> auto WhileAlive(Receiver *receiver, Function function)
{
    return [guard = QPointer<Receiver>(receiver), function](auto &&...arguments) {
        if (guard)
            function(guard.data(), std::forward<decltype(arguments)>(arguments)...);
    };
}
template<class Receiver, class Function>
auto WhileAlive(const std::weak_ptr<Receiver> &receiver, Function function)
{
    return [guard = receiver, function](auto &&...arguments) {
        if (const std::shared_ptr<Receiver> alive = guard.lock())
            function(alive.get(), std::forward<decltype(arguments)>(arguments)...);
    };
}
