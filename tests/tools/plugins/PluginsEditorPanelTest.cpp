// The plug-in editor panel over a live show (Apache as the card, the device
// double's exe.cgi record) and an offline one: the list and its caption, the
// manager's notifications, Apply and Revert, removal, the instances tab with
// its inspector, and the readme tab.
#include "PluginsFixture.h"
#include "tools/web/ToolHTMLViews.h"
#include "controls/HTMLView.h"
#include "common/files/PreferencesModule.h"
#include "controls/SuperRadioButton.h"
#include "controls/TabBarAccessible.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/EditorPanelView.h"
#include "show/resources/PluginResource.h"
#include "tools/plugins/PluginInstancesPanel.h"
#include "controls/help/HelpPopover.h"
#include "controls/help/HelpRegionControl.h"
#include "tools/plugins/PluginMetaEditor.h"
#include "tools/plugins/PluginOverviewView.h"
#include "tools/plugins/PluginReadme.h"
#include "tools/plugins/PluginReadmeView.h"
#include "tools/plugins/PluginSettingsInspector.h"
#include "tools/plugins/PluginsEditorPanel.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

namespace {

// The settings that service() gives its plug-ins: a section, which has no key, and four settings
// with one. Tests count on this shape: four fields and five labels in the inspector, and a new
// instance without "label", whose default is empty.
const QJsonArray kSettings {
    QJsonObject { { "name", "Connection" }, { "type", "section" } },
    QJsonObject { { "name", "Port" }, { "type", "number" }, { "key", "port" }, { "default", 5 } },
    QJsonObject { { "name", "Address" }, { "type", "IP" }, { "key", "ip" }, { "default", "10.0.0.1" } },
    QJsonObject { { "name", "Label" }, { "type", "text" }, { "key", "label" }, { "default", "" } },
    QJsonObject { { "name", "Secret" }, { "type", "password" }, { "key", "pw" }, { "default", "x" } },
};

// Puts an editor panel view in a window over the fixture's show. The form is a member of this
// class and the show one of its base, so the form and the view inside it are destroyed while the
// show still exists.
class PanelFixture : public PluginsFixture
{
public:
    bool open(bool live, const DeviceDoubleOptions &options = {})
    {
        // The show comes first, because the view is handed its controller and its host below.
        if (!start(live, options))
            return false;
        form.resize(900, 520);
        view = new EditorPanelView(&form);
        view->setGeometry(0, 0, 900, 520);
        view->setMorvantis(&show.controller);
        view->setEditorWindow(show.host.get());
        // The window is really shown, since tests ask for visibility and for the keyboard focus.
        form.show();
        return true;
    }
    // Shows the panel and waits for the listing of rows plug-ins.
    PluginsEditorPanel *panelWith(int rows)
    {
        // The view is given the new panel and the fixture keeps a QPointer, which turns null once
        // the panel is destroyed. Tests read f.panel again after showing another panel instead of
        // keeping the old address.
        panel = new PluginsEditorPanel;
        view->ShowPanel(panel, QVariant());
        // At least so many rows are awaited, so with 0 the first condition holds at once and
        // idle() alone does the waiting. A null result lets the caller stop with ASSERT_TRUE.
        if (!TestSupport::waitFor([&] { return panel->List()->RowCount() >= rows; }) || !idle())
            return nullptr;
        return panel;
    }
    // The list of these plug-ins (name, version), the one named selected.
    ResourceListBox *listSelecting(const QList<std::pair<QString, QString>> &plugins, const QString &selected)
    {
        // installed() makes extensions, which have no instances; service() is the one to use where
        // the instances tab is needed.
        for (const auto &[name, version] : plugins)
            installed(name, version);
        if (!listed() || !panelWith(int(plugins.size())))
            return nullptr;
        select(selected);
        return panel->List();
    }
    // Finds the row by the text of its first column, then calls the handler that a user's choice
    // in the list reaches, so that the panel shows the plug-in.
    void select(const QString &name)
    {
        ResourceListBox *list = panel->List();
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->CellText(row, 0) == name) {
                list->setSelectedRow(row);
                panel->List_UserChanged();
                return;
            }
        // Recorded without stopping the test, which goes on with the selection it had.
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // Writes a service plug-in with kSettings into the show, with a .conf if one is given. An
    // ASSERT that fails in here leaves this helper but not the test that called it.
    void service(const QString &name, const QByteArray &conf = {})
    {
        ASSERT_TRUE(show.write("plugins/" + name + "/meta.json", meta(name, "1.0", true, kSettings)));
        ASSERT_TRUE(show.write("plugins/" + name + "/plugin.js", "// js\n"));
        ASSERT_TRUE(show.write("plugins/" + name + "/readme.md", "# " + name.toUtf8() + "\n"));
        if (!conf.isEmpty()) {
            ASSERT_TRUE(show.write("plugins/" + name + ".conf", conf));
        }
    }
    PluginInstancesPanel *instancesTab()
    {
        // The tabs are the overview at 0, the instances at 1 and the readme at 2.
        panel->TabButtons()->setCurrentIndex(1);
        return panel->instances();
    }

    QWidget form;
    EditorPanelView *view = nullptr;
    QPointer<PluginsEditorPanel> panel;
};

// Each test runs once over a live show and once offline, with a form, a view and a show of its
// own.
class PluginsEditorPanelTest : public LiveAndOffline
{
protected:
    void SetUp() override { ASSERT_TRUE(f.open(GetParam())); }
    void TearDown() override
    {
        // The detector is shared by the whole program, so a query that says Option is down would
        // reach later tests. TearDown also runs after a failed ASSERT in the body.
        ModifierKeyDetector::instance().setQuery(nullptr);
        EXPECT_TRUE(f.idle());
    }
    // Waits for the expected number of commands, then for the device's answers, and compares the
    // complete list since the last mark. Offline it checks nothing.
    void expectNewCommands(const QStringList &expected)
    {
        if (!f.show.live())
            return;
        if (!expected.isEmpty()) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return f.newCommands().size() >= expected.size(); }));
        }
        EXPECT_TRUE(f.show.answered());
        EXPECT_EQ(f.newCommands(), expected);
    }
    PanelFixture f;
};

TEST_P(PluginsEditorPanelTest, TheListCountsAndNamesThePlugins)
{
    // As the start-up does, before any bar is made.
    TabBarAccessible::Install();
    // An empty show first: nothing can be selected, so the tabs and the remove button are
    // disabled.
    ASSERT_TRUE(f.panelWith(0));
    EXPECT_EQ(f.panel->PluginListCaption()->Text(), "No Plugins");
    EXPECT_FALSE(f.panel->TabButtons()->isEnabled());
    EXPECT_FALSE(f.panel->PluginDeleteButton()->isEnabled());
    // The empty panel is taken away before the plug-ins are written, so the second part starts
    // with a panel of its own.
    f.view->ShowPanel(nullptr, QVariant());

    f.service("Lamp");
    f.installed("Fog", "2.0");
    ASSERT_TRUE(f.listed());
    ASSERT_TRUE(f.panelWith(2));
    EXPECT_EQ(f.panel->PluginListCaption()->Text(), "2 plugins");
    // Readers hear the painted count, and a tab's state as the bar draws it.
    const auto read = [](QObject *object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); };
    EXPECT_EQ(read(f.panel->PluginListCaption()), "2 plugins");
    // Asked for anew at each use, so that the state read is the one after the latest selection.
    const auto instancesTab = [&] { return QAccessible::queryAccessibleInterface(f.panel->TabButtons())->child(1); };
    // The rows read the names (sorted as the manager lists them).
    EXPECT_EQ(f.panel->List()->CellText(0, 0), "Fog");
    // Lamp was written before Fog, so the order seen here comes from sorting and not from the
    // order of writing.
    EXPECT_EQ(f.panel->List()->CellText(1, 0), "Lamp");
    f.select("Fog");
    EXPECT_TRUE(f.panel->TabButtons()->isEnabled());
    EXPECT_FALSE(f.panel->TabButtons()->isTabEnabled(1)) << "an extension has no instances";
    ASSERT_TRUE(instancesTab());
    EXPECT_EQ(instancesTab()->text(QAccessible::Name), "Instances");
    EXPECT_TRUE(instancesTab()->state().disabled) << "drawn greyed, read disabled";
    f.select("Lamp");
    EXPECT_TRUE(f.panel->TabButtons()->isTabEnabled(1));
    EXPECT_FALSE(instancesTab()->state().disabled);
    EXPECT_TRUE(f.panel->PluginDeleteButton()->isEnabled());
}

