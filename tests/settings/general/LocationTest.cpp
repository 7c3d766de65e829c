// The Location topic: the two notations' conversion as a table both ways, the
// page filled from and written to the "astro" keys, the refusal of a position
// off the globe, and the map and world-clock pages it opens.
#include "CaseNames.h"
#include "GeneralFixture.h"
#include "TabWalk.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "settings/general/LocationCoordinates.h"
#include "settings/general/LocationEditorPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <limits>

namespace {

using LocationCoordinates::DMS;

// Lets a test compare the page's rows of menus with a DMS value, which is also what the conversion
// functions give.
class LocationPage : public GeneralFixture
{
protected:
    LocationEditorPanel *openLocation(const QByteArray &text)
    {
        page = openOn<LocationEditorPanel>(text, QStringLiteral("Location"));
        return page;
    }
    // What the two DMS rows show.
    static DMS Shown(SuperPopupMenu *degrees, SuperPopupMenu *minutes, SuperPopupMenu *seconds,
                     SuperTextField *remainder, SuperPopupMenu *direction)
    {
        // Menu rows count from 0, so a row's index is its number of degrees, minutes or seconds.
        // The direction is 0 for north or east and 1 for south or west. Reading the remainder as a
        // number drops leading zeros, so a test that cares about them must look at the field's
        // text.
        return { degrees->itemIndex(), minutes->itemIndex(), seconds->itemIndex(), remainder->text().toLongLong(),
                 direction->itemIndex() };
    }
    DMS latitudeShown() const
    {
        return Shown(page->LatDegreesMenu(), page->LatMinutesMenu(), page->LatSecondsMenu(),
                     page->LatRemainderField(), page->LatDirectionMenu());
    }
    DMS longitudeShown() const
    {
        return Shown(page->LonDegreesMenu(), page->LonMinutesMenu(), page->LonSecondsMenu(),
                     page->LonRemainderField(), page->LonDirectionMenu());
    }
    // A refused field keeps its text, so the text colour is what tells it apart.
    static bool rejected(SuperTextField *field)
    {
        return field->palette().color(QPalette::Text) == ColorExtensions::UIColor(40);
    }
    LocationEditorPanel *page = nullptr;
};

// The offset key is one the page does not write; a test below expects it to be gone after Apply.
const QByteArray kAtlanta = "astro = {\n  latitude = 33.7489289;\n  longitude = -84.3879929;\n  offset = 5;\n};\n";

// A stored coordinate as libconfig++ reads it: a whole number is an integer there.
double Number(const libconfig::Setting &setting)
{
    // The type is asked first because libconfig++ throws when an integer setting is read as a
    // double, unless its automatic conversion is on. A position of -90 is stored as an integer.
    return setting.getType() == libconfig::Setting::TypeFloat ? double(setting) : double(int(setting));
}

// Makes two positions comparable and a mismatch readable, such as 33°44'56.1440"+. The remainder
// is printed without padding, so 5 ten-thousandths appear as .5; the text is for comparing, not
// for reading back.
std::string Text(const DMS &d)
{
    return std::to_string(d.degrees) + "°" + std::to_string(d.minutes) + "'" + std::to_string(d.seconds) + "."
        + std::to_string(d.remainder) + "\"" + (d.direction ? "-" : "+");
}

} // namespace

TEST(LocationCoordinates, SplitsADecimalCoordinateWithItsCarries)
{
    const struct
    {
        // The first row by hand: 0.7489289 of a degree is 44.935734 minutes, and 0.935734 of a
        // minute is 56.14404 seconds, which gives 44, 56 and 1440.
        double value;
        // The remainder counts ten-thousandths of a second. Degrees carry no sign, the last member
        // does: -1 becomes 1 degree with direction 1, whereas -0.0 gets direction 0.
        DMS shown;
    } table[] = {
        { 33.7489289, { 33, 44, 56, 1440, 0 } },
        { -84.3879929, { 84, 23, 16, 7744, 1 } },
        { 0, { 0, 0, 0, 0, 0 } },
        { -0.0, { 0, 0, 0, 0, 0 } },
        { -1, { 1, 0, 0, 0, 1 } },
        { 1.2, { 1, 12, 0, 0, 0 } },             // 11' 59.9999" carried up
        { 0.001, { 0, 0, 3, 6000, 0 } },         // 5999 ends in 9
        { 51.5074, { 51, 30, 26, 6400, 0 } },
        { 89.99999999, { 90, 0, 0, 0, 0 } },     // carried into the degrees
        { 89 + 59 / 60.0 + 59 / 3600.0, { 89, 59, 59, 0, 0 } },
        { -90, { 90, 0, 0, 0, 1 } },
        { 180, { 180, 0, 0, 0, 0 } },
        { 200.25, { 180, 15, 0, 0, 0 } },        // the degrees stop at 180
    };
    for (const auto &row : table)
        EXPECT_EQ(Text(LocationCoordinates::DecimalToDMS(row.value)), Text(row.shown)) << row.value;
}

