// The shared UI helpers: tables of the fixed answers, universe arithmetic over
// a real show.cfg, window lookup and screen coordinates.
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "show/libconfig/Config.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <libconfig.h++>

using namespace MorvantisUIHelpers;

namespace {

// show.cfg as libconfig++ reads it, asked by comma paths as the helpers do.
class ShowConfig
{
public:
    // Only a file that can't be read is forgiven. A syntax error raises another exception type,
    // which leaves the constructor and fails the test.
    explicit ShowConfig(const char *name)
    {
        const QByteArray path = TestSupport::dataPath(QStringLiteral("controls/") + QLatin1String(name)).toLocal8Bit();
        try {
            mConfig.readFile(path.constData());
        } catch (const libconfig::FileIOException &) {
            // A show without a configuration file: every lookup gives its default.
        }
    }
    // Walks one key at a time from the root. A numeric key is a position in a group, array or
    // list, and other keys are member names of a group. A step that doesn't fit ends the walk with
    // the default, so callers never see a libconfig exception for an absent path.
    qint64 GetIntValue(const QString &commaPath, qint64 defaultValue) const
    {
        // A pointer, because a reference could not be moved on to the next setting.
        const libconfig::Setting *setting = &mConfig.getRoot();
        for (const QString &key : commaPath.split(QLatin1Char(','))) {
            bool isIndex = false;
            const int index = key.toInt(&isIndex);
            // The range is checked first because libconfig++ throws on an index or a name that
            // isn't there. toInt() also returns 0 for a name, so isIndex has to be asked before
            // index means anything.
            if (isIndex && setting->isAggregate() && index >= 0 && index < setting->getLength())
                setting = &(*setting)[index];
            else if (!isIndex && setting->isGroup() && setting->exists(key.toStdString()))
                setting = &(*setting)[key.toStdString().c_str()];
            else
                return defaultValue;
        }
        // libconfig++ throws when a setting is converted to a type it doesn't hold, so the type is
        // tested first. Strings, booleans and floats count as no number and give the default.
        switch (setting->getType()) {
        case libconfig::Setting::TypeInt:
            return qint64(int(*setting));
        case libconfig::Setting::TypeInt64:
            return qint64((long long)(*setting));
        default:
            return defaultValue;
        }
    }

private:
    libconfig::Config mConfig;
};

// Compares colours as #RRGGBB text, which leaves out alpha and the colour model. QColor's own ==
// tells an HSV colour from the same colour held as RGB.
QString Hex(const QColor &c)
{
    return c.name().toUpper();
}

// The appearance override belongs to one shared instance, so it is handed back after each test.
// Otherwise a pinned mode would carry over into the tests that run next.
class Pinned : public ::testing::Test
{
protected:
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }
    void pin(bool dark) { Appearance::instance().setOverride(dark ? Appearance::Mode::Dark : Appearance::Mode::Light); }
};

} // namespace

TEST(MorvantisUIHelpers, CalcColumns)
{
    using L = QList<qint64>;
    // Positive widths are fixed, negative ones are percentages of what the fixed ones leave, and
    // the results are running right edges. Here 500 − 276 = 224 is left: 40 % is 89.6, cut to 89,
    // and 60 % is 134.4, cut to 134. The cut fractions make the last edge 499 instead of 500.
    EXPECT_EQ(CalcColumns(500, { 16, 96, 28, 60, -40, 60, -60, 16 }), (L { 16, 112, 140, 200, 289, 349, 483, 499 }));
    EXPECT_EQ(CalcColumns(300, { 100, -33, -33, -34 }), (L { 100, 166, 232, 300 }));
    // Fixed widths beyond the total leave a negative rest: 100 − 150 = −50, of which 50 % is −25,
    // so the second edge lies left of the first, at 125.
    EXPECT_EQ(CalcColumns(100, { 150, -50 }), (L { 150, 125 }));
    // A zero width adds nothing, so its edge repeats the one before.
    EXPECT_EQ(CalcColumns(100, { 0, 20, 0 }), (L { 0, 20, 20 }));
    EXPECT_EQ(CalcColumns(100, {}), L {});
}

