// Pictures of the definition and page panels, light and dark, for a person to
// look at (OV_SCREENSHOT_DIR; QT_SCALE_FACTOR=2 doubles them), and every
// control of them named for assistive readers.
#include "EditorFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/values/Colors.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/keycaps/MVKeycapButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace {

// Fills one editor panel per named case with a fixed record, then runs both tests over that same
// list of cases. The list holds factories, so a panel comes into being when a test asks the
// fixture to show it; it is then remembered, given a fixed width and laid out inside the form. One
// test saves pictures of the panels, the other walks their child widgets and asks Qt's
// accessibility layer for names. Panels are hidden between cases but deleted at teardown, before
// the wait for the host to fall idle. Records travel to a panel wrapped as a row resource, the
// form in which CopyToFields takes them.
QVariant Data(const ResourcePtr &record)
{
    return ResourceListBox::RowResource(record);
}

class StationPanelsPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any panel is made, so that the panels are laid out and drawn in the
        // test font.
        TestFont::Install();
        // A fatal failure here skips the test body, yet TearDown still runs; the panel list is
        // empty then and its deletion does nothing.
        ASSERT_TRUE(f.start(true));
        // "Attic", the zone of the contact and of the Brevond station below, is left out on
        // purpose of these two: those cases have a zone the host does not list.
        f.host().zones = { "Stage", "Lobby" };
        f.form.resize(560, 620);
    }
    void TearDown() override
    {
        // The panels are children of the form too. Deleting a child takes it out of its parent, so
        // the form does not delete it a second time.
        qDeleteAll(panels);
        EXPECT_TRUE(f.host().waitForIdle());
    }

    // A case by name and the recipe for its panel. Calling make again builds another panel, which
    // the caller has to delete.
    struct Shot
    {
        const char *name;
        std::function<QWidget *()> make;
    };
    // The lambdas capture this fixture, so the list must not outlive it. Nothing is built until
    // make is called, and each test gets a fresh list.
    QList<Shot> shots()
    {
        return {
            { "output",
              [this] {
                  auto *panel = new OutputPropertiesPanel(&f.form);
                  auto output = std::make_shared<OutputResource>(3);
                  output->name = QStringLiteral("Fog machine");
                  panel->CopyToFields(Data(output), false);
                  return panel;
              } },
            { "port",
              [this] {
                  auto *panel = new PortPropertiesPanel(&f.form);
                  auto port = std::make_shared<PortResource>(2);
                  port->name = QStringLiteral("COM2");
                  port->rxProtocol = 1;
                  port->flags = 3;
                  panel->CopyToFields(Data(port), false);
                  return panel;
              } },
            { "port-hub",
              [this] {
                  // The same panel as the case before, with rxProtocol 3 in place of 1 and flags
                  // not set.
                  auto *panel = new PortPropertiesPanel(&f.form);
                  auto port = std::make_shared<PortResource>(1);
                  port->name = QStringLiteral("Hub");
                  port->rxProtocol = 3;
                  panel->CopyToFields(Data(port), false);
                  return panel;
              } },
            { "button",
              [this] {
                  auto *panel = new TriggerPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()),
                                                           QStringLiteral("Stage"), &f.form);
                  auto button = std::make_shared<TriggerResource>(5);
                  button->valid = true;
                  // 0 makes the trigger a button; the contact below has 1.
                  button->resType = 0;
                  button->name = QStringLiteral("Blackout");
                  button->note = QStringLiteral("Checked before the show");
                  // The bytes run alpha, blue, green, red from the top: 0x0000FF00 has FF in
                  // green, 0x000000FF has it in red.
                  button->colors[4] = Colors::UInt32ToColor(0x0000FF00);
                  button->colors[0] = Colors::UInt32ToColor(0x000000FF);
                  button->rules = { TriggerPropertiesPanel::NewRuleText(0, false),
                                    TriggerPropertiesPanel::NewRuleText(0, true) };
                  // Set before CopyToFields, since nothing refills the form afterwards.
                  panel->allowButtonRenumber = true;
                  panel->resID = 5;
                  panel->CopyToFields(Data(button), false);
                  return panel;
              } },
            { "contact",
              [this] {
                  auto *panel = new TriggerPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()),
                                                           QString(), &f.form);
                  auto contact = std::make_shared<TriggerResource>(2);
                  contact->valid = true;
                  contact->resType = 1;
                  contact->name = QStringLiteral("Door");
                  contact->zone = QStringLiteral("Attic");
                  panel->stationID = 3;
                  panel->resID = 2;
                  panel->CopyToFields(Data(contact), false);
                  return panel;
              } },
            { "definition-cleared",
              [this] {
                  auto *panel = new TriggerPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()),
                                                           QStringLiteral("-"), &f.form);
                  // No record is ever given to this panel: the case is its cleared state.
                  panel->ClearFields();
                  return panel;
              } },
            { "page",
              [this] {
                  auto *menu = new MVPageMenu(&f.form);
                  // The panel needs a page menu to be built with, but the picture is of the panel
                  // alone. An explicit hide keeps the menu from appearing with the form; as the
                  // form's child it outlives the panel, which TearDown deletes first.
                  menu->hide();
                  auto *panel = new PagePropertiesPanel(&f.show.controller, EditorHostObject(&f.host()), menu,
                                                        QStringLiteral("Foyer"), &f.form);
                  auto page = std::make_shared<PageResource>();
                  page->resID = 2;
                  page->valid = true;
                  page->name = QStringLiteral("Lighting");
                  page->pin = QStringLiteral("1234");
                  // One rule as the panel makes a new one, one from raw bytes. A hex escape runs
                  // on as long as hex digits follow: the Z ends it here, where a letter from A to
                  // F would be swallowed.
                  page->rules = { PagePropertiesPanel::NewRuleText(),
                                  RecordText::FromBytes(QByteArray("Q:9\x1d\x1dZZ", 8)) };
                  panel->CopyToFields(Data(page), false);
                  return panel;
              } },
            { "station-brevond",
              [this] {
                  auto *panel = new StationPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()), &f.form);
                  auto station = std::make_shared<StationResource>(3);
                  station->setDriverID(1);
                  station->setStyle(QStringLiteral("Brevond"));
                  station->setName(QStringLiteral("Lobby panel"));
                  station->setZone(QStringLiteral("Attic"));
                  station->setButtons(4);
                  station->setStation(2);
                  station->setHubID(0);
                  station->setWebAccess(true);
                  station->setUserName(QStringLiteral("op"));
                  station->setPassword(QStringLiteral("secret"));
                  station->setColors(4, Colors::UInt32ToColor(0x0000FF00));
                  panel->stationID = 3;
                  panel->CopyToFields(Data(station), false);
                  return panel;
              } },
            { "station-builtin",
              [this] {
                  auto *panel = new StationPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()), &f.form);
                  auto station = std::make_shared<StationResource>(0);
                  station->setDriverID(0);
                  station->setStyle(QStringLiteral("Custom"));
                  station->setName(QStringLiteral("Built-in"));
                  panel->CopyToFields(Data(station), false);
                  return panel;
              } },
        };
    }
    // The panel is listed before anything else is done with it, so TearDown deletes it even if the
    // test stops early. With its width fixed at 540, adjustSize can change the height alone.
    QWidget *show(const Shot &shot)
    {
        QWidget *panel = shot.make();
        panels << panel;
        panel->setFixedWidth(540);
        panel->show();
        panel->adjustSize();
        return panel;
    }

    EditorFixture f;
    QList<QWidget *> panels;
};