TEST(LocationCoordinates, JoinsTheRowsAndWritesRealsAsShowCfgDoes)
{
    const struct
    {
        qint64 degrees, minutes, seconds;
        // Text and not a number, because its digits stand after the decimal point: "5" makes 56.5
        // seconds, "0005" makes 56.0005, and no digits make 56.
        const char *fraction;
        // Only 1 turns the sum negative. The value -1 stands for a menu with no row chosen and
        // leaves the sign alone, so that row gives -1 + 44/60 + 56/3600, about -0.2511.
        qint64 direction;
        double value;
    } table[] = {
        { 33, 44, 56, "1440", 0, 33 + 44 / 60.0 + 56.144 / 3600 },
        { 84, 23, 16, "7744", 1, -(84 + 23 / 60.0 + 16.7744 / 3600) },
        { 0, 0, 0, "0000", 1, -0.0 },
        { 33, 44, 56, "5", 0, 33 + 44 / 60.0 + 56.5 / 3600 },
        { 33, 44, 56, "0005", 0, 33 + 44 / 60.0 + 56.0005 / 3600 },
        { 33, 44, 56, "", 0, 33 + 44 / 60.0 + 56.0 / 3600 },
        { -1, 44, 56, "0", -1, -1 + 44 / 60.0 + 56.0 / 3600 }, // no row: -1 degrees, no sign
        { 89, 59, 59, "0000", 0, 89 + 59 / 60.0 + 59 / 3600.0 },
    };
    for (const auto &row : table) {
        const double value = LocationCoordinates::DMSToDecimal(row.degrees, row.minutes, row.seconds,
                                                               QString::fromLatin1(row.fraction), row.direction);
        // Allows for a few units in the last place, since the sums may be rounded in another
        // order. It also takes -0.0 and 0 as equal.
        EXPECT_DOUBLE_EQ(value, row.value) << row.degrees << " " << row.fraction;
    }
    EXPECT_EQ(LocationCoordinates::RealText(33.7489289), "33.7489289");
    // Whole numbers get no decimal point, which is why they come back from the file as integers.
    EXPECT_EQ(LocationCoordinates::RealText(-1), "-1");
    EXPECT_EQ(LocationCoordinates::RealText(1e-7), "1e-07");
    // Half-typed numbers read as 0, so the rows can follow the field while a negative value is
    // being typed.
    EXPECT_EQ(LocationCoordinates::ReadReal(QStringLiteral("-")), 0);
    EXPECT_EQ(LocationCoordinates::ReadReal(QStringLiteral(".")), 0);
    EXPECT_EQ(LocationCoordinates::ReadReal(QStringLiteral("-84.5")), -84.5);

    const struct
    {
        double value;
        qint64 limit;
        // The limit itself is inside on both sides. NaN has to be outside, although every ordering
        // comparison with it is false, so a plain check for being beyond the limit would let it
        // through.
        bool within;
    } limits[] = {
        { 90, 90, true },   { -90, 90, true }, { 90.0001, 90, false }, { -95, 90, false },
        { 180, 180, true }, { -180.5, 180, false }, { std::numeric_limits<double>::quiet_NaN(), 90, false },
    };
    for (const auto &row : limits)
        EXPECT_EQ(LocationCoordinates::WithinLimit(row.value, row.limit), row.within) << row.value;
}

TEST_P(LocationPage, ShowsTheStoredPositionInBothNotationsAndADefaultWithoutOne)
{
    ASSERT_TRUE(openLocation(kAtlanta));
    EXPECT_EQ(Text(latitudeShown()), Text({ 33, 44, 56, 1440, 0 }));
    EXPECT_EQ(Text(longitudeShown()), Text({ 84, 23, 16, 7744, 1 }));
    EXPECT_EQ(page->LatDirectionMenu()->currentText(), "North of the Equator");
    EXPECT_EQ(page->LonDirectionMenu()->currentText(), "West of Greenwich");
    EXPECT_EQ(page->DecLatField()->text(), "33.7489289");
    EXPECT_EQ(page->DecLonField()->text(), "-84.3879929");
    // Both ends count: 0 to 90 are 91 rows, 0 to 180 are 181.
    EXPECT_EQ(page->LatDegreesMenu()->count(), 91);
    EXPECT_EQ(page->LonDegreesMenu()->count(), 181);
    EXPECT_EQ(page->LatSecondsMenu()->itemText(59), "59\"");
    EXPECT_EQ(page->LonMinutesMenu()->itemText(7), "7'");
    EXPECT_EQ(page->LonDegreesMenu()->itemText(180), QStringLiteral("180°"));
    EXPECT_FALSE(canApply());
    close();

    ASSERT_TRUE(openLocation("dmx = {\n  playbackCount = 2;\n};\n"));
    // Without an astro group both coordinates are -1, shown as 1 degree with direction 1. Showing
    // this default is not an edit, so there is nothing to apply.
    EXPECT_EQ(Text(latitudeShown()), Text({ 1, 0, 0, 0, 1 }));
    EXPECT_EQ(Text(longitudeShown()), Text({ 1, 0, 0, 0, 1 }));
    // Checked as text because latitudeShown() gives 0 for "0" and "0000" alike.
    EXPECT_EQ(page->LatRemainderField()->text(), "0000");
    EXPECT_EQ(page->DecLatField()->text(), "-1");
    EXPECT_EQ(page->DecLonField()->text(), "-1");
    EXPECT_FALSE(canApply());
}