// Each line of a row (the name, the brief and "by Ada (v2.0)", small italic
// text) against the row it is drawn on: plain, alternate and selected rows,
// in both appearances.
TEST_P(PluginsEditorPanelTest, TheRowsLinesStandOutInBothAppearances)
{
    // The middle one of three rows is selected, which leaves a row above and one below it in their
    // ordinary colours.
    ResourceListBox *list = f.listSelecting({ { "Fog", "2.0" }, { "Haze", "1.2" }, { "Mist", "0.9" } }, "Haze");
    ASSERT_TRUE(list);
    TestSupport::inEachAppearance([&](const QString &look) {
        QWidget *viewport = list->viewport();
        // At three times the size, so that the strokes of small text reach their pen's colour.
        QImage shot(viewport->size() * 3, QImage::Format_ARGB32_Premultiplied);
        // With a ratio of 3 the widget paints in its own coordinates onto three times as many
        // pixels. Setting it back to 1 afterwards makes the areas below plain image pixels.
        shot.setDevicePixelRatio(3);
        viewport->render(&shot);
        shot.setDevicePixelRatio(1);
        // The top of each line is counted from the top of its cell, in the widget's unscaled
        // pixels.
        const struct
        {
            const char *line;
            int top, height;
        } lines[] = { { "name", 10, 14 }, { "brief", 27, 9 }, { "author", 37, 10 } };
        for (int row = 0; row < list->RowCount(); ++row) {
            const QRect cell = list->CellRect(row, 0);
            for (const auto &l : lines) {
                // For a cell at top 0 the name's area starts at (62, 10) and is 60 by 14; times 3
                // that is (186, 30) and 180 by 42 in the image.
                const QRect area(QPoint(62, cell.top() + l.top) * 3, QSize(60, l.height) * 3);
                EXPECT_GE(TestSupport::strongestContrast(shot, area), 4.5)
                    << look.toStdString() << " row " << row << (list->RowSelected(row) ? " (selected) " : " ")
                    << l.line;
            }
        }
    });
}

// What a screen of scale 1 or 2 shows of the selected row, the list holding
// the keys' focus as after a click or Tab: small strokes blend with the
// ground, and whatever is painted over the row counts, so the pixels, not the
// pen, must stand out.
TEST_P(PluginsEditorPanelTest, TheSelectedRowsPaintedLinesStandOutAtTheScreensScale)
{
    ResourceListBox *list = f.listSelecting({ { "Fog", "2.0" }, { "Haze", "1.2" } }, "Haze");
    ASSERT_TRUE(list);
    f.form.activateWindow();
    // Focus is given to a widget of the active window, so the window has to be active before the
    // list can hold the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    // The focus mark belongs to the current row. Were that another row than the selected one, the
    // measurement would miss what is painted over the text.
    ASSERT_EQ(list->currentIndex().row(), list->selectedRow());
    TestSupport::inEachAppearance([&](const QString &look) {
        QWidget *viewport = list->viewport();
        for (const int scale : { 1, 2 }) {
            QImage shot(viewport->size() * scale, QImage::Format_ARGB32_Premultiplied);
            shot.setDevicePixelRatio(scale);
            viewport->render(&shot);
            shot.setDevicePixelRatio(1);
            const QRect cell = list->CellRect(list->selectedRow(), 0);
            const struct
            {
                const char *line;
                int top, height;
            } lines[] = { { "name", 10, 14 }, { "brief", 27, 9 }, { "author", 37, 10 } };
            for (const auto &l : lines) {
                // The areas grow with the scale: for a cell at top 0 the brief is read at (62, 27)
                // with 60 by 9 at scale 1, and at (124, 54) with 120 by 18 at scale 2.
                const QRect area(QPoint(62, cell.top() + l.top) * scale, QSize(60, l.height) * scale);
                EXPECT_GE(TestSupport::strongestContrast(shot, area), 4.5)
                    << look.toStdString() << " at scale " << scale << ": the " << l.line << " line";
            }
        }
    });
}

// Tab walks from the plug-in list to Add Plugin and Remove Plugin, which a
// reader hears by name; Space on Remove asks and removes the selected
// plug-in, Space on Add opens the chooser, as their clicks do.
TEST_P(PluginsEditorPanelTest, TheKeysReachAddAndRemove)
{
    f.installed("Fog", "1.0");
    ASSERT_TRUE(f.panelWith(1));
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    f.select("Fog");
    f.panel->List()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.panel->List()->hasFocus());
    for (SuperSpriteButton *button : { f.panel->PluginAddButton(), f.panel->PluginDeleteButton() }) {
        // The key goes to whichever widget holds the focus, so the loop checks the order too: from
        // the list to Add, and from Add to Remove.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button) << "Tab reaches " << button->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.panel->PluginAddButton())->text(QAccessible::Name),
              "Add Plugin");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.panel->PluginDeleteButton())->text(QAccessible::Name),
              "Remove Plugin");

    // Index 0 is the button that confirms the removal. The answer is queued first because the
    // question comes up within the key press.
    f.hooks.answerNextMessages({ 0 });
    QTest::keyClick(f.panel->PluginDeleteButton(), Qt::Key_Space);
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(f.show.exists("plugins/Fog")) << "Space removes the plug-in";
    EXPECT_EQ(f.panel->PluginListCaption()->Text(), "No Plugins");

    // An empty answer is a chooser left without a file; this part checks just that it opens.
    f.hooks.answerNextFiles({});
    QTest::keyClick(f.panel->PluginAddButton(), Qt::Key_Space);
    EXPECT_EQ(f.hooks.fileChoosers.size(), 1) << "Space opens the chooser";
    ASSERT_TRUE(f.idle());
}

// The add button's chooser and files dropped on the list both install.
// F1 in the list opens the page's help, as on every other page, and Escape
// gives the keys back to the list.
TEST_P(PluginsEditorPanelTest, FOneInTheListOpensThePagesHelp)
{
    ASSERT_TRUE(f.listSelecting({ { "Lamp", "1.0" } }, "Lamp"));
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
    ResourceListBox *list = f.panel->List();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_F1);
    HelpPopover *popover = HelpPopover::current();
    ASSERT_TRUE(popover && popover->isVisible()) << "F1 opens a help";
    ASSERT_NE(popover->parentControl(), nullptr);
    EXPECT_EQ(popover->parentControl()->uri(), "plugins");
    EXPECT_EQ(popover->parentControl()->accessibleName(), "Help: Plugins");
    // The focus may reach the popover some turns of the event loop after it shows, and Escape has
    // to be sent to a widget inside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover->isAncestorOf(QApplication::focusWidget()); }, TestSupport::kProgramWaitMs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, TestSupport::kProgramWaitMs)) << "the keys are back";
    // Carries out pending deleteLater calls now, while the fixture's form and show still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(PluginsEditorPanelTest, TheAddButtonAndADropInstall)
{
    ASSERT_TRUE(f.panelWith(0));
    // Queued before the click, as the chooser takes its answer while the click is handled.
    f.hooks.answerNextFiles({ f.package("Lamp.m2p", f.folder("lamp", PluginsFixture::meta("Lamp", "1.0"))) });
    QTest::mouseClick(f.panel->PluginAddButton(), Qt::LeftButton);
    ASSERT_EQ(f.hooks.fileChoosers.size(), 1);
    EXPECT_EQ(f.hooks.fileChoosers[0].title, "Add Plugin");
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.panel->List()->RowCount() == 1; }));
    EXPECT_EQ(f.panel->PluginListCaption()->Text(), "1 plugin");

    QWidget *target = f.panel->List()->viewport();
    // Sends the drag's entry to the list and tells whether it was accepted, which decides whether
    // a drop may follow. The event is handled before sendEvent returns, so the mime data may live
    // on the stack.
    const auto drag = [&](QMimeData *data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    };
    QMimeData text;
    text.setText("not a plug-in");
    EXPECT_FALSE(drag(&text));
    QMimeData noScript;
    QDir().mkpath(f.outside.filePath("empty"));
    noScript.setUrls({ QUrl::fromLocalFile(f.outside.filePath("empty")) });
    EXPECT_FALSE(drag(&noScript)) << "a folder without plugin.js";
    QMimeData folder;
    folder.setUrls({ QUrl::fromLocalFile(f.folder("fog", PluginsFixture::meta("Fog", "1.0"))) });
    // A real drop comes after an accepted entry, so the entry is sent first here too.
    ASSERT_TRUE(drag(&folder));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &folder, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.panel->List()->RowCount() == 2; }));
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.show.exists("plugins/Fog/plugin.js"));
}

