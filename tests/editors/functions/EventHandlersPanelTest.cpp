/*
 * Checks the event handler side of the functions panel: how handlers are grouped under the plug-in
 * or instance that owns them, and how new and duplicated handlers are named, stored and announced.
 * The first fixture writes one plug-in and four handlers into a show before the panel opens, and
 * its tests share one grouping check, whichever listing arrives first. The last part edits a plain
 * function whose inner name cannot be quoted. Every test runs with the parameter false and true,
 * and commands are looked for when it is true.
 */
#include "FunctionsFixture.h"

#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "editors/functions/FunctionListModel.h"
#include "show/resources/FunctionResource.h"
#include "show/resources/PluginResource.h"

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QToolTip>
#include <QImage>
#include <QLabel>

namespace {

// The four handlers cover three kinds of owner: dimmer is a plug-in's class, Lamp1 is an instance
// listed in Dimmer.conf, and Ghost is named by no plug-in, so its handler needs the placeholder
// group.
class EventHandlersPanel : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(f.start(GetParam()));
        // The plug-in "Dimmer" of class dimmer, with its icon and the instance Lamp1.
        ASSERT_TRUE(f.show.write("plugins/Dimmer/meta.json", R"({"class": "dimmer", "name": "Dimmer"})"));
        ASSERT_TRUE(f.show.write("plugins/Dimmer/plugin.js", "// dimmer"));
        ASSERT_TRUE(f.show.write("plugins/Dimmer/readme.md", "Dimmer"));
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // QImage::save needs a device already open for writing. The buffer writes straight into
        // png, which therefore has to outlive it.
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        ASSERT_TRUE(f.show.write("plugins/Dimmer/icon.png", png));
        ASSERT_TRUE(f.show.write("plugins/Dimmer.conf", R"({"instances": {"Lamp1": {}}})"));
        ASSERT_TRUE(f.writeFunction("handlers/dimmer.fade.code", "fade", "", "dimmer"));
        ASSERT_TRUE(f.writeFunction("handlers/dimmer.stop.code", "stop", "", "dimmer"));
        ASSERT_TRUE(f.writeFunction("handlers/Lamp1.onStart.code", "onStart", "x", "Lamp1"));
        ASSERT_TRUE(f.writeFunction("handlers/Ghost.onTick.code", "onTick", "", "Ghost"));
    }
    void TearDown() override { EXPECT_TRUE(f.idle()); }

    // Group rows: their text and whether the plug-in (not the placeholder) provides them.
    QStringList groups() const
    {
        // Group rows are told from handler rows by the cast: a row whose resource is no
        // PluginResource gives null and is skipped. The result keeps the list's order.
        QStringList seen;
        ResourceListBox *list = f.panel->List();
        for (int row = 0; row < list->RowCount(); ++row) {
            auto plugin = std::dynamic_pointer_cast<PluginResource>(list->ResourceAt(row));
            if (plugin)
                seen << list->CellText(row, 0) + (plugin == f.panel->listModel()->missingPlugin() ? " missing" : "");
        }
        return seen;
    }
    void expectGrouped()
    {
        // Three groups in an order that ignores case; by character code the capitals of Ghost and
        // Lamp1 would come before dimmer. The caption's 4 counts handlers, not the seven rows of
        // groups and handlers together.
        EXPECT_EQ(groups().join(",").toStdString(), "dimmer,Ghost missing,Lamp1");
        EXPECT_EQ(f.panel->ListCaption()->Text().toStdString(), "4 event handlers");
        const int dimmer = f.rowOf("dimmer");
        ASSERT_GE(dimmer, 0);
        EXPECT_TRUE(f.panel->List()->RowExpanded(dimmer));
        EXPECT_EQ(f.panel->List()->CellText(dimmer + 1, 0), "fade");
        EXPECT_EQ(f.panel->List()->CellText(dimmer + 2, 0), "stop");
        auto plugin = std::dynamic_pointer_cast<PluginResource>(f.panel->List()->ResourceAt(dimmer));
        ASSERT_TRUE(plugin);
        EXPECT_FALSE(plugin->icon.isNull());

        // Only the name cell of the placeholder's group says why it is there.
        ResourceListBox *list = f.panel->List();
        // Compares two truths for each cell: the tooltip must be empty exactly when the cell is
        // not column 0 of the Ghost row. A tooltip too many fails as well as a missing one.
        for (int row = 0; row < list->RowCount(); ++row)
            for (int column = 0; column < list->ColumnCount(); ++column)
                EXPECT_EQ(list->CellToolTip(row, column).isEmpty(), row != f.rowOf("Ghost") || column != 0)
                    << row << "," << column;
        // The help event goes to the viewport because cell rectangles are in its coordinates. This
        // checks the text really shown, where the loop above asks only the list.
        const QPoint at = list->CellRect(f.rowOf("Ghost"), 0).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), "No plugin found that provides this instance");
        // The tooltip belongs to the whole application, so it is not left standing for the next
        // test.
        QToolTip::hideText();
    }

    FunctionsFixture f;
};

