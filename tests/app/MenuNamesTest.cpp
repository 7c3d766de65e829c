// Every menu the program names: a reader on the desktop here hears a menu's
// shown row as its name (Qt ignores the accessible name set on it), so what
// names a menu is the label it is the buddy of. One row per place that names
// a menu, found by grep of the menus' names in src/.
#include "AppTestSupport.h"
#include "CaseNames.h"
#include "app/PreferencesWindow.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "editors/schedule/TimerPanelDate.h"
#include "editors/stations/StationsEditorPanel.h"
#include "editors/universes/DMXUniverseDetailsWindow.h"
#include "editors/universes/UniverseEntries.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/controller/SetTimeWindow.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"
#include "navigator/window/NavigatorWindow.h"
#include "pickers/touchscreen/MVHeaderWindow.h"
#include "settings/general/LocationEditorPanel.h"
#include "show/config/ShowConfig.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// What a place is built on, kept while its widget lives.
struct Place
{
    ShowConfig tree;
    Morvantis controller;
    QWidget anchor;
    QTemporaryDir dir;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> widget;
};

struct MenuCase
{
    const char *name; // the case's name
    std::function<QWidget *(Place &)> make;
    const char *label; // what names the menu
    int menus; // how many menus of the place it names
    const char *object = nullptr; // found by this name where no accessible name is set (a caption names it)
};

const MenuCase kCases[] = {
    { "PreferencesUpdateTrack", [](Place &) -> QWidget * { return PreferencesWindow::instance(); },
      "Update track", 1 },
    { "CueEndOfStream", [](Place &) { return new CuePropertiesPanel(true, nullptr); }, "End of stream action",
      1 },
    { "FunctionsLanguage", [](Place &) { return new FunctionsEditorPanel(false); }, "Language", 1 },
    { "StationsStation", [](Place &) { return new StationsEditorPanel; }, "Station", 1 },
    { "TimerStartDay", [](Place &) { return new TimerPanelDate; }, "Start day of the month", 1 },
    { "TimerStartYear", [](Place &) { return new TimerPanelDate; }, "Start year", 1 },
    { "TimerEndDay", [](Place &) { return new TimerPanelDate; }, "End day of the month", 1 },
    { "TimerEndYear", [](Place &) { return new TimerPanelDate; }, "End year", 1 },
    { "UniverseSubNet",
      [](Place &p) {
          return new DMXUniverseDetailsWindow([&p] { return &p.tree; }, UniverseEntries::EntryPath(0));
      },
      "Sub-Net", 2 },
    { "UniverseUniverse",
      [](Place &p) {
          return new DMXUniverseDetailsWindow([&p] { return &p.tree; }, UniverseEntries::EntryPath(0));
      },
      "Universe", 2 },
    { "SettingsMaxInterval", [](Place &) { return new MorvantisSettingsInspector; }, "Max Interval", 1 },
    { "SettingsDateFormat", [](Place &) { return new MorvantisSettingsInspector; }, "Date format", 1 },
    { "SettingsTimeFormat", [](Place &) { return new MorvantisSettingsInspector; }, "Time format", 1 },
    { "SettingsTimeZoneRegion", [](Place &) { return new MorvantisSettingsInspector; }, "Time zone region",
      1 },
    { "SettingsTimeZoneLocation", [](Place &) { return new MorvantisSettingsInspector; },
      "Time zone location", 1 },
    { "SetTimeAMOrPM", [](Place &p) { return new SetTimeWindow(&p.controller); }, "AM or PM", 1 },
    { "PortsModuleType", [](Place &) { return new NodePortsInspector; }, "Module Type", 1 },
    { "PortsFunction", [](Place &) { return new NodePortsInspector; }, "Function", 1 },
    { "PortsOutputRate", [](Place &) { return new NodePortsInspector; }, "Output Rate", 1 },
    { "HeaderDateTimeFormat", [](Place &p) { return new MVHeaderWindow(&p.anchor, 0x0002); },
      "Date/Time format", 1 },
    { "NavigatorLastSeen",
      [](Place &p) {
          p.manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual, p.dir.path());
          return new NavigatorWindow(p.manager.get(), p.dir.path());
      },
      "Last Seen", 1, "LastSeenMenu" },
    { "LocationLatitudeMinutes", [](Place &) { return new LocationEditorPanel; }, "Latitude minutes", 1 },
    { "LocationLatitudeSeconds", [](Place &) { return new LocationEditorPanel; }, "Latitude seconds", 1 },
    { "LocationLatitudeHemisphere", [](Place &) { return new LocationEditorPanel; }, "Latitude hemisphere",
      1 },
    { "LocationLongitudeMinutes", [](Place &) { return new LocationEditorPanel; }, "Longitude minutes", 1 },
    { "LocationLongitudeSeconds", [](Place &) { return new LocationEditorPanel; }, "Longitude seconds", 1 },
    { "LocationLongitudeHemisphere", [](Place &) { return new LocationEditorPanel; }, "Longitude hemisphere",
      1 },
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

// The words of the labels a reader is given for the control (a caption's
// colon is not read as part of the name).
QStringList LabelsOf(QWidget *control)
{
    QStringList words;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    if (!face)
        return words;
    for (const auto &[label, relation] : face->relations(QAccessible::Label)) {
        QString text = label->text(QAccessible::Name);
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        words << text;
    }
    return words;
}

class MenuNames : public AppFixture, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(MenuNames, AreHeardAsTheirLabelAndTheRowTheyShow)
{
    QAccessible::setActive(true);
    const MenuCase &c = GetParam();
    Place place;
    place.widget.reset(c.make(place));
    QList<QComboBox *> menus;
    for (QComboBox *menu : place.widget->findChildren<QComboBox *>())
        if (c.object ? menu->objectName() == QLatin1String(c.object)
                     : menu->accessibleName() == QLatin1String(c.label))
            menus << menu;
    ASSERT_EQ(menus.size(), c.menus) << "the place's menus named " << c.label;
    for (QComboBox *menu : menus) {
        EXPECT_EQ(LabelsOf(menu).join(QStringLiteral(" | ")).toStdString(), c.label) << "one label names it";
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Value), menu->currentText()) << "its value is the row it shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, MenuNames, ::testing::ValuesIn(kCases),
                         TestSupport::NamedBy<&MenuCase::name>());

} // namespace
