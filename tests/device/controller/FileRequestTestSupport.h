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
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <gtest/gtest.h>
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
    bool ReadCutByRange() const override { return filled.size() < recordSize; }
    QString StoreRefusal() const override { return refusal; }
    QByteArray StringValue() const override { return mBytes; }
    void setStringValue(const QByteArray &bytes) override { filled = bytes; }

    QByteArray filled;
    // A record that cannot be stored, and one loaded by its range but stored whole.
    QString refusal;
    bool wholeStore = false;
    // The size of a record that may run past its range: read shorter, it was cut.
    qsizetype recordSize = 0;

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

// Scenes both controllers play, each through its own requests and answers; a
// fixture gives write(), read() and inShow() for paths inside the show.

// A refused timer 5 that asks to become 7: answered with 422, nothing written
// and nothing renumbered.
struct RefusedStoreScene
{
    template <typename Fixture>
    void Prepare(const Fixture &fixture)
    {
        ASSERT_TRUE(fixture.write(QStringLiteral("timers/5.timer"), "old five"));
        timer = TestRecord::Timer(5, "cannot be stored");
        timer->refusal = QStringLiteral("no room");
        timer->newResID = 7;
    }
    template <typename Fixture>
    void ExpectNothingChanged(const Fixture &fixture) const
    {
        EXPECT_EQ(timer->resID, 5);
        EXPECT_EQ(timer->newResID, 7);
        EXPECT_EQ(fixture.read(QStringLiteral("timers/5.timer")), QByteArray("old five"));
        EXPECT_FALSE(QFileInfo::exists(fixture.inShow(QStringLiteral("timers/7.timer"))));
    }
    std::shared_ptr<TestRecord> timer;
};

// Cues 3 and 5 on file, longer than the records stored whole over them: cue 3
// in place, cue 5 renumbered to 6. No byte of the longer files may stay.
struct WholeStoreScene
{
    template <typename Fixture>
    void Prepare(const Fixture &fixture)
    {
        ASSERT_TRUE(fixture.write(QStringLiteral("cues/3.cue"), Pattern('a', 30000)));
        ASSERT_TRUE(fixture.write(QStringLiteral("cues/5.cue"), Pattern('b', 30000)));
        cue = TestRecord::Cue(3, Pattern('K', 3000));
        cue->wholeStore = true;
        renumbered = TestRecord::Cue(5, Pattern('R', 2000));
        renumbered->wholeStore = true;
        renumbered->newResID = 6;
    }
    template <typename Fixture>
    void ExpectStored(const Fixture &fixture) const
    {
        EXPECT_EQ(fixture.read(QStringLiteral("cues/3.cue")), Pattern('K', 3000));
        EXPECT_EQ(fixture.read(QStringLiteral("cues/6.cue")), Pattern('R', 2000));
        EXPECT_FALSE(QFileInfo::exists(fixture.inShow(QStringLiteral("cues/5.cue"))));
    }
    std::shared_ptr<TestRecord> cue;
    std::shared_ptr<TestRecord> renumbered;
};

} // namespace FileRequestTestSupport
