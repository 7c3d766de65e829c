/*
 * Sends one store request to the show window and hands the answer to the delegate. Execute starts
 * the request with this item as listener; an acknowledgement then reports status 0 and an error
 * its code, each through Complete and only while answering() holds.
 */
#include "show/async/AsyncStoreFile.h"

#include "show/async/ShowFileHost.h"

AsyncStoreFile::AsyncStoreFile(const QByteArray &data_, const QString &dstPath_, StoreFileDelegate delegate,
                               const QVariant &userData_)
    : data(data_)
    , dstPath(dstPath_)
    , storeFileDelegate(std::move(delegate))
    , userData(userData_)
{
    data.detach(); // later changes of the caller's block do not reach the file
}

QString AsyncStoreFile::Description() const
{
    return QStringLiteral("Store ") + dstPath;
}

bool AsyncStoreFile::Execute()
{
    ShowFileHost *window = editorWindow();
    if (!window)
        return false;
    // A set sourceFile wins over data, so a caller that wants a local file sent fills in that
    // field before the item runs.
    if (!sourceFile.isEmpty())
        return window->RequestStoreLocalFile(dstPath, sourceFile, this, userData);
    return window->RequestStoreFile(dstPath, data, this, userData);
}

void AsyncStoreFile::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{
    if (!answering())
        return;
    Complete([this] {
        if (storeFileDelegate)
            storeFileDelegate(dstPath, 0, userData);
    });
}

void AsyncStoreFile::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, code] {
        if (storeFileDelegate)
            storeFileDelegate(dstPath, code, userData);
    });
}