// Apply stores the changed files, then (after they were written) the reload goes out.
TEST_P(PluginsEditorPanelTest, ApplyStoresThenReloadsAndRevertRestores)
{
    // Starts with an empty instances object, so that the names seen later come from this test's
    // own additions.
    f.service("Lamp", R"({"instances":{}})");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Lamp");
    PluginInstancesPanel *tab = f.instancesTab();
    ASSERT_TRUE(tab);
    // Adds "Untitled_Instance" to the shown plug-in in memory; the show's files change when Apply
    // runs.
    tab->DoInstanceAdd();
    EXPECT_TRUE(f.panel->touched());
    EXPECT_TRUE(f.panel->ApplyButton()->isEnabled());
    f.markCommands();
    f.panel->ApplyButton()->click();
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(f.panel->touched());
    const QJsonObject stored = QJsonDocument::fromJson(f.show.read("plugins/Lamp.conf")).object();
    EXPECT_EQ(stored.value("instances").toObject().keys(), QStringList({ "Untitled_Instance" }));
    // A new instance starts from the definition's defaults. The port's 5 is kept as the text "5",
    // and "label" is left out because its default is empty.
    EXPECT_EQ(stored.value("instances").toObject().value("Untitled_Instance").toObject(),
              QJsonObject({ { "port", "5" }, { "ip", "10.0.0.1" }, { "pw", "x" } }));
    expectNewCommands({ "[_pluginReload('Lamp');]" });

    tab->DoInstanceAdd();
    ASSERT_TRUE(f.panel->touched());
    // Revert goes back to what was last stored, so the instance applied above stays and just the
    // second one goes.
    f.panel->RevertButton()->click();
    EXPECT_FALSE(f.panel->touched());
    EXPECT_EQ(f.panel->shownPlugin()->instances->keys(), QStringList({ "Untitled_Instance" }));

    // Leaving the panel with an edit stores it without asking.
    tab->DoInstanceAdd();
    f.markCommands();
    f.view->ShowPanel(nullptr, QVariant());
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(QJsonDocument::fromJson(f.show.read("plugins/Lamp.conf")).object().value("instances").toObject().size(), 2);
    expectNewCommands({ "[_pluginReload('Lamp');]" });
    // Covers the whole test: neither applying, reverting nor leaving asked a question or reported
    // an error.
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// An instances panel of its own window goes while a new instance's name is
// being typed: its editor closes first, so the window's closing reaches no
// half-destroyed panel.
TEST_P(PluginsEditorPanelTest, AnInstancesPanelClosedWhileANameIsEditedGoesQuietly)
{
    f.service("Lamp", R"({"instances":{}})");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Lamp");
    // It has no parent, so this test owns it and deletes it below while the name's editor is still
    // open. It works on the same plug-in object as the fixture's panel.
    auto *solo = new PluginInstancesPanel;
    solo->ShowPlugin(f.panel->shownPlugin());
    solo->show();
    solo->activateWindow();
    solo->DoInstanceAdd();
    QLineEdit *editor = nullptr;
    // The editor opens on a later turn of the event loop. The list may hold hidden line edits too,
    // so the visible one is taken, and typing starts when it has the focus.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        for (QLineEdit *field : solo->InstanceList()->findChildren<QLineEdit *>())
            if (field->isVisible())
                editor = field;
        return editor != nullptr && editor->hasFocus();
    }));
    QTest::keyClicks(editor, "Half");
    delete solo;
    // The instance was added under its provisional name before the editing began, so that name is
    // still there when the editor is destroyed.
    EXPECT_EQ(f.panel->shownPlugin()->instances->keys(), QStringList({ "Untitled_Instance" }))
        << "the half-typed name is dropped";
}

// The instances' list and the settings definition's are named on the bus by
// the caption over each, not "List".
TEST(PluginLists, AreNamedByTheCaptionOverThem)
{
    // Both panels are built without a plug-in or a show, so the names cannot depend on loaded
    // data.
    PluginInstancesPanel instances;
    PluginMetaEditor meta;
    const struct
    {
        const char *name;
        QWidget *list;
    } cases[] = { { "Plugin Instances", instances.InstanceList() }, { "Settings Definition", meta.SettingsListbox() } };
    for (const auto &c : cases) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(c.list);
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
    }
}

