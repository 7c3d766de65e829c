// Pictures of the plug-in editor with each tab, light and dark, for a person
// to look at (OV_SCREENSHOT_DIR); and the names assistive readers get for
// the rows, the icon buttons and the painted overview's links.
#include "PluginsFixture.h"
#include "TestFont.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/EditorPanelView.h"
#include "tools/plugins/PluginInstancesPanel.h"
#include "tools/plugins/PluginOverviewView.h"
#include "tools/plugins/PluginsEditorPanel.h"

#include <QAccessible>
#include <QTabBar>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// SetUp() leaves the panel on its first tab with the Projector row chosen, so each test starts
// from a loaded page. A fatal failure in it keeps the test body from running on a half-built
// window.
class PluginsPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        ASSERT_TRUE(f.start(true));
        // Two section rows head the groups and carry no key; the other three rows have a key,
        // under which an instance stores its value, and a default.
        const QJsonArray settings {
            QJsonObject { { "name", "Connection" }, { "type", "section" } },
            QJsonObject { { "name", "Port" }, { "type", "number" }, { "key", "port" }, { "default", 5 } },
            QJsonObject { { "name", "Address" }, { "type", "ip" }, { "key", "ip" }, { "default", "10.0.0.1" } },
            QJsonObject { { "name", "Credentials" }, { "type", "section" } },
            QJsonObject { { "name", "Password" }, { "type", "password" }, { "key", "pw" }, { "default", "x" } },
        };
        // The fixture's helper writes just the basic fields as JSON text, so the text is parsed
        // back into an object to add the contact, date and description fields that the overview is
        // to show.
        QJsonObject meta = QJsonDocument::fromJson(PluginsFixture::meta("Projector", "2.1.0", true, settings)).object();
        meta.insert("email", "support@example.com");
        meta.insert("web", "www.example.com/projector");
        meta.insert("date", "2026-03-01");
        meta.insert("description", "Controls a projector over the network: power, input and shutter, with one "
                                   "instance per projector.");
        ASSERT_TRUE(f.show.write("plugins/Projector/meta.json", QJsonDocument(meta).toJson()));
        ASSERT_TRUE(f.show.write("plugins/Projector/plugin.js", "// js\n"));
        ASSERT_TRUE(f.show.write("plugins/Projector/readme.md", "# Projector\n\nUse **one instance** per unit.\n"));
        // Left stores a port and an address that differ from the defaults (4352 against 5), while
        // Right stores nothing.
        ASSERT_TRUE(f.show.write("plugins/Projector.conf",
                                 R"({"instances":{"Left":{"port":4352,"ip":"10.0.0.21","pw":"x"},"Right":{}}})"));
        // The second plug-in is the plain case: no service, no readme and, as no conf text is
        // passed, no instances file.
        f.installed("Clock", "1.0");
        // The plug-in files must all be written before this, because the manager lists the folder
        // here.
        ASSERT_TRUE(f.listed());
        // 1280 x 800 pixels at a scale of 2.
        form.resize(640, 400);
        view = new EditorPanelView(&form);
        view->setGeometry(0, 0, 640, 400);
        view->setMorvantis(&f.show.controller);
        view->setEditorWindow(f.show.host.get());
        form.show();
        panel = new PluginsEditorPanel;
        view->ShowPanel(panel, QVariant());
        // The rows arrive through the event loop; two are expected, Projector and Clock.
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->List()->RowCount() == 2; }));
        ASSERT_TRUE(f.idle());
        // Row 1 is Projector. Selecting it in code is followed by a direct call of the handler
        // that a user's choice would reach.
        panel->List()->setSelectedRow(1);
        panel->List_UserChanged();
    }
    // Declared before the form and so destroyed after it: the view inside the form was given
    // pointers to this fixture's controller and host.
    PluginsFixture f;
    QWidget form;
    EditorPanelView *view = nullptr;
    QPointer<PluginsEditorPanel> panel;
};

TEST_F(PluginsPictures, EachTab)
{
    TestSupport::saveInEachAppearance(form, "plugins-overview");
    panel->TabButtons()->setCurrentIndex(1);
    PluginInstancesPanel *tab = panel->instances();
    ASSERT_TRUE(tab);
    // The selection is set first and the signal emitted by hand, so that its receivers find row 0
    // already chosen.
    tab->InstanceList()->setSelectedRow(0);
    emit tab->InstanceList()->UserChanged();
    TestSupport::saveInEachAppearance(form, "plugins-instances");
    panel->TabButtons()->setCurrentIndex(2);
    // The page loads on the web view's own turn.
    auto *web = panel->findChild<QWebEngineView *>();
    ASSERT_TRUE(web);
    // A content height above zero tells that the page has something to show; a picture taken
    // earlier could be blank.
    ASSERT_TRUE(TestSupport::waitFor([&] { return web->page()->contentsSize().height() > 0; }));
    TestSupport::saveInEachAppearance(form, "plugins-readme");
}

TEST_F(PluginsPictures, ReadersHearNamesWhereNoTextShows)
{
    QAccessible::setActive(true);
    // Gives an empty name when an object has no accessible interface, so the comparison fails with
    // a message instead of a crash.
    const auto name = [](QObject *object) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        return face ? face->text(QAccessible::Name) : QString();
    };
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->List());
    ASSERT_TRUE(list);
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i)
        rows << list->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(rows.contains("Projector")) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains("Clock"));
    EXPECT_EQ(name(panel->PluginAddButton()), "Add Plugin");
    EXPECT_EQ(name(panel->PluginDeleteButton()), "Remove Plugin");
    PluginOverviewView *overview = panel->overview();
    ASSERT_TRUE(overview);
    // Paints the overview once, without waiting for the screen, before its link areas are asked
    // for their names.
    overview->grab();
    EXPECT_EQ(name(overview->emailArea()), "Email support@example.com");
    EXPECT_EQ(name(overview->webArea()), "Web Site www.example.com/projector");
}

} // namespace