TEST_P(EventHandlersPanel, HandlersAreGroupedUnderThePluginsThatProvideThem)
{
    // The 4 is the number of stored handlers; the group rows come on top of it.
    FunctionsEditorPanel *panel = f.open(true, 4);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(panel->TitleLabel()->text(), "Event Handlers");
    expectGrouped();

    // A collapsed group still counts its handlers.
    panel->List()->setRowExpanded(f.rowOf("dimmer"), false);
    // Calls the model's listing delegate by hand, so the caption is checked after a pass made with
    // dimmer's two rows hidden. Counting visible rows would give 2 instead of 4.
    panel->listModel()->ListDelegate(ResourceManager::kUnchanged, nullptr);
    EXPECT_EQ(panel->ListCaption()->Text(), "4 event handlers");
}

TEST_P(EventHandlersPanel, HandlersListedBeforeThePluginsAreGroupedWhenThePluginsArrive)
{
    // The handlers' listing is over before any panel asks for the plug-ins.
    f.show.host->mHandlers.Subscribe({});
    // All four handlers must be in before the panel opens; otherwise the two listings could arrive
    // in either order and the test would not cover this one.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.host->mHandlers.List().size() == 4; }));
    ASSERT_TRUE(f.idle());
    FunctionsEditorPanel *panel = f.open(true, 4);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.host->mPlugins.List().size() == 1; }));
    ASSERT_TRUE(f.idle());
    expectGrouped();
}

TEST_P(EventHandlersPanel, HandlersFromTheChooserAndDuplicatesNameOnlyTheirClassOnce)
{
    FunctionsEditorPanel *panel = f.open(true, 4);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(f.idle());
    // The chooser's answer is laid down before CreateNewEvent opens it. The "default" code makes
    // the handler JavaScript, hence the function(a) header below.
    FunctionChooserHook::Script({ FunctionChooserHook::Choice::Kind::Handler,
                                  QJsonObject { { "name", "onStop" }, { "params", "a" }, { "default", "x();" } },
                                  "Lamp1", {} });
    panel->CreateNewEvent();
    EXPECT_EQ(FunctionChooserHook::Recorded(), QStringList { "Chooser event mode" });
    ASSERT_TRUE(panel->shownFunction());
    EXPECT_EQ(panel->shownFunction()->name, "onStop");
    EXPECT_EQ(panel->shownFunction()->className, "Lamp1");
    EXPECT_EQ(panel->CodeHeaderLabel()->text(), "Lamp1.onStop = function(a) {");
    EXPECT_TRUE(panel->touched());
    panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    // The file name carries Lamp1.onStop, while inside the file the class and the name are apart.
    // A name stored as "Lamp1.onStop" would repeat the class.
    EXPECT_EQ(f.show.pythonJSON("handlers/Lamp1.onStop.code"),
              R"({"class": "Lamp1", "code": "x();", "language": "JavaScript", "name": "onStop", "params": "a", "returns": ""})");

    f.select("onStart");
    // Both arguments are full names with the class in front. The copy is written without
    // ApplyChanges and takes the source's code and language along.
    panel->DuplicateFunctionHandler("Lamp1.onStart", "Lamp1.onStart2");
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(f.show.pythonJSON("handlers/Lamp1.onStart2.code"),
              R"({"class": "Lamp1", "code": "x", "language": "Dravish", "name": "onStart2", "params": "", "returns": ""})");
    EXPECT_GE(f.rowOf("onStart2"), 0);
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands(2));
        QStringList sent = f.commands();
        // Sorted because the order of the two notices is not fixed. "onStart2" comes before
        // "onStop", as a sorts before o.
        sent.sort();
        EXPECT_EQ(sent, (QStringList { "[_handlerReload('Lamp1.onStart2');]", "[_handlerReload('Lamp1.onStop');]" }));
    }
}

INSTANTIATE_TEST_SUITE_P(Show, EventHandlersPanel, ::testing::Bool(), ModeName);

// A listed name that would break out of the quoted notice is edited and
// stored, but the device is not told.
class MalformedListedName : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(f.idle()); }
    FunctionsFixture f;
};

TEST_P(MalformedListedName, IsStoredWithoutANotice)
{
    // The file's name is sound; the name inside it is not.
    ASSERT_TRUE(f.writeFunction("functions/ab.code", "a'b", "x"));
    ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "x"));
    FunctionsEditorPanel *panel = f.open(false, 2);
    ASSERT_TRUE(panel);
    // Both functions are edited and applied the same way, so the name inside the file is the one
    // difference that can decide about the notice.
    f.select("a'b");
    panel->CodeField()->setPlainText("y");
    panel->ApplyChanges();
    f.select("Fade");
    panel->CodeField()->setPlainText("z");
    panel->ApplyChanges();
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.show.read("functions/ab.code").contains("\"y\""));
    if (GetParam()) {
        EXPECT_TRUE(f.waitForCommands(1));
        // Fade gives the wait a notice to end on. Comparing the whole list then also rules out a
        // second notice for a'b.
        EXPECT_EQ(f.commands(), QStringList { "[_functionReload('Fade');]" });
    }
}

INSTANTIATE_TEST_SUITE_P(Show, MalformedListedName, ::testing::Bool(), ModeName);

} // namespace