TEST(MorvantisUIHelpers, UniversesOfAShowConfiguration)
{
    ShowConfig show("show.cfg");
    const struct
    {
        // Offsets add up the channels of the universes before: 512 + 512 = 1024 for the third. A
        // universe past the last gives −1 for both values.
        qint64 universe, offset, channels;
    } cases[] = { { 1, 0, 512 }, { 2, 512, 512 }, { 3, 1024, 100 }, { 4, -1, -1 } };
    for (const auto &c : cases) {
        // Both start at 7, a value no row expects, so a result that was never written shows up.
        qint64 offset = 7, channels = 7;
        GetChannelsForUniverse(show, c.universe, offset, channels);
        EXPECT_EQ(offset, c.offset) << c.universe;
        EXPECT_EQ(channels, c.channels) << c.universe;
    }
    ShowConfig zero("show-zero.cfg");
    // Each pair is an index counted from 0 and the universe number expected for it. Two indexes
    // may give the same number, an index past the end gives 0, and −1 comes back as −1.
    const qint64 numbers[][2] = { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 0 }, { -1, -1 } };
    for (const auto &n : numbers)
        EXPECT_EQ(UniverseNumberByIndex(zero, n[0]), n[1]) << n[0];
    // No universe count at all.
    ShowConfig none("missing.cfg");
    qint64 offset = 0, channels = 0;
    // With no file the root is empty and every lookup falls to its default, so even universe 1 is
    // not found.
    GetChannelsForUniverse(none, 1, offset, channels);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(channels, -1);
    EXPECT_EQ(UniverseNumberByIndex(none, 0), 0);
}

