// The streamed form body: read in pieces of any size, and again from the
// start, it is the head, the file and the tail byte for byte; a file that
// ends early fails the read instead of sending a short body.
#include "transport/http/FormBodyDevice.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<QIODevice> OpenBuffer(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

TEST(FormBodyDevice, ReadsHeadFileAndTailInPiecesOfAnySizeAndAgainFromTheStart)
{
    const QByteArray head = "--b\r\nContent-Type: application/octet-stream\r\n\r\n";
    const QByteArray tail = "\r\n--b--\r\n\r\n";
    for (int fileSize : { 0, 1, 16384, 70001 }) {
        const QByteArray file = Pattern(fileSize);
        const QByteArray whole = head + file + tail;
        FormBodyDevice body(head, OpenBuffer(file), tail);
        ASSERT_TRUE(body.isOpen());
        EXPECT_EQ(body.size(), whole.size());
        for (qint64 piece : { 1, 5, 16384, 1 << 20 }) {
            SCOPED_TRACE(std::to_string(fileSize) + " in pieces of " + std::to_string(piece));
            ASSERT_TRUE(body.reset());
            QByteArray read;
            while (!body.atEnd()) {
                const QByteArray got = body.read(piece);
                ASSERT_FALSE(got.isEmpty());
                read += got;
            }
            EXPECT_TRUE(read == whole);
        }
        // A seek into the file, as a resent request might do.
        ASSERT_TRUE(body.seek(head.size() + fileSize / 2));
        EXPECT_TRUE(body.readAll() == whole.mid(head.size() + fileSize / 2));
        EXPECT_FALSE(body.seek(whole.size() + 1));
    }
}

TEST(FormBodyDevice, AFileThatEndsEarlyFailsTheRead)
{
    // The file says 100 bytes but gives only 40: never a short body sent as whole.
    class Shrinking : public QBuffer
    {
    public:
        qint64 size() const override { return 100; }
    };
    auto file = std::make_unique<Shrinking>();
    file->setData(Pattern(40));
    file->open(QIODevice::ReadOnly);
    FormBodyDevice body("head", std::move(file), "tail");
    EXPECT_EQ(body.size(), 108);
    QByteArray read;
    qint64 got = 0;
    char piece[32];
    while ((got = body.read(piece, sizeof piece)) > 0)
        read.append(piece, got);
    EXPECT_EQ(got, -1);
    EXPECT_LT(read.size(), 108);
}

} // namespace
