// What the file requests of a show controller need of a show resource record:
// its number, the number it is to be stored under next, its path in the show,
// the part of its file it reads and writes, and its record bytes both ways. The
// record classes of the show layer derive from it.
#pragma once

#include "transport/webdav/MVWebDAVRecord.h"

#include <QString>
#include <memory>
#include <optional>

class DeviceResource : public MVWebDAVRecord
{
public:
    // The error a refused store answers with (see StoreRefusal), in place of an
    // HTTP status: none of the codes the file requests give otherwise.
    static constexpr qint64 kStoreRefused = 422;

    struct ByteRange
    {
        qint64 start = 0;
        qint64 length = 0;
    };

    // The resource's number, and the one to store it under next (-1: none pending).
    qint64 resID = 0;
    qint64 newResID = -1;

    // The folder and file name relative to the show folder; the file name follows resID.
    virtual QString Path() const = 0;
    // The part of the file that is read and written; none for the whole file.
    virtual std::optional<ByteRange> Range() const;
    // The bytes last read ended where Range ends, before the record did: the
    // record is read again whole before anyone sees it, or an edit of it
    // would write back what the range cut off.
    virtual bool ReadCutByRange() const;
    // The bytes of the record file.
    virtual QByteArray StringValue() const = 0;
    // Why the record cannot be stored as it stands (a value its file has no room
    // for); empty when it can. A refused store writes nothing.
    virtual QString StoreRefusal() const;
    // The part of the file a store writes; none for the whole file.
    virtual std::optional<ByteRange> StoreRange() const;
};

using DeviceResourcePtr = std::shared_ptr<DeviceResource>;

class MVWebDAVListener;
class QObject;
class QVariant;

// The check both store requests (live and local-folder) make first: when the
// record refuses to be stored, logs why (never its content) and answers the
// listener with FILE_ReceiveError kStoreRefused on a deferred call of context.
// True when refused: nothing may be written or renumbered then.
bool RefuseUnstorableRecord(QObject *context, const DeviceResource &resource, MVWebDAVListener *listener,
                            const QVariant &userData);
