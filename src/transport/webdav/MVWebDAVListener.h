// Receiver of the results of WebDAV file requests. Every method hands back the
// caller's user data unchanged, so that one listener can tell its requests apart.
// A socket keeps its listener only while it lives: when the listener is a
// QObject, a result for a listener that has gone is dropped.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class MVWebDAVListener
{
public:
    // Kinds of FILE_ReceiveACK.
    enum AckKind : qint64 {
        FolderCreated = 1,
        Deleted = 2,
        Moved = 3,
        Stored = 4,
        Copied = 5,
        Fetched = 6,
        Posted = 7
    };

    virtual ~MVWebDAVListener() = default;

    // Path text of kinds 3 and 5: the source path, "," and the destination path.
    virtual void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) = 0;
    // One per listing entry, the listed folder included; then one end item with an empty name.
    virtual void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size,
                                           bool isFolder, const QVariant &userData)
        = 0;
    // code: an HTTP status, a socket error number (102: the connection was lost) or
    // one of MVWebDAVSocket's own codes.
    virtual void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) = 0;
    // The loaded bytes (a QByteArray) or the filled record.
    virtual void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) = 0;
};
