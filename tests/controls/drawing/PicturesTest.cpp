// The picture registry: dark twins, the size form of names, icons set again on
// a flip, and the interface's own pictures.
#include "common/colors/Appearance.h"
#include "controls/drawing/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder of small one-colour SVG files, so the colour at the centre of
// a drawn picture tells which file it came from. The folder setting and the appearance override
// are shared by the whole program, so TearDown resets both before the folder is deleted with the
// fixture.
class PictureFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was never made.
        ASSERT_TRUE(folder.isValid());
        write("Lamp", "#ff0000", 20, 10);
        write("Lamp_Dark", "#00ff00", 20, 10);
        write("Plain", "#0000ff", 8, 8);
        // Twice as wide as high, so a height asked for by name shows whether the width keeps in
        // step.
        write("Device", "#808080", 96, 48);
        Pictures::SetFolder(folder.path());
    }
    void TearDown() override
    {
        Pictures::SetFolder(QString());
        Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    }
    // The result is void because ASSERT_TRUE returns from the function it stands in. The file is
    // flushed and closed when it goes out of scope, before a picture is read from it.
    void write(const char *name, const char *colour, int w, int h)
    {
        QFile file(folder.path() + "/" + name + ".svg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                                  "<rect width='%1' height='%2' fill='%3'/></svg>")
                       .arg(w)
                       .arg(h)
                       .arg(QLatin1String(colour))
                       .toUtf8());
    }
    // The image is measured in device pixels, so this is the middle at any pixel ratio.
    static QColor centre(const QPixmap &pixmap)
    {
        const QImage image = pixmap.toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    static void pin(bool dark)
    {
        Appearance::instance().setOverride(dark ? Appearance::Mode::Dark : Appearance::Mode::Light);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(PictureFolder, DarkTwinOrTheLightOne)
{
    pin(false);
    EXPECT_EQ(centre(Pictures::Get("Lamp")), QColor(Qt::red));
    pin(true);
    EXPECT_EQ(centre(Pictures::Get("Lamp")), QColor(Qt::green));
    // Still pinned to dark here: a picture without a twin falls back to its light file.
    EXPECT_EQ(centre(Pictures::Get("Plain")), QColor(Qt::blue)); // no twin
    EXPECT_TRUE(Pictures::FileFor("Lamp", true).endsWith("Lamp_Dark.svg"));
    EXPECT_TRUE(Pictures::FileFor("Lamp", false).endsWith("Lamp.svg"));
    EXPECT_EQ(Pictures::Size("Lamp"), QSize(20, 10));
}

TEST_F(PictureFolder, SizeFormAndMissingNames)
{
    // The ending sets the height and the width follows the picture's proportions: 96 × 24 / 48 =
    // 48.
    EXPECT_EQ(Pictures::Size("Device_24H"), QSize(48, 24));
    EXPECT_EQ(Pictures::Size("Device_48H"), QSize(96, 48));
    const QPixmap sharp = Pictures::Get("Device_24H", 2.0);
    // The ratio multiplies the pixels, 48 by 24 becoming 96 by 48, while the logical size stays as
    // the name says.
    EXPECT_EQ(sharp.size(), QSize(96, 48));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_TRUE(Pictures::Get("Nothing").isNull());
    EXPECT_TRUE(Pictures::Get("../Lamp").isNull());
    // The size ending doesn't make a picture exist: the name before it must have a file.
    EXPECT_FALSE(Pictures::Exists("Nothing_24H"));
}

TEST_F(PictureFolder, IconsAreSetAgainOnAFlip)
{
    pin(false);
    QPushButton button;
    Pictures::SetIcon(&button, "Lamp");
    const QColor light = centre(button.icon().pixmap(QSize(20, 10)));
    pin(true);
    // The button is not touched between the two reads, and no event loop runs either, so the new
    // icon must be set during the flip itself.
    const QColor dark = centre(button.icon().pixmap(QSize(20, 10)));
    EXPECT_EQ(light, QColor(Qt::red));
    EXPECT_EQ(dark, QColor(Qt::green));
}

TEST_F(PictureFolder, AnIconKeepsTheAppearanceItWasMadeInAndIsSharpAtTwice)
{
    pin(true);
    const QIcon icon = Pictures::Icon("Lamp");
    pin(false);
    // Read when first drawn, yet in the appearance it was made in.
    EXPECT_EQ(centre(icon.pixmap(QSize(20, 10))), QColor(Qt::green));
    const QPixmap sharp = icon.pixmap(QSize(20, 10), 2.0);
    // Larger than the file's own 20 by 10, which an SVG can fill without blur.
    EXPECT_EQ(sharp.size(), QSize(40, 20));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(Pictures::Icon("Nothing").isNull());
    // Making an icon reads no file: one made before its picture exists finds it.
    const QIcon early = Pictures::Icon("Late");
    write("Late", "#0000ff", 8, 8);
    // The file was written after the icon was made, so blue can only come from a read at this
    // point.
    EXPECT_EQ(centre(early.pixmap(QSize(8, 8))), QColor(Qt::blue));
}

TEST_F(PictureFolder, DrawFillsTheBoundsSharpAtTheDevicesRatio)
{
    // A PNG is drawn from its pixels, an SVG as vectors; a missing name draws nothing.
    QImage png(4, 4, QImage::Format_ARGB32);
    png.fill(Qt::yellow);
    ASSERT_TRUE(png.save(folder.path() + "/Square.png"));
    struct Case
    {
        const char *name;
        QColor centre;
    };
    const Case cases[] = { { "Plain", Qt::blue }, { "Square", Qt::yellow }, { "Nothing", Qt::transparent } };
    for (const Case &c : cases) {
        // 64 by 32 device pixels at a ratio of 2 make 32 by 16 logical ones, the units Draw's
        // rectangle is given in.
        QImage target(64, 32, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(2.0);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        // The right half of the 32 × 16 logical image.
        Pictures::Draw(&painter, QRectF(16, 0, 16, 16), QLatin1String(c.name));
        painter.end();
        // Device pixel (48, 16) is logical (24, 8), the middle of the bounds. The pixel checked
        // next is the middle of the left half, which must stay untouched.
        EXPECT_EQ(target.pixelColor(48, 16), c.centre) << c.name;
        EXPECT_EQ(target.pixelColor(16, 16), QColor(Qt::transparent)) << c.name;
    }
}

TEST(Pictures, InterfacePicturesExist)
{
    // The help icons share one size, which places and hit-tests them.
    const QSize size = Pictures::Size("Help_Normal");
    // Without this check an empty size would equal the empty size of every other missing picture,
    // and the loop would pass with no pictures at all.
    ASSERT_FALSE(size.isEmpty());
    for (const char *name : { "Help_Normal", "Help_Normal_Dark", "Help_Hover", "Help_Pressed", "Info_Normal",
                              "Info_Normal_Dark", "Info_Hover", "Info_Pressed", "Bullet_Exclamation" })
        EXPECT_EQ(Pictures::Size(QLatin1String(name)), size) << name;
    // What the device layer names.
    for (const char *name : { "MV_3210_48H", "MV_100_24H", "VY_TPA7_24H", "QB_410_48H", "Unknown_24H", "Tag_Red",
                              "Tag_None", "SM_DMX_X5F_64H", "SM_NONE_64H", "Port_Mod_X5F", "Port_RJ45" })
        EXPECT_TRUE(Pictures::Exists(QLatin1String(name))) << name;
}

// The sidebar's item pictures (Nav_) are lettered tiles: a dark twin recolours
// its tile for the dark appearance and keeps its shape, so an item looks the
// same kind of thing in both appearances.
TEST(Pictures, ASidebarPicturesDarkTwinKeepsItsTile)
{
    // A picture known to exist leads to the folder in use, whose files are then listed.
    const QString help = Pictures::FileFor(QStringLiteral("Help_Normal"), false);
    ASSERT_FALSE(help.isEmpty());
    const QDir folder = QFileInfo(help).dir();
    // Draws a file on a 32 by 32 grid and notes which pixels are more than faintly opaque. Colour
    // is ignored, since a twin may change it. The scaled size gives both files the same grid
    // whatever their own size. A file that can't be read counts as wholly blank, so a list always
    // has 1024 entries and two of them can be compared index by index.
    const auto mask = [](const QString &path) {
        QImageReader reader(path);
        reader.setScaledSize(QSize(32, 32));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QList<bool> inked;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                inked << (!image.isNull() && qAlpha(image.pixel(x, y)) > 96);
        return inked;
    };
    int twins = 0;
    for (const QFileInfo &twin : folder.entryInfoList({ QStringLiteral("Nav_*_Dark.svg") }, QDir::Files)) {
        // Drops the five characters of "_Dark" to get the light picture's name.
        const QString name = twin.completeBaseName().chopped(5);
        const QString light = Pictures::FileFor(name, false);
        // A twin with no light file has nothing to be compared with, and one that resolves to
        // itself would match trivially.
        if (light.isEmpty() || light == twin.filePath())
            continue;
        ++twins;
        const QList<bool> a = mask(light), b = mask(twin.filePath());
        int both = 0, either = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            both += a.at(i) && b.at(i);
            either += a.at(i) || b.at(i);
        }
        // The measure is shared pixels over pixels inked in either: 800 of 830 is 0.96 and passes,
        // 780 of 830 is 0.94 and fails. Two blank masks count as equal, which also avoids a
        // division by zero.
        EXPECT_GE(either ? double(both) / either : 1.0, 0.95) << name.toStdString();
    }
    // If the name filter matched nothing, the loop would check nothing and the test would still
    // pass.
    EXPECT_GT(twins, 0);
}