TEST_P(PluginsEditorPanelTest, RemovalAsksUnlessOptionIsDown)
{
    f.service("Lamp", R"({"instances":{}})");
    f.installed("Fog", "1.0");
    ASSERT_TRUE(f.panelWith(2));
    f.markCommands();
    f.select("Lamp");
    // Index 1 is "Cancel": the question is asked, and the row stays.
    f.hooks.answerNextMessages({ 1 });
    QTest::mouseClick(f.panel->PluginDeleteButton(), Qt::LeftButton);
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].title, "Confirm Remove");
    EXPECT_EQ(f.hooks.messages[0].text, "Are you sure you want to remove the plugin \"Lamp\"?");
    EXPECT_EQ(f.panel->List()->RowCount(), 2) << "Cancel changes nothing";

    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(f.panel->PluginDeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(f.panel->PluginListCaption()->Text(), "1 plugin");
    // Nothing is selected after the removal, although another plug-in is left in the list, so the
    // tabs are disabled again.
    EXPECT_FALSE(f.panel->shownPlugin());
    EXPECT_FALSE(f.panel->TabButtons()->isEnabled());
    EXPECT_FALSE(f.show.exists("plugins/Lamp"));
    // The instances' file lies beside the plug-in's folder and not in it, so its removal is
    // checked separately.
    EXPECT_FALSE(f.show.exists("plugins/Lamp.conf"));
    // The cancelled attempt lies after the same mark, so this also shows that it sent no command.
    expectNewCommands({ "[_pluginRemoved('Lamp');]" });

    // Answers for the keyboard, as if the Option key were held; TearDown takes it away again.
    ModifierKeyDetector::instance().setQuery([] { return true; });
    f.select("Fog");
    QTest::mouseClick(f.panel->PluginDeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(f.idle());
    // The two counted are the questions about Lamp, the cancelled one and the confirmed one.
    EXPECT_EQ(f.hooks.messages.size(), 2) << "no question with Option down";
    EXPECT_EQ(f.panel->PluginListCaption()->Text(), "No Plugins");
    EXPECT_FALSE(f.show.exists("plugins/Fog"));
}

// An instance name is checked when committed, typed or pasted.
TEST_P(PluginsEditorPanelTest, InstanceRenamesRefuseEmptyAndTakenNames)
{
    f.service("Lamp", R"({"instances":{"Alpha":{"port":1},"Beta":{"port":2}}})");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Lamp");
    PluginInstancesPanel *tab = f.instancesTab();
    ASSERT_TRUE(tab);
    SuperListBox *list = tab->InstanceList();
    ASSERT_EQ(list->RowCount(), 2);
    // The cases run one after the other on the same plug-in. The refused ones leave it as it was,
    // so the good name comes last and renames the instance.
    struct Case
    {
        const char *what;
        QString pasted;
        bool accepted;
    };
    const QList<Case> cases {
        { "empty", "", false },
        { "another's name in other case", "BETA", false },
        { "a space", "al pha", false },
        { "a good name", "Gamma_2", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Before the first choice there is no current instance and "Alpha" is taken; later passes
        // go on with the instance the tab shows.
        const int row = list->FindRowByName(tab->currentInstance().isEmpty() ? "Alpha" : tab->currentInstance(), 0);
        ASSERT_GE(row, 0);
        list->setSelectedRow(row);
        emit list->UserChanged();
        const QString before = tab->currentInstance();
        const int beeps = f.hooks.beeps;
        list->EditCellBegin(row, 0);
        auto *editor = qobject_cast<QLineEdit *>(list->indexWidget(list->listModel()->index(row, 0)));
        ASSERT_TRUE(editor);
        editor->selectAll();
        // Pasting brings the whole text in at once, without a key press for each character, so it
        // is the check on commit that has to refuse it.
        QApplication::clipboard()->setText(c.pasted);
        editor->paste();
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits a Return on its next turn.
        ASSERT_TRUE(TestSupport::waitFor([&] { return list->editingRow == -1; }));
        if (c.accepted) {
            EXPECT_EQ(tab->currentInstance(), c.pasted);
            EXPECT_TRUE(f.panel->shownPlugin()->instances->contains(c.pasted));
            EXPECT_FALSE(f.panel->shownPlugin()->instances->contains(before));
        } else {
            // A refusal beeps once and puts the old name back in the cell. "BETA" is refused
            // because of "Beta", so names are compared without regard to case.
            EXPECT_EQ(f.hooks.beeps, beeps + 1);
            EXPECT_EQ(list->CellText(row, 0), before);
            EXPECT_EQ(tab->currentInstance(), before);
        }
        EXPECT_EQ(f.panel->shownPlugin()->instances->value("Beta").toObject().value("port").toInt(), 2)
            << "Beta's values stay";
        // A rename moves the entry: the old key goes as the new one comes, and the count stays at
        // 2.
        EXPECT_EQ(f.panel->shownPlugin()->instances->size(), 2);
    }
    tab->DoInstanceDelete(tab->currentInstance());
    EXPECT_EQ(list->RowCount(), 1);
    // After the deletion no instance is selected, so there is nothing for the button to delete,
    // although Beta is still listed.
    EXPECT_FALSE(tab->InstanceDeleteButton()->isEnabled());
    f.panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(QJsonDocument::fromJson(f.show.read("plugins/Lamp.conf")).object().value("instances").toObject().keys(),
              QStringList({ "Beta" }));
}

TEST_P(PluginsEditorPanelTest, TheInspectorHasARowPerSettingAndReportsEdits)
{
    f.service("Lamp", R"({"instances":{"A":{"port":7,"ip":"10.0.0.9","label":"L","pw":"hunter2"}}})");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Lamp");
    PluginInstancesPanel *tab = f.instancesTab();
    tab->InstanceList()->setSelectedRow(0);
    emit tab->InstanceList()->UserChanged();
    PluginSettingsInspector *inspector = tab->inspector();
    // The definition has five entries, but the section "Connection" becomes a heading without a
    // field.
    ASSERT_EQ(inspector->fields().size(), 4);
    SuperTextField *port = inspector->fieldFor("port");
    SuperTextField *ip = inspector->fieldFor("ip");
    SuperTextField *pw = inspector->fieldFor("pw");
    ASSERT_TRUE(port && ip && pw);
    EXPECT_EQ(port->text(), "7");
    EXPECT_EQ(ip->text(), "10.0.0.9");
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(inspector->findChildren<QLabel *>().size(), 5) << "a heading and four captions";

    // A number field refuses a letter with a beep; the value reaches the instance as a number.
    port->setFocus();
    port->selectAll();
    // The selected 7 is replaced by the typed digits, and the instance follows while typing,
    // without Return.
    QTest::keyClicks(port, "12");
    int beeps = f.hooks.beeps;
    QTest::keyClicks(port, "x");
    EXPECT_EQ(f.hooks.beeps, beeps + 1);
    EXPECT_EQ(port->text(), "12");
    // An edited number is kept as a JSON number, whereas the default of a new instance is stored
    // as text.
    EXPECT_EQ(f.panel->shownPlugin()->instances->value("A").toObject().value("port"), QJsonValue(12));
    beeps = f.hooks.beeps;
    ip->setFocus();
    // The address field filters its keys as well: the letter is refused with a beep and the text
    // stays as it was.
    QTest::keyClicks(ip, "a");
    EXPECT_EQ(f.hooks.beeps, beeps + 1);
    EXPECT_EQ(ip->text(), "10.0.0.9");
    EXPECT_TRUE(f.panel->touched());

    // Whole numbers come back as qint64 and fractions as text with a digit on both sides of the
    // point. "2." becomes "2.0", ".5" becomes "0.5", and 1.123456 is rounded to the four places of
    // "1.1235". An empty field counts as 0.
    const QList<QPair<QString, QVariant>> numbers { { "2.5", "2.5" }, { "2.", "2.0" }, { ".5", "0.5" },
                                                    { "1.123456", "1.1235" }, { "", qint64(0) }, { "-3", qint64(-3) } };
    for (const auto &[text, value] : numbers)
        EXPECT_EQ(PluginSettingsInspector::NumberValue(text), value) << text.toStdString();
}

// Developer mode stays off: its button is disabled, and the Extras menu's
// "Developer Mode" writes the preference only. The panel's flag (set here as
// a developer would) opens the way to the meta editor and the readme's editor;
// the panel opens with it off.
TEST_P(PluginsEditorPanelTest, DeveloperModeStaysOffAndItsMenuWritesThePreferenceOnly)
{
    // The preference is kept only once the program's preferences exist.
    if (!PreferencesModule::Preferences())
        PreferencesModule::Initialize(QStringLiteral("PluginsEditorTest"));
    f.installed("Fog", "1.0");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Fog");
    ASSERT_TRUE(f.panel->overview());
    EXPECT_FALSE(f.panel->overview()->EditButton()->isVisible());
    SuperSpriteButton *settings = f.panel->PluginSettingsButton();
    EXPECT_FALSE(settings->isEnabled());
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(settings);
    ASSERT_TRUE(face && face->actionInterface());
    EXPECT_TRUE(face->actionInterface()->actionNames().isEmpty()) << "a disabled button offers no action";

    // The menu as it would pop up: one checkable item, tag 0.
    std::unique_ptr<QMenu> menu(f.panel->SettingsButton_BuildMenu());
    EXPECT_EQ(menu->title(), "Extras");
    ASSERT_EQ(menu->actions().size(), 1);
    QAction *item = menu->actions().value(0);
    EXPECT_EQ(item->text(), "Developer Mode");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    // 7 is neither of the values the menu writes, so the 1 read below must come from the menu's
    // action.
    PreferencesModule::SetIntegerValue("PluginDeveloperMode", 7);
    f.panel->SettingsButton_MenuAction(item->data().toInt());
    EXPECT_EQ(PreferencesModule::IntegerValue("PluginDeveloperMode", -1), 1);
    EXPECT_FALSE(f.panel->developerMode());
    EXPECT_FALSE(f.panel->overview()->EditButton()->isVisible());

    f.panel->setDeveloperMode(true);
    ASSERT_TRUE(f.panel->overview()->EditButton()->isVisible());
    QTest::mouseClick(f.panel->overview()->EditButton(), Qt::LeftButton);
    ASSERT_TRUE(f.panel->metaEditor()) << "the meta editor is reached";
    // In the meta editor the Revert button works as Cancel and leads back to the overview.
    f.panel->RevertButton()->click();
    ASSERT_TRUE(f.panel->overview());
    f.panel->TabButtons()->setCurrentIndex(2);
    ASSERT_TRUE(f.panel->readme());
    EXPECT_TRUE(f.panel->readme()->EditButton()->isVisible());
    // Built again because the check mark is set while the menu is made; the first menu is deleted
    // here.
    menu.reset(f.panel->SettingsButton_BuildMenu());
    EXPECT_TRUE(menu->actions().value(0)->isChecked()) << "the item shows the mode";
    // The action writes the opposite of the panel's present mode: with the mode off it wrote 1
    // above, and with the mode on it writes 0.
    f.panel->SettingsButton_MenuAction(0);
    EXPECT_EQ(PreferencesModule::IntegerValue("PluginDeveloperMode", -1), 0);
    EXPECT_TRUE(f.panel->developerMode()) << "the menu never switches the mode";

    // Opening the panel again starts with developer mode off.
    f.view->ShowPanel(nullptr, QVariant());
    // This is a new panel object, so the flag set on the earlier one is gone.
    ASSERT_TRUE(f.panelWith(1));
    EXPECT_FALSE(f.panel->developerMode());
    EXPECT_EQ(PreferencesModule::IntegerValue("PluginDeveloperMode", -1), 0);
}

// The readme edit belongs to its plug-in: showing another leaves the editor.
TEST_P(PluginsEditorPanelTest, TheReadmeEditStaysWithItsPlugin)
{
    f.service("Lamp");
    f.service("Fog");
    ASSERT_TRUE(f.panelWith(2));
    f.panel->setDeveloperMode(true);
    f.select("Lamp");
    f.panel->TabButtons()->setCurrentIndex(2);
    PluginReadmeView *readme = f.panel->readme();
    ASSERT_TRUE(readme);
    EXPECT_TRUE(readme->EditButton()->isVisible());
    readme->EditButton()->click();
    ASSERT_TRUE(readme->editMode());
    EXPECT_EQ(f.panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(f.panel->RevertButton()->text(), "Cancel");
    readme->CodeField()->setFocus();
    // Typing goes in at the start of the text, as the cursor has not been moved; hence "more#
    // Lamp" in the file read below.
    QTest::keyClicks(readme->CodeField(), "more");
    EXPECT_TRUE(f.panel->touched());

    // Choosing another plug-in ends the edit and stores it, so the queue has to be idle before
    // Lamp's file is read.
    f.select("Fog");
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(readme->editMode());
    EXPECT_EQ(f.panel->ApplyButton()->text(), "Apply");
    // The field still takes keys sent to it, but outside the edit mode they must not change the
    // plug-in now shown.
    QTest::keyClicks(readme->CodeField(), "stray");
    EXPECT_EQ(f.panel->shownPlugin()->info, "# Fog\n");
    EXPECT_FALSE(f.panel->touched());
    EXPECT_EQ(f.show.read("plugins/Lamp/readme.md"), "more# Lamp\n") << "kept with its own plug-in";
    EXPECT_EQ(f.show.read("plugins/Fog/readme.md"), "# Fog\n");
}

// Developer mode: the overview's edit button opens the meta editor; Cancel
// restores the stored copy, Save stores meta.json and reloads.
TEST_P(PluginsEditorPanelTest, TheMetaEditorEditsMetaJson)
{
    f.installed("Fog", "1.0");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Fog");
    ASSERT_TRUE(f.panel->overview());
    EXPECT_FALSE(f.panel->overview()->EditButton()->isVisible()) << "developer mode is off";
    f.panel->setDeveloperMode(true);
    ASSERT_TRUE(f.panel->overview()->EditButton()->isVisible());
    QTest::mouseClick(f.panel->overview()->EditButton(), Qt::LeftButton);
    PluginMetaEditor *meta = f.panel->metaEditor();
    ASSERT_TRUE(meta);
    EXPECT_EQ(f.panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(meta->AuthorField()->text(), "Ada");
    EXPECT_TRUE(meta->TypeExtensionRadio()->isChecked());
    // An extension has no class name; the field is enabled once the type is switched to service.
    EXPECT_FALSE(meta->ClassNameField()->isEnabled());
    meta->AuthorField()->setFocus();
    QTest::keyClicks(meta->AuthorField(), " L");
    EXPECT_TRUE(f.panel->touched());
    // Discards the edit by closing the editor, after which metaEditor() returns null. The pointer
    // taken above must not be used again and is fetched anew for the second round.
    f.panel->RevertButton()->click();
    EXPECT_FALSE(f.panel->metaEditor());
    EXPECT_TRUE(f.panel->overview());
    EXPECT_EQ(f.panel->shownPlugin()->author, "Ada") << "Cancel restores the stored copy";
    EXPECT_FALSE(f.panel->touched());

    QTest::mouseClick(f.panel->overview()->EditButton(), Qt::LeftButton);
    meta = f.panel->metaEditor();
    ASSERT_TRUE(meta);
    meta->TypeServiceRadio()->click();
    EXPECT_TRUE(meta->ClassNameField()->isEnabled());
    meta->ClassNameField()->setFocus();
    QTest::keyClicks(meta->ClassNameField(), "FogSvc");
    f.markCommands();
    // Save writes the show's meta.json from the edited plug-in and sends one reload, counted from
    // the mark set just before.
    f.panel->ApplyButton()->click();
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.panel->overview()) << "Save returns to the overview";
    const QJsonObject stored = QJsonDocument::fromJson(f.show.read("plugins/Fog/meta.json")).object();
    EXPECT_TRUE(stored.value("service").toBool());
    EXPECT_EQ(stored.value("class").toString(), "FogSvc");
    expectNewCommands({ "[_pluginReload('Fog');]" });
}

TEST_P(PluginsEditorPanelTest, TheMetaEditorListsTheSettingsDefinitionANamelessEntryAsAQuestionMark)
{
    // The second entry has a type, a key and a default but no name, and the third has no default.
    // Both are incomplete, but just the missing name hides the rest of the row.
    const QJsonArray settings {
        QJsonObject { { "name", "Port" }, { "type", "number" }, { "key", "port" }, { "default", 5 } },
        QJsonObject { { "type", "text" }, { "key", "label" }, { "default", "x" } },
        QJsonObject { { "name", "Label" }, { "type", "text" }, { "key", "label2" } },
    };
    ASSERT_TRUE(f.show.write("plugins/Fog/meta.json", PluginsFixture::meta("Fog", "1.0", true, settings)));
    ASSERT_TRUE(f.show.write("plugins/Fog/plugin.js", "// js\n"));
    ASSERT_TRUE(f.panelWith(1));
    f.select("Fog");
    f.panel->setDeveloperMode(true);
    ASSERT_TRUE(f.panel->overview());
    QTest::mouseClick(f.panel->overview()->EditButton(), Qt::LeftButton);
    PluginMetaEditor *meta = f.panel->metaEditor();
    ASSERT_TRUE(meta);
    SuperListBox *list = meta->SettingsListbox();
    // The columns are name, type, key and default. A missing name gives "?" and three blanks, even
    // where the other values are there, while a missing default leaves its own column blank.
    const QList<QStringList> expected {
        { "Port", "number", "port", "5" },
        { "?", "", "", "" },
        { "Label", "text", "label2", "" },
    };
    ASSERT_EQ(list->RowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(list->CellText(row, column), expected[row][column]) << row << "," << column;
    f.panel->RevertButton()->click();
}

INSTANTIATE_TEST_SUITE_P(Modes, PluginsEditorPanelTest, ::testing::Bool(), ModeName);

// Whatever the panel logs on the way, a password typed into the inspector,
// stored or refused, appears in no log line.
TEST(PluginsEditorPanelLive, APasswordNeverReachesTheLog)
{
    DeviceDoubleOptions options;
    // Refusing the PUT of the .conf makes the store fail, so that the log has a reason to speak
    // about this plug-in.
    options.cardDirectives << "<Location /sdcard/shows/Gala/plugins/Lamp.conf>\n"
                              "  <Limit PUT>\n    Require all denied\n  </Limit>\n</Location>";
    PanelFixture f;
    ASSERT_TRUE(f.open(true, options));
    f.service("Lamp", R"({"instances":{"A":{"port":7,"ip":"10.0.0.9","label":"L","pw":"hunter2"}}})");

    // A message handler is a plain function pointer and its lambda can capture nothing, so it
    // finds the list through this static pointer. The pointer is null outside the capture, and the
    // handler then drops the text.
    static QStringList *sink = nullptr;
    QStringList logged;
    sink = &logged;
    // Switches on the debug category, so that its lines are searched as well.
    QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (sink)
                sink->append(text);
        });
    // Puts back the former handler before the pointer is cleared, and resets the filter rules for
    // the tests that follow.
    const auto stopCapture = [previous] {
        qInstallMessageHandler(previous);
        sink = nullptr;
        QLoggingCategory::setFilterRules(QString());
    };
    // Runs when an ASSERT leaves the test early as well. It is declared after the list, so it runs
    // before the list is destroyed and the handler never writes to a dead one.
    const auto guard = qScopeGuard(stopCapture);

    ASSERT_TRUE(f.panelWith(1));
    f.select("Lamp");
    PluginInstancesPanel *tab = f.instancesTab();
    tab->InstanceList()->setSelectedRow(0);
    emit tab->InstanceList()->UserChanged();
    SuperTextField *pw = tab->inspector()->fieldFor("pw");
    ASSERT_TRUE(pw);
    pw->setFocus();
    pw->selectAll();
    QTest::keyClicks(pw, "s3cr3tWord");
    // Makes sure the typed password reached the plug-in; otherwise its absence from the log would
    // prove nothing.
    ASSERT_EQ(f.panel->shownPlugin()->instances->value("A").toObject().value("pw"), QJsonValue("s3cr3tWord"));
    f.panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    ASSERT_EQ(f.hooks.messages.size(), 1) << "the store was refused";
    f.panel->RevertChanges();
    ASSERT_TRUE(f.idle());
    // Ended before the lines are read, so the list no longer grows in the loop below. The guard
    // calls it once more at the end, which sets the same values again.
    stopCapture();
    // An empty log would pass the search below without having checked a line.
    EXPECT_FALSE(logged.isEmpty()) << "the refused store was logged";
    for (const QString &line : logged) {
        EXPECT_FALSE(line.contains("s3cr3tWord")) << line.toStdString();
        EXPECT_FALSE(line.contains("hunter2")) << line.toStdString();
    }
}

// A refused write keeps the edits and sends no reload; a refused deletion sends no removal.
TEST(PluginsEditorPanelLive, FailedWritesAndDeletionsTellTheDeviceNothing)
{
    DeviceDoubleOptions options;
    // Both the store and the deletion of the .conf are refused, which serves the two halves of
    // this test.
    options.cardDirectives << "<Location /sdcard/shows/Gala/plugins/Lamp.conf>\n"
                              "  <Limit PUT DELETE>\n    Require all denied\n  </Limit>\n</Location>";
    PanelFixture f;
    ASSERT_TRUE(f.open(true, options));
    f.service("Lamp", R"({"instances":{}})");
    ASSERT_TRUE(f.panelWith(1));
    f.select("Lamp");
    f.instancesTab()->DoInstanceAdd();
    f.markCommands();
    // The store fails after it was queued, so the message and the kept edits are looked at when
    // the queue is idle.
    f.panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text, "The plugin \"Lamp\" could not be stored.");
    EXPECT_TRUE(f.panel->touched()) << "the edits are kept";
    EXPECT_TRUE(f.panel->ApplyButton()->isEnabled());

    // Drops the edits before the deletion is tried, so no pending store mixes with it.
    f.panel->RevertChanges();
    // With Option down the removal asks nothing and goes straight to the refused deletion. This
    // test has no TearDown of its own, so the query is reset by hand below.
    ModifierKeyDetector::instance().setQuery([] { return true; });
    f.panel->DeletePlugin(f.panel->shownPlugin());
    ASSERT_TRUE(f.idle());
    ModifierKeyDetector::instance().setQuery(nullptr);
    // A marker sent after both: a command of either would have been sent before it.
    ASSERT_TRUE(f.show.controller.SendDravish("[marker]", nullptr, QVariant(), -1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.newCommands().contains("[marker]"); }));
    // The marker alone, counted from before the store: neither a reload nor a removal went out.
    EXPECT_EQ(f.newCommands(), QStringList({ "[marker]" }));
    EXPECT_TRUE(f.show.exists("plugins/Lamp.conf"));
}

} // namespace

