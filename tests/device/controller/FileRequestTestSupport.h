// The listener, records and byte patterns shared by the file-request tests of
// live and offline show controllers, so both compare the same conversation.
#pragma once

#include "RecordingWebDAVListener.h"
#include "TestSupport.h"
#include "device/DeviceResource.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace FileRequestTestSupport {

// The controller's files are large and its folders may come from a disk:
// loaded objects show as their size, folders without one.
class FileListener : public RecordingWebDAVListener
{
public:
    FileListener()
        : RecordingWebDAVListener(View::Sizes)
    { }
};

// A record whose file is folder + number + extension; cues read and write only
// their first 24576 bytes.
class TestRecord : public DeviceResource
{
public:
    TestRecord(const QString &folder, qint64 number, const QString &extension, QByteArray bytes,
               std::optional<ByteRange> range = std::nullopt)
        : mFolder(folder)
        , mExtension(extension)
        , mBytes(std::move(bytes))
        , mRange(range)
    {
        resID = number;
    }
    static std::shared_ptr<TestRecord> Timer(qint64 number, const QByteArray &bytes)
    {
        return std::make_shared<TestRecord>(QStringLiteral("timers/"), number, QStringLiteral(".timer"),
                                            bytes);
    }
    static std::shared_ptr<TestRecord> Cue(qint64 number, const QByteArray &bytes)
    {
        return std::make_shared<TestRecord>(QStringLiteral("cues/"), number, QStringLiteral(".cue"), bytes,
                                            ByteRange { 0, 24576 });
    }

    QString Path() const override { return mFolder + QString::number(resID) + mExtension; }
    std::optional<ByteRange> Range() const override { return mRange; }
    std::optional<ByteRange> StoreRange() const override { return wholeStore ? std::nullopt : mRange; }
    QString StoreRefusal() const override { return refusal; }
    QByteArray StringValue() const override { return mBytes; }
    void setStringValue(const QByteArray &bytes) override { filled = bytes; }

    QByteArray filled;
    // A record that cannot be stored, and one loaded by its range but stored whole.
    QString refusal;
    bool wholeStore = false;

private:
    QString mFolder;
    QString mExtension;
    QByteArray mBytes;
    std::optional<ByteRange> mRange;
};

inline QByteArray Pattern(char first, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(first + i % 23);
    return bytes;
}

} // namespace FileRequestTestSupport
