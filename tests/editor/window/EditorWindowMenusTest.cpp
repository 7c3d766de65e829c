// The editor window's menu commands and the item states it sets while in front.
#include "TestSupport.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/sourcelist/SourceList.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/window/EditorWindow.h"
#include "show/config/MVShowConfig.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Finds an item of the shared registry by command name. Commands that come in numbered sets, such
// as "ViewMenuItem", also need the index; -1 is for the others.
QAction *Item(const char *name, int index = -1)
{
    return ActionRegistry::Action(QLatin1String(name), index);
}

// Three windows for the three situations a menu can meet: the device's running show, another show
// on the same device, and a show in a local folder.
struct Windows
{
    Windows()
    {
        // The hooks are global, so leftovers of an earlier test are cleared before a window can
        // use them.
        EditorHooks::ResetAll();
        // This path is what sets the two device windows apart: "shows/Gala/" is the running show,
        // "shows/Other/" is not. It is set before the windows are made.
        live->setActiveShowPath("shows/Gala/");
        active = new EditorWindow(live, "shows/Gala/", new MVShowConfig(live, "shows/Gala/", QString()));
        inactive = new EditorWindow(live, "shows/Other/", new MVShowConfig(live, "shows/Other/", QString()));
        // Without a real device the show is a folder on disk. It has to exist before the window
        // opens on it, and its path ends with a slash like those of the device.
        offline->isRealDevice = false;
        offline->localFile = temporary.filePath("Gala");
        QDir().mkpath(offline->localFile);
        const QString path = offline->localFile + '/';
        folder = new EditorWindow(offline, path, new MVShowConfig(offline, path, QString()));
        // Work begun by opening is let finish, so that it cannot change item states in the middle
        // of a test.
        for (EditorWindow *window : { active.data(), inactive.data(), folder.data() })
            TestSupport::waitFor([window] { return window->asyncIdle(); });
    }
    // The windows are closed and deleted here, while the controllers and the temporary folder
    // still exist.
    ~Windows()
    {
        // A test may have closed a window already; the QPointer is then null and is skipped.
        for (QPointer<EditorWindow> &window : { std::ref(active), std::ref(inactive), std::ref(folder) })
            if (window)
                window->close();
        // No event loop runs at this point, so deletions put off with deleteLater are carried out
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorHooks::ResetAll();
    }
    // Declared first and therefore destroyed last, after the controller that works on the folder.
    QTemporaryDir temporary;
    std::shared_ptr<Morvantis> live = std::make_shared<Morvantis>();
    std::shared_ptr<Morvantis> offline = std::make_shared<Morvantis>();
    QPointer<EditorWindow> active;
    QPointer<EditorWindow> inactive;
    QPointer<EditorWindow> folder;
};

} // namespace

TEST(EditorWindowMenus, ItemStatesOfflineInactiveAndActive)
{
    Windows w;
    const struct
    {
        const char *name;
        EditorWindow *window;
        bool console;  // the three console items
        bool device;   // identify and firmware update
        bool hideChecked;
    } cases[] = {
        { "offline", w.folder, false, false, true },
        { "inactive", w.inactive, false, true, true },
        { "active", w.active, true, true, true },
    };
    for (const auto &c : cases) {
        // The items are shared by all windows, and this call sets them for the window asked. It
        // must come right before the checks, or they would read the states of the window before.
        c.window->MenuBarSelected();
        for (const char *item : { "EditHideConsole", "EditDravish", "EditJavaScript" })
            EXPECT_EQ(Item(item)->isEnabled(), c.console) << c.name << ' ' << item;
        for (const char *item : { "DeviceIdentify", "DeviceUpdateFirmware" })
            EXPECT_EQ(Item(item)->isEnabled(), c.device) << c.name << ' ' << item;
        EXPECT_TRUE(Item("FileClose")->isEnabled()) << c.name;
        // The item says "hide", so it is checked while the console is not shown, and in the
        // offline window even though it is disabled there.
        EXPECT_EQ(Item("EditHideConsole")->isChecked(), c.hideChecked) << c.name << ": the console is hidden";
        EXPECT_FALSE(Item("EditDravish")->isChecked()) << c.name;
        // Handled by the window for every show, so enabled by the menu bar.
        for (const char *item : { "DeviceReboot", "DeviceSendCommand", "DeviceSetPassword", "ViewMenuItem" })
            EXPECT_TRUE(c.window->HandlesCommand(QLatin1String(item))) << c.name << ' ' << item;
        // Saving is not a command of the window itself.
        EXPECT_FALSE(c.window->HandlesCommand("FileSave"));
    }
    // The active window with its console shown and the Dravish input focused.
    EditorHooks::SetConsoleFocusReader([](QWidget *) { return 1; });
    // With the console shown, the focus reader's answer of 1 checks "EditDravish". Above, the same
    // item was unchecked because the console was hidden.
    w.active->ShowConsole(true);
    w.active->MenuBarSelected();
    EXPECT_TRUE(Item("EditDravish")->isChecked());
    EXPECT_FALSE(Item("EditJavaScript")->isChecked());
    EXPECT_FALSE(Item("EditHideConsole")->isChecked());
    // What the window lists as disabled stays so, whatever the rules say.
    w.active->disabledMenus << "FileClose";
    // The list of disabled items is applied when the states are set, so the call has to be
    // repeated. "FileClose" was enabled in the loop above and is off now.
    w.active->MenuBarSelected();
    EXPECT_FALSE(Item("FileClose")->isEnabled());
}