namespace {

// Makes a plug-in in memory, so that the views can be tested without a show or a listing. The two
// addresses vary by test; the remaining values are fixed.
std::shared_ptr<PluginResource> LoadedPlugin(const QString &email, const QString &web)
{
    auto plugin = std::make_shared<PluginResource>();
    plugin->name = "Lamp";
    plugin->brief = "Dims";
    plugin->author = "Ada";
    plugin->version = "1.0";
    plugin->email = email;
    plugin->web = web;
    plugin->description = "A long description that wraps over the width of the page.";
    plugin->valid = true;
    return plugin;
}

// Only http, https and mailto addresses open; the cursor shows where a link is.
TEST(PluginOverview, LinksOpenOnlyWebAndMailAddresses)
{
    struct Case
    {
        QString web;
        QString opened; // empty: refused
    };
    const QList<Case> cases {
        { "example.com/x", "http://example.com/x" },
        { "HTTPS://example.com", "https://example.com" },
        { "httpx://example.com", "" },
        { "javascript:alert(1)", "" },
        { "file:///etc/passwd", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.web.toStdString());
        // New for each case, so that the opened addresses and the beeps are counted from zero.
        RecordingHooks hooks;
        PluginOverviewView view;
        view.resize(600, 400);
        view.show();
        view.ShowPlugin(LoadedPlugin("ada@example.com", c.web));
        view.grab(); // a painting pass places the links
        ASSERT_FALSE(view.webRect().isEmpty());
        ASSERT_FALSE(view.emailRect().isEmpty());
        EXPECT_GE(view.webRect().left(), 476 / 2) << "wide: the second block beside the first";
        QTest::mouseMove(&view, view.webRect().center().toPoint());
        EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
        // A point near the corner, outside both links, has to bring the arrow back after the hand.
        QTest::mouseMove(&view, QPoint(2, 2));
        EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.webRect().center().toPoint());
        if (c.opened.isEmpty()) {
            // A refused address is answered with a beep, and nothing is passed on to be opened.
            EXPECT_TRUE(hooks.openedUrls.isEmpty());
            EXPECT_EQ(hooks.beeps, 1);
        } else {
            ASSERT_EQ(hooks.openedUrls.size(), 1);
            EXPECT_EQ(hooks.openedUrls[0].toString(), c.opened);
        }
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.emailRect().center().toPoint());
        ASSERT_FALSE(hooks.openedUrls.isEmpty());
        // The last entry is read because the list then holds two addresses after an accepted web
        // link, but one after a refused one.
        EXPECT_EQ(hooks.openedUrls.last().toString(), "mailto:ada@example.com");
    }
    EXPECT_FALSE(PluginOverviewView::MailUrl("").isValid());
}