TEST_P(LocationPage, AnEditInOneNotationRewritesTheOtherAndApplyWritesBothKeys)
{
    ASSERT_TRUE(openLocation(kAtlanta));
    // Away and back in the menu: the shown seconds are the position now, not the stored digits.
    choose(page->LatDegreesMenu(), 34);
    EXPECT_EQ(page->DecLatField()->text(), LocationCoordinates::RealText(34 + 44 / 60.0 + 56.144 / 3600));
    choose(page->LatDegreesMenu(), 33);
    // The rows hold four decimals of a second. The stored value needs 56.14404 seconds, the rows
    // say 56.144, so coming back to 33 degrees does not come back to the stored number.
    EXPECT_TRUE(canApply()) << "33.7489288888889 is not the stored 33.7489289";
    // The longitude was not touched, yet after an edit it too is taken from its rows.
    EXPECT_DOUBLE_EQ(page->longitude(), -(84 + 23 / 60.0 + 16.7744 / 3600)) << "both are read from the rows";
    choose(page->LatDirectionMenu(), 1);
    EXPECT_LT(page->latitude(), 0);
    EXPECT_TRUE(page->DecLatField()->text().startsWith('-'));

    type(page->DecLonField(), QStringLiteral("-"));
    // A lone minus reads as 0, which clears the direction as well as the numbers.
    EXPECT_EQ(Text(longitudeShown()), Text({ 0, 0, 0, 0, 0 }));
    type(page->DecLonField(), QStringLiteral("-0.001"));
    // 0.001 of a degree is 3.6 seconds, hence 3 and 6000.
    EXPECT_EQ(Text(longitudeShown()), Text({ 0, 0, 3, 6000, 1 }));
    type(page->LonRemainderField(), QStringLiteral("5"));
    // The 5 just typed is the first decimal, so 3.6 seconds become 3.5; the field is not padded to
    // "5000".
    EXPECT_DOUBLE_EQ(page->longitude(), -3.5 / 3600);
    EXPECT_EQ(page->LonRemainderField()->text(), "5") << "the row keeps what was typed";

    libconfig::Config cfg;
    apply();
    ASSERT_TRUE(stored(cfg));
    EXPECT_TRUE(reloaded(1));
    EXPECT_DOUBLE_EQ(double(cfg.lookup("astro.latitude")), page->latitude());
    EXPECT_DOUBLE_EQ(double(cfg.lookup("astro.longitude")), -3.5 / 3600);
    // Apply does not carry over a key of the astro group that the page does not know.
    EXPECT_FALSE(cfg.exists("astro.offset"));
    EXPECT_FALSE(canApply());

    // Revert shows the applied position again.
    type(page->DecLatField(), QStringLiteral("12"));
    revert();
    EXPECT_DOUBLE_EQ(page->longitude(), -3.5 / 3600);
    // The decimal field is filled from the file again, whereas before Apply it followed the typed
    // rows.
    EXPECT_EQ(page->DecLonField()->text(), LocationCoordinates::RealText(-3.5 / 3600));
    EXPECT_FALSE(canApply());
}