TEST_F(StationPanelsPictures, Screenshots)
{
    for (const Shot &shot : shots()) {
        QWidget *panel = show(shot);
        // Gives names such as "station-port-hub", so the case names must stay unique.
        TestSupport::saveInEachAppearance(*panel, QStringLiteral("station-") + QLatin1String(shot.name));
        // The panels share one place in the form; left visible, this one could cover or show
        // behind the next.
        panel->hide();
    }
}

TEST_F(StationPanelsPictures, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    for (const Shot &shot : shots()) {
        QWidget *panel = show(shot);
        SCOPED_TRACE(shot.name);
        int checked = 0;
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            // Asks about visibility within the panel, so controls of hidden parts are passed over
            // whatever the state of the form.
            if (!control->isVisibleTo(panel))
                continue;
            // A cast to a type the widget is not gives null, so labels and plain containers drop
            // out. A new kind of input control has to be added here to be checked.
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QComboBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
                || qobject_cast<ColorPropertyButton *>(control) || qobject_cast<MVKeycapButton *>(control)
                || qobject_cast<MVRuleView *>(control);
            // Parts that Qt makes itself are skipped, and so is what sits directly in a combo box,
            // such as its line edit: the combo box is checked in its own right.
            if (!input || control->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            // Ends the whole test, as the next line needs the interface. A missing name is a plain
            // expectation, so one run lists the unnamed controls together.
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        // Without this a panel whose controls were all filtered out would pass unchecked.
        EXPECT_GT(checked, 0);
        panel->hide();
    }
}

} // namespace