// The readme's page keeps raw HTML and unsafe links inert.
TEST(PluginReadme, RawHTMLAndScriptLinksRenderInert)
{
    const std::optional<QString> page = PluginReadme::PageFor(
        "# Title\r\n\r\n<script>alert(1)</script>\r\n\r\n[go](javascript:alert(2)) and http://example.com\r\n");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->contains("<script>"));
    // Either spelling of the closing bracket will do; it is the escaped "<" that keeps the tag
    // from being one.
    EXPECT_TRUE(page->contains("&lt;script>") || page->contains("&lt;script&gt;")) << page->toStdString();
    EXPECT_FALSE(page->contains("href=\"javascript:")) << page->toStdString();
    EXPECT_TRUE(page->contains("<a href=\"http://example.com\">")) << page->toStdString();
    EXPECT_TRUE(page->contains("<h1")) << page->toStdString();
    EXPECT_TRUE(page->startsWith("<html><head><style>body { font-family:"));
    // Windows line ends must give the same page as plain ones.
    EXPECT_EQ(PluginReadme::PageFor("a\r\nb"), PluginReadme::PageFor("a\nb"));
}

// Every href and src of a page's body that names a protocol other than the
// web's or mail's (Discount's HTML writes no references in these cases).
QStringList UnsafeLinksOf(const QString &page)
{
    // Finds attributes in double quotes. The first group is the attribute's name, the second the
    // address.
    static const QRegularExpression link(QStringLiteral("\\b(href|src)=\"([^\"]*)\""));
    static const QRegularExpression scheme(QStringLiteral("^([a-z][a-z0-9+.-]*):"));
    QStringList unsafe;
    // The search starts at the body, as the head holds the page's style and no text of the readme.
    for (const QRegularExpressionMatch &match : link.globalMatch(page.mid(page.indexOf("<body>")))) {
        QString url = match.captured(2).toLower();
        // The engine drops tabs and line breaks inside an address, so "java", a line break and
        // "script:x" must be read here as "javascript:x".
        url.remove(QRegularExpression(QStringLiteral("[\\t\\n\\r]")));
        // An address without a protocol, such as "docs/page.html", gives an empty capture and
        // passes. The comparison is in lower case, as the address was lowered above.
        const QString protocol = scheme.match(url.trimmed()).captured(1);
        if (!protocol.isEmpty() && protocol != "http" && protocol != "https" && protocol != "mailto")
            unsafe << match.captured(0);
    }
    return unsafe;
}