TEST(MorvantisUIHelpers, UniversesOfTheShowConfigurationTree)
{
    // The same file through the program's own configuration tree.
    QFile file(TestSupport::dataPath(QStringLiteral("controls/show.cfg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LibConfig::Config config;
    ASSERT_TRUE(config.AddDataToConfig(file.readAll()));
    qint64 offset = 0, channels = 0;
    // The helpers take either configuration type, so these answers must match those read through
    // ShowConfig above.
    GetChannelsForUniverse(config, 3, offset, channels);
    EXPECT_EQ(offset, 1024);
    EXPECT_EQ(channels, 100);
    // The index counts from 0 and the universe number from 1, so index 2 is universe 3.
    EXPECT_EQ(UniverseNumberByIndex(config, 2), 3);
}

TEST_F(Pinned, PopupButtonColours)
{
    const double hue = 0.5;
    for (bool dark : { false, true }) {
        pin(dark);
        // A hue of −1 stands for no hue. The colour then comes from the first argument and the
        // highlight flag, through the UIColor table except for this black, which is the same in
        // both appearances.
        EXPECT_EQ(Hex(GetPopupButtonColor(3, -1, true, false, "x")), "#000000");
        EXPECT_EQ(Hex(GetPopupButtonColor(2, -1, true, false, "")), Hex(ColorExtensions::UIColor(18)));
        EXPECT_EQ(Hex(GetPopupButtonColor(2, -1, true, true, "v")), Hex(ColorExtensions::UIColor(22)));
        EXPECT_EQ(Hex(GetPopupButtonColor(0, -1, true, false, "")), Hex(ColorExtensions::UIColor(5)));
        EXPECT_EQ(Hex(GetPopupButtonColor(0, -1, true, true, "")), Hex(ColorExtensions::UIColor(7)));
        EXPECT_EQ(Hex(GetPopupButtonColor(1, -1, true, false, "")), Hex(ColorExtensions::UIColor(9)));
        EXPECT_EQ(Hex(GetPopupButtonColor(1, -1, true, true, "")), Hex(ColorExtensions::UIColor(11)));
        // Disabled wins over hue and highlight.
        EXPECT_EQ(GetPopupButtonColor(0, hue, false, true, "v"), QColor::fromHsvF(0, 0, dark ? 0.45f : 0.9f));
    }
    pin(false);
    // With a hue the colour is built as HSV and the table is not used. The hue passes through
    // unchanged, while saturation and value depend on the kind, the highlight and the appearance.
    // The expected colours are built as HSV too, since == also compares the colour model.
    EXPECT_EQ(GetPopupButtonColor(0, hue, true, false, ""), QColor::fromHsvF(0.5f, 0.15f, 1.0f));
    EXPECT_EQ(GetPopupButtonColor(2, hue, true, true, ""), QColor::fromHsvF(0.5f, 0.35f, 0.5f));
    // The disabled grey depends on the kind as well: 0.7 here, against 0.9 for kind 0 in the same
    // light appearance.
    EXPECT_EQ(GetPopupButtonColor(2, hue, false, false, ""), QColor::fromHsvF(0, 0, 0.7f));
    pin(true);
    EXPECT_EQ(GetPopupButtonColor(1, hue, true, true, ""), QColor::fromHsvF(0.5f, 0.4f, 0.8f));
    EXPECT_EQ(GetPopupButtonColor(2, hue, true, false, "v"), QColor::fromHsvF(0.5f, 0.15f, 0.9f));
}

TEST(MorvantisUIHelpers, SourceColours)
{
    EXPECT_EQ(Hex(GetSourceColor(0)), "#888888");
    EXPECT_EQ(Hex(GetSourceColor(1)), "#40DBFF");
    EXPECT_EQ(Hex(GetSourceColor(17)), "#40FEFF");
    EXPECT_EQ(Hex(GetSourceColor(32)), "#C2FF40");
    // 33 and 254 give the same red, unlike the colours up to 32, while 0 and 255 have answers of
    // their own.
    EXPECT_EQ(Hex(GetSourceColor(33)), "#FF0000");
    EXPECT_EQ(Hex(GetSourceColor(254)), "#FF0000");
    EXPECT_EQ(Hex(GetSourceColor(255)), "#FFFFFF");
}

TEST(MorvantisUIHelpers, TargetKinds)
{
    const struct
    {
        // One row holds the answers of three helpers for a kind. An unknown kind, −1 included, is
        // named "?", counts from 1 and uses no playback colour. Kind 0 differs from those only in
        // its empty name.
        qint64 kind;
        const char *name;
        int base;
        bool playback;
    } cases[] = {
        { 0, "", 1, false },         { 1, "Channel", 1, true },  { 7, "Group", 0, true },
        { 9, "Station", 0, false },  { 12, "Interface", 0, false }, { 14, "Page", 0, false },
        { 15, "?", 1, false },       { 16, "?", 1, false },      { 17, "Group", 0, true },
        { 20, "?", 1, false },       { 997, "Fixture*", 1, true }, { 998, "Prop/Channel", 1, true },
        { -1, "?", 1, false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetTargetName(c.kind), QString::fromLatin1(c.name)) << c.kind;
        EXPECT_EQ(GetTargetBaseIndex(c.kind), c.base) << c.kind;
        EXPECT_EQ(TargetUsesPlaybackColor(c.kind), c.playback) << c.kind;
    }
}

TEST(MorvantisUIHelpers, IndicatorNamesAndMIDIKeys)
{
    EXPECT_EQ(GetIndicatorPropertyName(0, false), "user1");
    EXPECT_EQ(GetIndicatorPropertyName(4, true), "onColor");
    EXPECT_EQ(GetIndicatorPropertyName(8, false), "recorded");
    // Indexes just outside the list on either side give an empty name.
    EXPECT_EQ(GetIndicatorPropertyName(9, true), "");
    EXPECT_EQ(GetIndicatorPropertyName(-1, true), "");
    const struct
    {
        // Names run from 21 to 127 and are empty outside. The octave is note / 12 − 1 and the
        // remainder picks the key, with sharps for the black ones: 61 / 12 − 1 = 4 and remainder 1
        // give C#4. The field is an int, narrowed to a byte at the call.
        int note;
        const char *name;
    } keys[] = { { 0, "" }, { 20, "" }, { 21, "A0" }, { 60, "C4" }, { 61, "C#4" }, { 69, "A4" },
                 { 127, "G9" }, { 128, "" }, { 255, "" } };
    for (const auto &k : keys)
        EXPECT_EQ(MIDINoteNumberToKeyName(quint8(k.note)), QString::fromLatin1(k.name)) << k.note;
}

TEST(MorvantisUIHelpers, SingleLineScriptsAndPin)
{
    const QString arrow = QString(QChar(0x21A9)) + QLatin1Char(' ');
    // Lines are trimmed, empty ones dropped and the rest joined by the arrow and a space, so the
    // blank line between B and C leaves no second arrow. A lone carriage return ends a line too,
    // as the next check shows.
    EXPECT_EQ(MakeSingleLineDravish(QStringLiteral("A\r\n  B\t\r\n\n C \n")), "A" + arrow + "B" + arrow + "C");
    EXPECT_EQ(MakeSingleLineDravish(QStringLiteral("A\rB")), "A" + arrow + "B");
    EXPECT_EQ(MakeSingleLineDravish(QStringLiteral("  \r\n\t\n ")), "");
    // The bounds may be the wrong way round. The second argument is tested first and settles the
    // answer: 5 is below 10 and gives 10. 20 is not, so the third argument caps it to 1.
    EXPECT_EQ(Pin(5, 10, 1), 10);
    EXPECT_EQ(Pin(20, 10, 1), 1);
    EXPECT_EQ(Pin(5, 1, 10), 5);
    EXPECT_EQ(Pin(-5, 1, 10), 1);
}

TEST(MorvantisUIHelpers, WindowsAndScreenPositions)
{
    QMainWindow window;
    auto *panel = new QWidget;
    auto *inner = new QWidget(panel);
    auto *field = new QLineEdit(inner);
    auto *insideField = new QWidget(field);
    // The window becomes the panel's parent here and so deletes the whole chain of widgets when it
    // goes out of scope.
    window.setCentralWidget(panel);
    window.setGeometry(50, 60, 300, 200);
    inner->setGeometry(10, 20, 100, 100);
    field->setGeometry(5, 6, 50, 20);
    // Showing the window lets its layout place the panel, whose position the sum below needs.
    window.show();

    EXPECT_EQ(FindWindow<QMainWindow>(inner), &window);
    EXPECT_EQ(FindWindow<QMainWindow>(&window), &window);
    EXPECT_EQ(FindWindow<QMainWindow>(insideField), nullptr); // a field ends the walk
    EXPECT_EQ(FindWindow<QMainWindow>(nullptr), nullptr);

    int x = 0, y = 0;
    ConvertToGlobalCoordinates(field, x, y);
    EXPECT_EQ(QPoint(x, y), field->mapToGlobal(QPoint(0, 0)));
    // The offsets inside the panel add up to 10 + 5 = 15 and 20 + 6 = 26. The panel's own position
    // is asked for, since the window's layout sets it.
    EXPECT_EQ(QPoint(x, y), window.geometry().topLeft() + panel->pos() + QPoint(15, 26));
    QObject plain;
    x = 3;
    y = 4;
    // An object that is no widget has no place on the screen, so the numbers passed in stay as
    // they were.
    ConvertToGlobalCoordinates(&plain, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(3, 4));
}

TEST(MorvantisUIHelpers, SubmenuMarksAndCodeFont)
{
    QMenu menu;
    menu.addAction("a");
    menu.addAction("b");
    menu.addAction("c");
    // Only a checkable action can be checked and these are added as plain ones, so the helper has
    // to make its choice checkable as well.
    SelectSubmenu(&menu, 1);
    EXPECT_EQ(menu.actions()[1]->isChecked(), true);
    EXPECT_EQ(menu.actions()[0]->isChecked() || menu.actions()[2]->isChecked(), false);
    // An index past the end marks nothing but still clears the earlier mark.
    SelectSubmenu(&menu, 7);
    for (QAction *action : menu.actions())
        EXPECT_FALSE(action->isChecked());
    const QString family = CODE_FONT();
    // Which family comes back depends on the fonts installed, so the system's fixed font is
    // accepted too.
    EXPECT_TRUE(family == "DejaVu Sans Mono" || family == QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

TEST_F(Pinned, PanelBackgroundsKeepThePainter)
{
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    // Each call starts from a transparent image, so the pixel read holds only what this call drew.
    // The unusual pen is there to show that the helper puts back the painter's pen and opacity.
    // The point read is the middle, well away from the border.
    const auto centre = [&image](bool selected, double hue, bool dark) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QPen pen(Qt::green, 3);
        painter.setPen(pen);
        Appearance::instance().setOverride(dark ? Appearance::Mode::Dark : Appearance::Mode::Light);
        DrawPanelBackground(painter, 0, 0, 60, 30, selected, hue);
        EXPECT_EQ(painter.pen(), pen);
        EXPECT_EQ(painter.opacity(), 1.0);
        return image.pixelColor(30, 15);
    };
    // Selection wins over the hue: 0.3 is passed and has no effect.
    EXPECT_EQ(Hex(centre(true, 0.3, false)), Hex(ColorExtensions::UIColor(30)));
    // Only the value is compared, as the pixel comes back as RGB and the expected colour is HSV.
    EXPECT_EQ(centre(false, -1, true).value(), QColor::fromHsvF(0, 0, 0.125f).value());
    EXPECT_EQ(centre(false, -1, false).value(), QColor::fromHsvF(0, 0, 0.975f).value());
    // A tint is drawn at a quarter opacity.
    EXPECT_NEAR(centre(false, 0.0, false).alphaF(), 0.25, 0.01);
}