TEST(EditorWindowMenus, ViewChecksFollowTheSidebarAndItsItemsNavigate)
{
    Windows w;
    EditorWindow *window = w.active;
    window->show();
    // The window's own listing reports a stack (before the unreachable device's error).
    window->RefreshCueStacks();
    // Answers are fed in by hand. The tag tells the window which of its listings they belong to,
    // and the entry with an empty path and false ends that listing.
    window->FILE_ReceiveDirectoryItem("cues/Act 1/", {}, 0, true, window->cuesTag());
    window->FILE_ReceiveDirectoryItem("", {}, 0, false, window->cuesTag());
    // "Zones" checks 3 and 7 from either section, while "DMX" is told apart by its parent: 19
    // under Triggers, 26 under Settings. "Act 1", which a listing brought in, checks 5.
    const struct
    {
        const char *name;
        const char *parent;
        QList<int> checked;
    } cases[] = {
        { "Zones", "Live", { 3, 7 } },
        { "Zones", "Resources", { 3, 7 } },
        { "DMX", "Triggers", { 19 } },
        { "DMX", "Settings", { 26 } },
        { "Act 1", "Cues", { 5 } },
        { "Stage Layouts", "Resources", { 14 } },
    };
    for (const auto &c : cases) {
        window->SelectItemByName(c.name, c.parent);
        window->MenuBarSelected();
        QList<int> checked;
        // All 28 items are read, not just the expected ones, so a check left over from the
        // previous case is found.
        for (int index = 1; index <= 28; ++index)
            if (Item("ViewMenuItem", index)->isChecked())
                checked << index;
        EXPECT_EQ(checked, c.checked) << c.name << " under " << c.parent;
    }
    // The two Zones items name their sections.
    for (const auto &[index, section] : { std::pair { 3, "LIVE" }, std::pair { 7, "RESOURCES" }, std::pair { 26, "SETTINGS" } }) {
        // Though 3 and 7 are checked together, each leads to its own section when chosen.
        EXPECT_TRUE(window->RunCommand("ViewMenuItem", index));
        const SourceListItem::Ptr parent = window->SelectedSourceListItem()->Parent.lock();
        EXPECT_EQ(parent->Name, section) << index;
    }
    // Puts the selection on a known item, so that the next command can be seen to leave it alone.
    window->SelectItemByName("Groups", "Resources");
    EXPECT_TRUE(window->RunCommand("ViewMenuItem", 29));
    EXPECT_EQ(window->SelectedSourceListItem()->Name, "Groups") << "outside the table: nothing";
    // The command counts as handled, and its effect is read from the hooks' record, since there is
    // no device to restart.
    EXPECT_TRUE(window->RunCommand("DeviceReboot", -1));
    EXPECT_TRUE(EditorHooks::Recorded().contains("Reboot"));
}

// Walks the whole menu bar and notes for each shortcut the command that has it. Two different
// commands with the same keys would leave the keys ambiguous.
TEST(EditorWindowMenus, EveryShortcutOfTheBarIsOneItemsOnly)
{
    Windows w;
    QHash<QString, QString> owners;
    QList<QAction *> actions;
    // A std::function, because the lambda calls itself for submenus at any depth.
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &items) {
        for (QAction *action : items) {
            actions << action;
            if (action->menu())
                collect(action->menu()->actions());
        }
    };
    collect(w.active->menuBar()->actions());
    for (QAction *action : actions) {
        for (const QKeySequence &key : action->shortcuts()) {
            const QString text = key.toString();
            // The owner is the command name with its index, such as "ViewMenuItem3", not the
            // action's address. The same command met twice is therefore no clash, while two
            // indexes of one command are.
            const QString owner = ActionRegistry::CommandName(action) + QString::number(ActionRegistry::CommandIndex(action));
            if (owners.contains(text)) {
                EXPECT_EQ(owners.value(text), owner) << text.toStdString();
            }
            owners.insert(text, owner);
        }
    }
    // Without this the test would pass on a bar that has no shortcuts at all.
    EXPECT_FALSE(owners.isEmpty());
}