// Discount's own check reads the link as written and takes a backslash out
// after it: an escaped colon, in any protocol, case, spacing, reference or
// image, must not bring a link of another protocol to the page; the link's
// text stays.
TEST(PluginReadme, AnEscapedColonBringsNoUnsafeLink)
{
    // In these literals "\\:" is the Markdown "\:", an escaped colon. text is what must remain in
    // the body: the link's words, or for an image its alternative text.
    const struct
    {
        const char *name;
        const char *markdown;
        const char *text;
    } cases[] = {
        { "javascript", "[s](javascript\\:x)", "s" },
        { "data", "[s](data\\:text/html,x)", "s" },
        { "file", "[s](file\\:///etc/passwd)", "s" },
        { "vbscript", "[s](vbscript\\:x)", "s" },
        { "mixed case", "[J](JavaScript\\:alert(0))", "J" },
        { "upper case", "[s](DATA\\:text/html,x)", "s" },
        { "leading spaces", "[s](   javascript\\:x)", "s" },
        { "in angle brackets", "[s](<javascript\\:x>)", "s" },
        { "with a title", "[s](javascript\\:x \"t\")", "s" },
        { "reference", "[r]\n\n[r]: javascript\\:x\n", "r" },
        { "reference with spaces", "[r][1]\n\n   [1]:   VBScript\\:x\n", "r" },
        { "image", "![i](javascript\\:x)", "alt=\"i\"" },
        { "image of data", "![i](data\\:image/png;base64,AAAA)", "alt=\"i\"" },
        { "image by reference", "![i][p]\n\n[p]: file\\:///x.png\n", "alt=\"i\"" },
    };
    for (const auto &c : cases) {
        const std::optional<QString> page = PluginReadme::PageFor(QString::fromUtf8(c.markdown));
        ASSERT_TRUE(page) << c.name;
        const QString body = page->mid(page->indexOf("<body>"));
        // Compared with an empty list instead of asking whether it is empty, so that a failure can
        // show the attributes found.
        EXPECT_EQ(UnsafeLinksOf(*page), QStringList()) << c.name << ": " << body.toStdString();
        EXPECT_TRUE(body.contains(QString::fromUtf8(c.text))) << c.name << ": " << body.toStdString();
    }
}

// What the filter keeps: the web's and mail's links in any case, relative
// links, fragments and footnotes, images beside the readme.
TEST(PluginReadme, WebMailRelativeAndFragmentLinksStay)
{
    // Each address is expected as it was written: "HTTPS" keeps its case, and the colon in
    // "?q=1:2" belongs to the query and names no protocol.
    const struct
    {
        const char *markdown;
        const char *kept;
    } cases[] = {
        { "[a](http://example.com/x)", "href=\"http://example.com/x\"" },
        { "[a](HTTPS://example.com)", "href=\"HTTPS://example.com\"" },
        { "see http://example.com", "href=\"http://example.com\"" },
        { "[a](docs/page.html)", "href=\"docs/page.html\"" },
        { "[a](#usage)", "href=\"#usage\"" },
        { "[a](?q=1:2)", "href=\"?q=1:2\"" },
        { "[a](//example.com/x)", "href=\"//example.com/x\"" },
        { "![i](pictures/lamp.png)", "src=\"pictures/lamp.png\"" },
        { "a[^1]\n\n[^1]: note\n", "href=\"#fn:1\"" },
    };
    for (const auto &c : cases) {
        const std::optional<QString> page = PluginReadme::PageFor(QString::fromUtf8(c.markdown));
        ASSERT_TRUE(page) << c.markdown;
        EXPECT_TRUE(page->contains(QString::fromUtf8(c.kept))) << c.markdown << ": " << page->toStdString();
    }
    // Discount writes an e-mail address as character references.
    const std::optional<QString> mail = PluginReadme::PageFor("<mailto:ada@example.com>");
    ASSERT_TRUE(mail);
    // Checks that the link is there and begins with a numeric reference; how the rest is encoded
    // is left open.
    EXPECT_TRUE(mail->contains("<a href=\"&#")) << mail->toStdString();
}

