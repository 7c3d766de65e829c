// Pictures of the General settings with each topic, light and dark, for a
// person to look at; and what assistive readers hear of fields and swatches.
#include "CaseNames.h"
#include "GeneralFixture.h"
#include "TestFont.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/help/HelpExtensions.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "settings/general/ConsoleSettingsPanel.h"
#include "settings/general/LocationEditorPanel.h"
#include "settings/general/StationEditorPanel.h"
#include "settings/general/TimecodeSettingsPanel.h"
#include "settings/general/WebSettingsPanel.h"

#include <QAccessible>
#include <QTest>

namespace {

const QByteArray kShow = "dmx = {\n  playbackCount = 8;\n};\n"
                         "dravish = {\n  protocol = 2;\n  ip = \"10.1.2.3\";\n  udp = 1;\n  udpip = \"local\";\n"
                         "  defaultPlayback = 2;\n};\n"
                         "astro = {\n  latitude = 51.5074;\n  longitude = -0.1278;\n};\n"
                         "web = {\n  corsOrigin = \"https://show.example\";\n};\n";

class GeneralPictures : public GeneralFixture
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        HelpExtensions::HelpTextDatabaseInit();
        ASSERT_NO_FATAL_FAILURE(GeneralFixture::SetUp());
        // 1280 x 800 pixels at a scale of 2.
        f.form.resize(640, 400);
        f.view->setGeometry(0, 0, 640, 400);
    }
    void showTopic(const QString &topic)
    {
        close();
        open(kShow, topic);
        ASSERT_TRUE(panel->page()) << qPrintable(topic);
        ASSERT_TRUE(f.host().waitForIdle());
        QCoreApplication::processEvents();
    }
};

QString Name(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// The caption a reader announces for a menu: its label, whose buddy it is.
QString Label(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        return QString();
    for (const auto &[label, relation] : face->relations(QAccessible::Label))
        if (label)
            return label->text(QAccessible::Name);
    return QString();
}

} // namespace

TEST_P(GeneralPictures, Screenshots)
{
    for (const char *topic : { "Dravish", "Indicators", "JavaScript", "Location", "Timecode", "Web" }) {
        showTopic(QString::fromLatin1(topic));
        const QString name = QString::fromLatin1(topic).toLower();
        TestSupport::saveInEachAppearance(f.form, QStringLiteral("general-") + name);
        // The page whole, beyond what the view shows.
        TestSupport::saveInEachAppearance(*panel->page(), QStringLiteral("general-page-") + name);
    }
    // A disabled server and a rejected address.
    showTopic(QStringLiteral("JavaScript"));
    auto *console = pageOf<ConsoleSettingsPanel>();
    ASSERT_TRUE(console);
    choose(console->ServerModePopup(), 1);
    choose(console->ServerFirewallPopup(), 2);
    type(console->ServerIPField(), QStringLiteral("10.1"));
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("general-javascript-rejected"));
}

TEST_P(GeneralPictures, FieldsAreNamedByTheirCaptionsAndSwatchesByTheirIndicator)
{
    QAccessible::setActive(true);
    showTopic(QStringLiteral("Dravish"));
    auto *console = pageOf<ConsoleSettingsPanel>();
    ASSERT_TRUE(console);
    EXPECT_EQ(Name(console->ServerPortField()), "Port:");
    EXPECT_EQ(Name(console->ServerPasswordField()), "Password:");
    EXPECT_EQ(Name(console->UDPIPField()), "IP Address:");
    EXPECT_EQ(Label(console->DefaultPlaybackPopup()), "Default Playback for Command Line:");
    EXPECT_EQ(Label(console->ServerFirewallPopup()), "Firewall:");
    EXPECT_EQ(console->ServerPortField()->accessibleName(), "") << "the caption names it, not a copy";

    showTopic(QStringLiteral("Indicators"));
    auto *station = pageOf<StationEditorPanel>();
    ASSERT_TRUE(station);
    QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(station->indicator(8));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->text(QAccessible::Name), "Recorded");
    EXPECT_EQ(swatch->text(QAccessible::Description), "Colour FF0000, flashing Medium");

    showTopic(QStringLiteral("Location"));
    auto *location = pageOf<LocationEditorPanel>();
    ASSERT_TRUE(location);
    EXPECT_EQ(Label(location->LatDegreesMenu()), "Latitude:");
    EXPECT_EQ(Name(location->DecLonField()), "Longitude");
    EXPECT_EQ(Name(location->MapButton()), "Show in Apple Maps") << "its caption names it";
}

// The Location's minutes, seconds and hemisphere menus are each labelled by
// their coordinate and part (a reader heard "0'" without Latitude or
// Longitude), and what a reader hears of each is the value it shows, kept
// current as the position changes.
TEST_P(GeneralPictures, TheLocationsMenusSayTheirCoordinateAndPart)
{
    QAccessible::setActive(true);
    showTopic(QStringLiteral("Location"));
    auto *location = pageOf<LocationEditorPanel>();
    ASSERT_TRUE(location);
    const struct
    {
        SuperPopupMenu *menu;
        const char *label;
    } menus[] = {
        { location->LatMinutesMenu(), "Latitude minutes" },
        { location->LatSecondsMenu(), "Latitude seconds" },
        { location->LatDirectionMenu(), "Latitude hemisphere" },
        { location->LonMinutesMenu(), "Longitude minutes" },
        { location->LonSecondsMenu(), "Longitude seconds" },
        { location->LonDirectionMenu(), "Longitude hemisphere" },
    };
    for (const auto &m : menus) {
        SCOPED_TRACE(m.label);
        EXPECT_EQ(Label(m.menu), m.label);
        EXPECT_EQ(Name(m.menu), m.menu->currentText()) << "heard as the value it shows";
    }
    EXPECT_EQ(Label(location->LatDegreesMenu()), "Latitude:") << "the caption beside it still names it";
    // The position moved in the other notation: each menu is heard with its new value.
    location->DecLatField()->setFocus();
    location->DecLatField()->selectAll();
    QTest::keyClicks(location->DecLatField(), "-12.5125");
    EXPECT_EQ(Name(location->LatMinutesMenu()), "30'");
    EXPECT_EQ(Name(location->LatSecondsMenu()), "45\"");
    EXPECT_EQ(Name(location->LatDirectionMenu()), "South of the Equator");
    EXPECT_EQ(Label(location->LatMinutesMenu()), "Latitude minutes");
}

INSTANTIATE_TEST_SUITE_P(Live, GeneralPictures, ::testing::Values(true), TestSupport::liveOrOffline);
