// The lock-screen well: files of 480 × 128 taken as PNG bytes, other sizes
// refused with the message, non-pictures ignored, and the device's own bytes
// handed back untouched until the user chooses a file.
#include "RecordingHooks.h"
#include "pickers/touchscreen/MVHomeImageWell.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The hooks are declared first, so they are in place before the well is made and outlast it. They
// record messages and file choosers and supply the answers, so no real dialog has to be operated.
// userChanged counts what the well reports as the user's doing.
class ImageWell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        well.resize(240, 80);
        QObject::connect(&well, &MVHomeImageWell::UserChanged, [this] { ++userChanged; });
    }
    QString Picture(const char *name, QSize size, const char *format, int dpi = 72)
    {
        // QImage keeps its density in dots per metre and an inch is 0.0254 m, so 72 dpi becomes
        // 2835 and 300 dpi becomes 11811. The format argument decides the encoding, not the ending
        // of the name. A name used again overwrites the earlier file.
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 10));
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    static bool IsPng(const QByteArray &bytes) { return bytes.startsWith("\x89PNG\r\n\x1a\n"); }

    RecordingHooks hooks;
    QTemporaryDir folder;
    MVHomeImageWell well;
    int userChanged = 0;
};

TEST_F(ImageWell, TakesFilesOfTheScreensSizeAsPng)
{
    // The JPEG at 300 dpi shows that a file is converted and not just copied: it must come out as
    // PNG bytes with the density of 72 dpi.
    for (const auto &[name, format, dpi] : { std::tuple { "a.png", "PNG", 72 }, std::tuple { "b.jpg", "JPEG", 300 } }) {
        userChanged = 0;
        ASSERT_TRUE(well.ImportImage(Picture(name, QSize(480, 128), format, dpi))) << name;
        EXPECT_EQ(userChanged, 1) << name;
        EXPECT_EQ(well.p().size(), QSize(480, 128));
        EXPECT_EQ(well.p().dotsPerMeterX(), qRound(72 / 0.0254));
        const QByteArray bytes = well.rawData();
        EXPECT_TRUE(IsPng(bytes)) << name;
        EXPECT_EQ(well.rawData(), bytes) << "the same bytes on every read";
    }
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(ImageWell, OtherSizesAndNonPicturesChangeNothing)
{
    // A good picture goes in first, so that "unchanged" below is compared with real bytes and not
    // with an empty well.
    ASSERT_TRUE(well.ImportImage(Picture("ok.png", QSize(480, 128), "PNG")));
    const QByteArray before = well.rawData();
    userChanged = 0;
    // Each size misses by a single pixel, once in width and once in height.
    for (const QSize size : { QSize(481, 128), QSize(480, 127) }) {
        EXPECT_FALSE(well.ImportImage(Picture("wrong.png", size, "PNG")));
        ASSERT_FALSE(hooks.messages.isEmpty());
        EXPECT_EQ(hooks.messages.last().text, QStringLiteral("Splash screens only support resolutions of 480 x 128."));
    }
    EXPECT_EQ(hooks.messages.size(), 2);
    // The name ends in .png but the content is text, so the well has to judge by the content.
    QFile text(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture here");
    // Closing writes the text out to disk before the well reads the file.
    text.close();
    EXPECT_FALSE(well.ImportImage(text.fileName()));
    EXPECT_EQ(hooks.messages.size(), 2) << "a non-picture is ignored without a message";
    EXPECT_EQ(userChanged, 0);
    EXPECT_EQ(well.rawData(), before);
}

TEST_F(ImageWell, TheDevicesBytesStandUntilAFileIsChosen)
{
    EXPECT_TRUE(well.rawData().isNull());
    // A PNG from another encoder: the same picture, other bytes than ours.
    QImage image(480, 128, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray device;
    QBuffer buffer(&device);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    // The length of 21 is given because the text starts with four zero bytes, at which a plain C
    // string would end. Encoding the picture anew would lose this tail, so getting it back proves
    // that the device's bytes were kept.
    device.append(QByteArray("\0\0\0\0IEND-like trailer", 21));
    well.setRawData(device);
    EXPECT_EQ(well.p().size(), QSize(480, 128));
    EXPECT_EQ(well.rawData(), device) << "loading is no change";
    EXPECT_EQ(userChanged, 0);

    // One answer is prepared and the first click uses it up. The second click finds none, which
    // counts as a cancelled chooser.
    hooks.answerNextFiles({ Picture("chosen.png", QSize(480, 128), "PNG") });
    QTest::mouseClick(&well, Qt::LeftButton);
    EXPECT_EQ(hooks.fileChoosers.size(), 1);
    EXPECT_EQ(hooks.fileChoosers.last().title, QStringLiteral("Import Lock Screen Image"));
    EXPECT_EQ(userChanged, 1);
    EXPECT_NE(well.rawData(), device);
    EXPECT_TRUE(IsPng(well.rawData()));

    QTest::mouseClick(&well, Qt::LeftButton);
    EXPECT_EQ(userChanged, 1) << "a cancelled chooser changes nothing";
    // Null bytes empty the well: the picture and the raw data both become null again, as they were
    // at the start.
    well.setRawData(QByteArray());
    EXPECT_TRUE(well.p().isNull());
    EXPECT_TRUE(well.rawData().isNull());
}

} // namespace