TEST_P(LocationPage, APositionOffTheGlobeIsShownRejectedAndApplyRefusesIt)
{
    f.hooks.recordAssertions();
    ASSERT_TRUE(openLocation(kAtlanta));
    // The two accepted rows must stay last: the refused ones compare the file with kAtlanta, which
    // no longer holds once a position has been stored.
    const struct
    {
        // A pointer to the getter, called on the open page inside the loop, lets one table cover
        // both fields.
        SuperTextField *(LocationEditorPanel::*field)() const;
        const char *typed;
        bool refused;
    } table[] = {
        { &LocationEditorPanel::DecLatField, "95", true },
        { &LocationEditorPanel::DecLatField, "-90.5", true },
        { &LocationEditorPanel::DecLonField, "200.25", true },
        { &LocationEditorPanel::DecLonField, "-180.0001", true },
        { &LocationEditorPanel::DecLatField, "-90", false },
        { &LocationEditorPanel::DecLonField, "180", false },
    };
    // Counts the accepted rows, since reloaded() is given the running total and a refused row adds
    // nothing to it.
    int loads = 0;
    for (const auto &row : table) {
        SuperTextField *field = (page->*row.field)();
        type(field, QString::fromLatin1(row.typed));
        EXPECT_EQ(rejected(field), row.refused) << row.typed;
        const qsizetype messages = f.hooks.messages.size();
        apply();
        if (!row.refused) {
            libconfig::Config cfg;
            ASSERT_TRUE(stored(cfg) && reloaded(++loads));
            // No Revert here, so -90 and then 180 stay in the file for the checks after the loop.
            continue;
        }
        EXPECT_EQ(f.hooks.messages.size(), messages + 1) << row.typed;
        EXPECT_TRUE(canApply()) << "the edit stays";
        EXPECT_TRUE(f.host().waitForIdle());
        EXPECT_EQ(f.show.read("show.cfg"), kAtlanta) << "nothing stored";
        // Puts the refused field back. Otherwise a latitude of 95 would still be there when the
        // longitude rows are tried, and they would be refused on its account.
        revert();
    }
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_DOUBLE_EQ(Number(cfg.lookup("astro.latitude")), -90);
    EXPECT_DOUBLE_EQ(Number(cfg.lookup("astro.longitude")), 180);
    // The menu shows the size of -90; its sign is in the direction menu.
    EXPECT_EQ(page->LatDegreesMenu()->itemIndex(), 90);
}

TEST_P(LocationPage, TheMapButtonOpensTheMapItsCaptionNamesAndOptionSwitchesIt)
{
    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    bool option = false;
    // Replaces the real keyboard state with a local flag. The detector looks at it on Tick(), so
    // each change of the flag below is followed by one.
    keys.setQuery([&] { return option; });
    keys.Tick();
    ASSERT_TRUE(openLocation(kAtlanta));
    EXPECT_EQ(page->MapButton()->text(), "Show in Apple Maps");
    QTest::mouseClick(page->MapButton(), Qt::LeftButton);
    option = true;
    keys.Tick();
    EXPECT_EQ(page->MapButton()->text(), "Show in Google Maps");
    QTest::mouseClick(page->MapButton(), Qt::LeftButton);
    option = false;
    keys.Tick();
    EXPECT_EQ(page->MapButton()->text(), "Show in Apple Maps");
    QTest::mouseClick(page->TimeAndDateSearchButton(), Qt::LeftButton);
    EXPECT_EQ(page->TimeAndDateSearchButton()->text(), "Search timeanddate.com");
    EXPECT_TRUE(page->ExplanationLabel()->text().contains("The timeanddate.com web site"));
    // The detector outlives this test and the query refers to a local variable, so the query has
    // to go before the function returns.
    keys.setQuery({});

    QStringList opened;
    for (const QUrl &url : f.hooks.openedUrls)
        opened << url.toString();
    // In the order of the clicks. The map addresses carry the stored decimals, latitude first, not
    // the position rounded to the rows.
    EXPECT_EQ(opened, QStringList({ "https://maps.apple.com/?ll=33.7489289,-84.3879929&q=33.7489289,-84.3879929",
                                    "https://www.google.com/maps?q=33.7489289,-84.3879929",
                                    "https://www.timeanddate.com/worldclock/search.html" }));
}

// Keys alone: the section hosts its page after it was built, and Tab from the
// page's last control (its map buttons) went to the window's sidebar and
// reached Revert and Apply only past the sidebar and the topic list. Now it
// goes on to them after an edit, and Shift+Tab walks back.
TEST_P(LocationPage, TabFromThePagesLastControlReachesRevertAndApply)
{
    // A Tab stop of the window before the section, as the editor window's sidebar is.
    auto *sidebar = new QLineEdit(&f.form);
    sidebar->setObjectName(QStringLiteral("Sidebar"));
    // A child added to a window already on screen stays hidden until shown, and Tab passes over
    // hidden widgets.
    sidebar->show();
    // Opened after the sidebar exists, because Qt's default Tab order follows the order in which
    // widgets are created.
    ASSERT_TRUE(openLocation(kAtlanta));
    // The edit is needed for the walk: Revert and Apply are disabled without one, and Tab skips
    // disabled widgets.
    type(page->DecLatField(), QStringLiteral("12"));
    ASSERT_TRUE(canApply());
    EXPECT_EQ(TestSupport::FormTabWalk(sidebar, panel, page, panel->RevertButton(), panel->ApplyButton()), "");
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, LocationPage, ::testing::Bool(), TestSupport::liveOrOffline);