// The filter reads an address as the engine does: references decoded (with or
// without their semicolon), tabs and line breaks inside it and blanks around
// it dropped; a reference it cannot read leaves the link out.
TEST(PluginReadme, SafeLinksReadAddressesAsTheEngineDoes)
{
    // An unfit address loses its whole attribute while the blank before it stays, hence "<a >".
    // 106 and hexadecimal 6A are both "j". References are decoded once: "&amp;#106;" becomes the
    // text "&#106;" and not a "j", so that link stays. The same words outside a tag or in a title
    // are left alone.
    const struct
    {
        const char *name;
        const char *html;
        const char *safe;
    } cases[] = {
        { "decimal reference", "<a href=\"&#106;avascript:x\">s</a>", "<a >s</a>" },
        { "without semicolon", "<a href=\"&#106avascript:x\">s</a>", "<a >s</a>" },
        { "hex reference", "<a href=\"&#X6A;avascript:x\">s</a>", "<a >s</a>" },
        { "tab inside", "<a href=\"java&#x09;script:x\">s</a>", "<a >s</a>" },
        { "named tab and line", "<a href=\"ja&Tab;va&NewLine;script:x\">s</a>", "<a >s</a>" },
        { "named colon", "<a href=\"javascript&colon;x\">s</a>", "<a >s</a>" },
        { "line break inside", "<a href=\"java\nscript:x\">s</a>", "<a >s</a>" },
        { "controls before", "<a href=\"&#1;&#32; data:x\">s</a>", "<a >s</a>" },
        { "unknown reference", "<a href=\"&foo;:x\">s</a>", "<a >s</a>" },
        { "single quotes", "<a href='vbscript:x'>s</a>", "<a >s</a>" },
        { "unquoted", "<a href=file:x>s</a>", "<a >s</a>" },
        { "upper-case name", "<IMG SRC=\"javascript:x\" alt=\"i\" />", "<IMG  alt=\"i\" />" },
        { "other attributes stay", "<a title=\"javascript:x\" href=\"ftp://x\">s</a>",
          "<a title=\"javascript:x\" >s</a>" },
        { "escaped ampersand", "<a href=\"&amp;#106;avascript:x\">s</a>",
          "<a href=\"&amp;#106;avascript:x\">s</a>" },
        { "encoded mail", "<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;a@b\">a</a>",
          "<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;a@b\">a</a>" },
        { "text outside tags", "href=\"javascript:x\" &lt;a href=\"data:x\">",
          "href=\"javascript:x\" &lt;a href=\"data:x\">" },
        { "backslash is no protocol", "<a href=\"java\\script:x\">s</a>",
          "<a href=\"java\\script:x\">s</a>" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PluginReadme::SafeLinksOnly(QString::fromUtf8(c.html)), QString::fromUtf8(c.safe))
            << c.name;
}

// A fence's info string becomes the code's class: a quote in it cannot end the
// attribute and open a tag, in a quote or a list too, nor when control
// characters (which Discount drops) split the fence; the code itself is kept.
TEST(PluginReadme, AFenceInfoStringCannotOpenATag)
{
    // At the top level, in a quote, in a bulleted list and in a numbered one, because a fence can
    // stand inside each of them.
    for (const char *prefix : { "", "> ", "- ", "1. " }) {
        // Three fences: backticks whose info string closes a quote and opens a tag, tildes with a
        // single quote and a frame, and backticks parted by control characters.
        const QString markdown = QString::fromLatin1(prefix)
            + "```x\" onclick=\"a()\"><script>alert(1)</script><b\n" + prefix + "if (a < b) { \"q\" }\n" + prefix
            + "```\n\n~~~y'><iframe src=x>\ncode\n~~~\n\n\x06`\x06``\x06`z\"><script>b()</script>\nc\n```\n";
        const std::optional<QString> page = PluginReadme::PageFor(markdown);
        ASSERT_TRUE(page);
        const QString body = page->mid(page->indexOf("<body>"));
        EXPECT_FALSE(body.contains("<script")) << prefix << body.toStdString();
        EXPECT_FALSE(body.contains("<iframe")) << prefix << body.toStdString();
        EXPECT_FALSE(body.contains("onclick=\"")) << prefix << body.toStdString();
        // The code's "<" appears escaped, which shows that the fence was still read as code and
        // its text not thrown away.
        EXPECT_TRUE(body.contains("if (a &lt; b)")) << prefix << body.toStdString();
    }
}

// A colour the page computed ("rgb(r, g, b)" or "rgba(r, g, b, a)") as it
// shows over under.
QColor Computed(const QString &css, const QColor &under)
{
    static const QRegularExpression number(QStringLiteral("[\\d.]+"));
    QList<double> parts;
    for (const QRegularExpressionMatch &match : number.globalMatch(css))
        parts << match.captured().toDouble();
    // Without three numbers there is no colour to read, and the result is an invalid QColor.
    if (parts.size() < 3)
        return {};
    const double a = parts.size() > 3 ? parts.at(3) : 1.0;
    const auto blend = [a](double value, int ground) {
        // Adding 0.5 before the cut to int rounds to the nearest value.
        return int(value * a + ground * (1 - a) + 0.5);
    };
    return QColor(blend(parts.at(0), under.red()), blend(parts.at(1), under.green()),
                  blend(parts.at(2), under.blue()));
}

// The readme page as the web engine shows it follows the program's appearance,
// and its texts stand out from what they are drawn on (4.5:1, headings too).
TEST(PluginReadme, ThePageFollowsTheAppearanceAndItsTextsStandOut)
{
    auto plugin = LoadedPlugin("ada@example.com", "example.com");
    // Has one element for each selector the script asks for: a heading, a paragraph, strong text,
    // code, a link that stays and one whose address is dropped.
    plugin->info
        = "# Lamp\n\nDims **the** lamp, see http://example.com and `code`.\n\n[gone](javascript\\:x)\n";
    TestSupport::inEachAppearance([&](const QString &look) {
        PluginReadmeView view;
        view.resize(600, 400);
        view.show();
        auto *page = qobject_cast<QWebEngineView *>(view.findChild<QWidget *>("InfoView"));
        ASSERT_TRUE(page);
        // Before any plug-in is shown, the empty view too.
        EXPECT_EQ(page->page()->backgroundColor().lightness() < 128, look == "dark") << look.toStdString();
        // Set up before the plug-in is shown, so that the end of loading cannot be missed.
        QSignalSpy loaded(page, &QWebEngineView::loadFinished);
        view.ShowPlugin(plugin);
        ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
        QVariantMap colours;
        // The result comes back later through the callback, which fills colours; the wait after it
        // keeps this scope alive until then. querySelector takes the first match, so "a" is the
        // link that stays, and "a:not([href])" the one left out.
        page->page()->runJavaScript(
            QStringLiteral("(() => { const c = (s, p) => getComputedStyle(document.querySelector(s))[p];"
                           " return { page: c('body', 'backgroundColor'), text: c('p', 'color'),"
                           " strong: c('strong', 'color'), link: c('a', 'color'), heading: c('h1', 'color'),"
                           " code: c('code', 'color'), codeGround: c('code', 'backgroundColor'),"
                           " linkLeftOut: c('a:not([href])', 'color') }; })()"),
            // The page runs no script of its own; the test's runs in a world apart.
            QWebEngineScript::ApplicationWorld,
            [&colours](const QVariant &result) { colours = result.toMap(); });
        ASSERT_TRUE(TestSupport::waitFor([&] { return !colours.isEmpty(); }));
        const QColor ground = Computed(colours.value("page").toString(), Qt::white);
        EXPECT_EQ(ground.lightness() < 128, look == "dark")
            << look.toStdString() << " page " << ground.name().toStdString();
        // The code's ground may be partly transparent, so it is laid over the page's ground before
        // the code's text is measured against it.
        const QColor codeGround = Computed(colours.value("codeGround").toString(), ground);
        const struct
        {
            const char *name;
            QColor ground;
            double least;
        } texts[] = { { "text", ground, 4.5 },
                      { "strong", ground, 4.5 },
                      { "link", ground, 4.5 },
                      { "heading", ground, 4.5 },
                      { "code", codeGround, 4.5 } };
        for (const auto &t : texts) {
            const QColor shown = Computed(colours.value(t.name).toString(), t.ground);
            EXPECT_GE(TestSupport::contrastRatio(shown, t.ground), t.least)
                << look.toStdString() << " " << t.name << " " << shown.name().toStdString() << " on "
                << t.ground.name().toStdString();
        }
        // A link left out for its protocol reads as the text around it, not as a link.
        EXPECT_EQ(colours.value("linkLeftOut").toString().toStdString(),
                  colours.value("text").toString().toStdString())
            << look.toStdString();
    });
}

// A program built without the web view: the readme tab says so and the rest works.
TEST(PluginReadme, WithoutAMakerTheTabSaysItCannotShowTheReadme)
{
    // Has to come before the view is made. The maker is a setting of the whole program, so the
    // guard puts it back even when an ASSERT leaves the test.
    HTMLView::SetMaker({});
    const auto restore = qScopeGuard([] { HTMLView::SetMaker(&ToolHTMLViews::Make); });
    auto plugin = LoadedPlugin("ada@example.com", "example.com");
    plugin->info = "# Lamp\n";
    PluginReadmeView view;
    view.resize(600, 400);
    view.show();
    view.ShowPlugin(plugin);
    // The label bears the object name that the web view has otherwise, so the lookup by name works
    // for both and the type tells them apart.
    auto *shown = view.findChild<QLabel *>("InfoView");
    ASSERT_TRUE(shown) << "a label stands in for the page";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), "The readme cannot be shown here.");
    view.setDeveloperMode(true);
    EXPECT_TRUE(view.EditButton()->isVisible()) << "the editor is still reached";
}

} // namespace
