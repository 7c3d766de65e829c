// The two menu bars: every item's name, caption and shortcut in order, one
// shared action per item, the lookups, and the command chain's routing and
// enabling.
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/actions/CommandTarget.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// "Menu>Name|Caption|Shortcut" for every entry, submenus as "Menu>Sub>".
QStringList Describe(QMenuBar *bar)
{
    QStringList rows;
    // A std::function taken by reference, so that the lambda can call itself for a submenu.
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &prefix) {
        for (QAction *action : menu->actions()) {
            const QString name = action->objectName();
            // A submenu gives a row of its own with an empty shortcut, then its entries under a
            // longer prefix: "HelpMenu>HelpDiagnostics|Diagnostic Tools|" is followed by
            // "HelpMenu>HelpDiagnostics>DiagnosticsShowNetworkInfo|…".
            if (action->menu()) {
                rows << prefix + name + QStringLiteral("|") + action->text() + QStringLiteral("|");
                walk(action->menu(), prefix + name + QStringLiteral(">"));
                continue;
            }
            // A separator has "-" for its caption. The portable form spells a shortcut the same on
            // every platform, where the native form would use symbols on macOS and break the
            // comparison with the tables.
            rows << prefix + name + QStringLiteral("|") + (action->isSeparator() ? QStringLiteral("-") : action->text())
                        + QStringLiteral("|") + action->shortcut().toString(QKeySequence::PortableText);
        }
    };
    // The prefix is the menu's object name, not its visible caption, so each top action must have
    // a menu.
    for (QAction *top : bar->actions())
        walk(top->menu(), top->menu()->objectName() + QStringLiteral(">"));
    return rows;
}

// Both bars start with these rows. There are ten with the two separators, the number the lookup
// test expects of the File menu, so an item added here changes that count too.
const QStringList kFile {
    "FileMenu>FileNew|New…|Ctrl+N", "FileMenu>FileNewOfflineShow|New Offline Show…|Ctrl+Alt+N",
    "FileMenu>FileOpen|Open Show…|Ctrl+O", "FileMenu>FileOpenWeb|Open Web…|Ctrl+Alt+O", "FileMenu>S1|-|",
    "FileMenu>FileClose|Close|Ctrl+W", "FileMenu>FileSave|Save|Ctrl+S", "FileMenu>FileSaveAs|Save As…|Ctrl+Shift+S",
    "FileMenu>S2|-|", "FileMenu>FileQuit|&Quit|Ctrl+Q",
};
// An item's name need not match its menu: HelpPreferences stands under Edit. Separator names such
// as S1 come back in other menus, and only the prefix tells those rows apart.
const QStringList kEdit {
    "EditMenu>EditUndo|&Undo|Ctrl+Z", "EditMenu>S1|-|", "EditMenu>EditCut|Cu&t|Ctrl+X",
    "EditMenu>EditCopy|&Copy|Ctrl+C", "EditMenu>EditPaste|&Paste|Ctrl+V", "EditMenu>EditClear|Clear|",
    "EditMenu>EditSelectAll|Select &All|Ctrl+A", "EditMenu>S2|-|",
    "EditMenu>EditHideConsole|Hide Console|Ctrl+Shift+L", "EditMenu>EditDravish|Dravish Console|Ctrl+L",
    "EditMenu>EditJavaScript|JavaScript Console|Ctrl+J", "EditMenu>S3|-|",
    "EditMenu>HelpPreferences|Preferences…|Ctrl+,",
};
// The diagnostics entries follow their submenu's own row directly, because the walk goes down into
// a submenu before it moves on.
const QStringList kHelp {
    "HelpMenu>AboutMenuItem|About Ostrand Vavazi...|", "HelpMenu>HelpLegalNotices|Legal Notices…|", "HelpMenu>S1|-|",
    "HelpMenu>HelpUsersManual|User's Manual…|", "HelpMenu>HelpSupport|Support Website…|",
    "HelpMenu>HelpReleaseNotes|Release Notes…|", "HelpMenu>HelpExampleProjects|Example Shows Folder…|",
    "HelpMenu>HelpExampleFixtures|Example Fixtures Folder…|", "HelpMenu>S2|-|",
    "HelpMenu>HelpShowMOTD|Show Message of the Day…|", "HelpMenu>HelpCheckUpdates|Check for Updates…|",
    "HelpMenu>S3|-|", "HelpMenu>HelpDiagnostics|Diagnostic Tools|",
    "HelpMenu>HelpDiagnostics>DiagnosticsShowNetworkInfo|Show Network Info…|Ctrl+Alt+Shift+N",
    "HelpMenu>HelpDiagnostics>S1|-|",
    "HelpMenu>HelpDiagnostics>DiagnosticsOpalink|Opalink Network Monitor…|Ctrl+Alt+Shift+C",
    "HelpMenu>HelpDiagnostics>DiagnosticsSACN|sACN Network Monitor…|Ctrl+Alt+Shift+S",
    "HelpMenu>HelpDiagnostics>S2|-|",
    "HelpMenu>HelpDiagnostics>DiagnosticsUnpackMV2|Unpack '.mv2' File to Folder…|",
    "HelpMenu>HelpDiagnostics>DiagnosticsCreateMV2|Create '.mv2' File from Folder…|",
};

QStringList MainBarTable()
{
    QStringList rows = kFile + kEdit;
    rows << "ViewMenu>ViewNothingtoView|Nothing to View...|";
    rows << "DeviceMenu>DeviceAdd|Add New Device…|Ctrl+Shift+A" << "DeviceMenu>DeviceRemove|Remove Device…|Backspace"
         << "DeviceMenu>Separator1|-|" << "DeviceMenu>DeviceIdentify|Identify…|Ctrl+Shift+I"
         << "DeviceMenu>DeviceSetPassword|Set Password…|Ctrl+Shift+P"
         << "DeviceMenu>DeviceSendCommand|Send Command…|Ctrl+Shift+C"
         << "DeviceMenu>DeviceUpdateFirmware|Update Firmware…|Ctrl+Shift+U"
         << "DeviceMenu>DeviceReboot|Reboot…|Ctrl+Shift+R" << "DeviceMenu>Separator2|-|"
         << "DeviceMenu>DeviceTagHeader|Tag|";
    // All eight tags have the name DeviceTag, so a lookup needs an index as well: counted from
    // "None" as 0, index 3 is "Yellow".
    for (const char *tag : { "None", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray" })
        rows << QStringLiteral("DeviceMenu>DeviceTag|%1|").arg(QLatin1String(tag));
    rows << "DeviceMenu>UntitledSeparator|-|" << "DeviceMenu>DeviceExportDevices|Export Devices…|"
         << "DeviceMenu>DeviceImportDevices|Import Devices…|" << "DeviceMenu>DeviceClearDeviceCache|Clear Device Cache…|";
    return rows + kHelp;
}

QStringList EditorBarTable()
{
    QStringList rows = kFile + kEdit;
    // The four leading spaces are part of the caption and set the entries in under their headings;
    // the comparison is exact, so they count. "Zones" and "DMX" each appear twice, under different
    // headings and with different shortcuts.
    const QStringList view {
        "ViewLiveSection|Live|", "ViewMenuItem|    Stage|Ctrl+1", "ViewMenuItem|    Playbacks|Ctrl+2",
        "ViewMenuItem|    Zones|Ctrl+3", "ViewMenuItem|    Status|Ctrl+4", "ViewSeparator|-|",
        "ViewResourcesSection|Resources|", "ViewMenuItem|    Cues|Ctrl+Alt+C", "ViewMenuItem|    Groups|Ctrl+Alt+U",
        "ViewMenuItem|    Zones|Ctrl+Alt+Z", "ViewMenuItem|    Presets|Ctrl+Alt+R", "ViewMenuItem|    Macros|Ctrl+Alt+M",
        "ViewMenuItem|    Functions|Ctrl+Alt+F", "ViewMenuItem|    Sounds|Ctrl+Alt+A",
        "ViewMenuItem|    Web Pages|Ctrl+Alt+W", "ViewMenuItem|    Variables|Ctrl+Alt+V",
        "ViewMenuItem|    Stage Layouts|Ctrl+Alt+L", "ViewSeparator|-|", "ViewTriggersSection|Triggers|",
        "ViewMenuItem|    Stations|Ctrl+Alt+S", "ViewMenuItem|    Shared Controls|Ctrl+Alt+K",
        "ViewMenuItem|    Timers|Ctrl+Alt+T", "ViewMenuItem|    Timecode|", "ViewMenuItem|    DMX|",
        "ViewMenuItem|    Serial|", "ViewMenuItem|    MIDI|", "ViewMenuItem|    Event Handlers|",
        "ViewMenuItem|    Global Rules|Ctrl+Alt+B", "ViewSeparator|-|", "ViewSettingsSection|Settings|",
        "ViewMenuItem|    General|Ctrl+Alt+G", "ViewMenuItem|    Hardware|Ctrl+Alt+H",
        "ViewMenuItem|    DMX|Ctrl+Alt+D", "ViewMenuItem|    Plugins|",
        // Cmd+Option+N stays with "New Offline Show…": Qt fires neither of two.
        "ViewMenuItem|    Notes|",
    };
    for (const QString &row : view)
        rows << QStringLiteral("ViewMenu>") + row;
    // The same names, captions and shortcuts as in the main bar's Device menu, without the entries
    // that add, remove, tag or exchange devices.
    rows << "MorvantisMenu>DeviceIdentify|Identify…|Ctrl+Shift+I"
         << "MorvantisMenu>DeviceSetPassword|Set Password…|Ctrl+Shift+P"
         << "MorvantisMenu>DeviceSendCommand|Send Command…|Ctrl+Shift+C"
         << "MorvantisMenu>DeviceUpdateFirmware|Update Firmware…|Ctrl+Shift+U"
         << "MorvantisMenu>DeviceReboot|Reboot…|Ctrl+Shift+R";
    return rows + kHelp;
}

// A widget that can stand anywhere in a window's tree and handles just the names a test gives it.
// It records each command it is handed, even one not in its list, so a command sent to the wrong
// place shows up.
class Target : public QWidget, public CommandTarget
{
public:
    explicit Target(QWidget *parent = nullptr)
        : QWidget(parent)
    { }
    bool HandlesCommand(const QString &name) const override { return handled.contains(name); }
    bool RunCommand(const QString &name, int index) override
    {
        // The index is kept with the name, as in "ViewMenuItem#7"; an item without an index
        // arrives with -1, as "FileNew#-1".
        ran << name + QLatin1Char('#') + QString::number(index);
        return true;
    }
    QStringList handled;
    QStringList ran;
};

// No widget, so it has no place between focus and window; the chain knows it only through
// SetApplicationTarget.
class AppTarget : public CommandTarget
{
public:
    bool HandlesCommand(const QString &name) const override { return name == QLatin1String("HelpSupport"); }
    bool RunCommand(const QString &name, int) override
    {
        ran << name;
        return true;
    }
    QStringList ran;
};

} // namespace

TEST(MenuBars, EveryItemInOrderWithItsCaptionAndShortcut)
{
    // Each case holds the builder itself, so both bars go through the same checks.
    struct Case { const char *bar; QMenuBar *(*build)(QWidget *); QStringList expected; QStringList tops; };
    const Case cases[] = {
        { "main", ActionRegistry::BuildMainMenuBar, MainBarTable(), { "&File", "&Edit", "View", "Device", "&Help" } },
        { "editor", ActionRegistry::BuildMorvantisMenuBar, EditorBarTable(),
          { "&File", "&Edit", "View", "Morvantis", "&Help" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bar);
        // Built without a parent, so the pointer is the bar's only owner.
        std::unique_ptr<QMenuBar> bar(c.build(nullptr));
        // The captions of the menus themselves are compared here, since the described rows carry
        // only object names for them.
        QStringList tops;
        for (QAction *top : bar->actions())
            tops << top->text();
        EXPECT_EQ(tops, c.tops);
        EXPECT_EQ(Describe(bar.get()), c.expected);
        // No two items of one bar share a shortcut.
        QSet<QString> seen;
        for (const QString &row : Describe(bar.get())) {
            // Everything after the second bar character: "Ctrl+N" for
            // "FileMenu>FileNew|New…|Ctrl+N". Separators, submenus and items without a shortcut
            // give an empty text and are passed over, or they would count as duplicates of each
            // other.
            const QString shortcut = row.section(QLatin1Char('|'), 2);
            if (shortcut.isEmpty())
                continue;
            EXPECT_FALSE(seen.contains(shortcut)) << shortcut.toStdString();
            seen.insert(shortcut);
        }
    }
}

TEST(MenuBars, ShareOneActionPerItemAndFindItemsByNameAndIndex)
{
    std::unique_ptr<QMenuBar> main(ActionRegistry::BuildMainMenuBar(nullptr));
    std::unique_ptr<QMenuBar> editor(ActionRegistry::BuildMorvantisMenuBar(nullptr));
    // The very same action, not an equal one: enabling or triggering it through one bar holds for
    // the other.
    EXPECT_EQ(ActionRegistry::FindItem(main.get(), "FileClose"), ActionRegistry::FindItem(editor.get(), "FileClose"));
    EXPECT_EQ(ActionRegistry::FindItem(main.get(), "DeviceTag", 3)->text(), "Yellow");
    EXPECT_FALSE(ActionRegistry::FindItem(main.get(), "DeviceTag", 3)->icon().isNull());
    // This item lies in the Diagnostic Tools submenu, so the lookup has to search below the top
    // menus.
    EXPECT_EQ(ActionRegistry::FindItem(main.get(), "DiagnosticsSACN"), ActionRegistry::Action("DiagnosticsSACN"));
    EXPECT_EQ(ActionRegistry::FindItem(editor.get(), "ViewMenuItem", 26)->text(), "    DMX");
    EXPECT_EQ(ActionRegistry::FindItem(main.get(), "NoSuchItem"), nullptr);
    // A menu is found by its name with or without the ending "Menu".
    EXPECT_EQ(ActionRegistry::ChildMenu(main.get(), "View"), ActionRegistry::ChildMenu(main.get(), "ViewMenu"));
    EXPECT_NE(ActionRegistry::ChildMenu(editor.get(), "View"), nullptr);
    EXPECT_EQ(ActionRegistry::ChildMenu(main.get(), "File")->actions().size(), 10);
}

TEST(CommandChain, RoutesFromTheFocusToTheWindowToTheApplicationAndEnablesWhatIsInReach)
{
    AppTarget application;
    CommandChain::SetApplicationTarget(&application);
    // Window, inner widget and application each handle different commands, so the lists of
    // commands run show which level took each one.
    Target window;
    window.handled = { "FileClose", "ViewMenuItem" };
    // The window owns the inner widget and, through it, the field; they go when the window leaves
    // scope.
    auto *inner = new Target(&window);
    inner->handled = { "FileNew" };
    auto *field = new QLineEdit(inner);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(inner);
    new QVBoxLayout(inner);
    inner->layout()->addWidget(field);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    // The route starts at the widget with the focus, and activation may take a while to arrive.
    // Without the wait the checks below could run with no focus at all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, TestSupport::kProgramWaitMs));

    CommandChain::UpdateEnabling();
    EXPECT_TRUE(ActionRegistry::Action("FileClose")->isEnabled());
    EXPECT_TRUE(ActionRegistry::Action("FileNew")->isEnabled());
    EXPECT_TRUE(ActionRegistry::Action("EditCopy")->isEnabled()); // the text field's own
    EXPECT_TRUE(ActionRegistry::Action("HelpSupport")->isEnabled());
    // Nobody in reach handles this name, so the item must be off.
    EXPECT_FALSE(ActionRegistry::Action("FileSave")->isEnabled());
    EXPECT_FALSE(ActionRegistry::Action("DeviceTagHeader")->isEnabled()); // never auto-enabled

    // The inner widget is asked on the way but does not handle this name, so the command goes on
    // to the window with its index intact.
    ActionRegistry::Action("ViewMenuItem", 7)->trigger();
    ActionRegistry::Action("FileNew")->trigger();
    ActionRegistry::Action("HelpSupport")->trigger();
    // Whole lists are compared, so a command that ran twice or at a second level would fail too.
    EXPECT_EQ(window.ran, QStringList { "ViewMenuItem#7" });
    EXPECT_EQ(inner->ran, QStringList { "FileNew#-1" });
    EXPECT_EQ(application.ran, QStringList { "HelpSupport" });

    // Select All reaches a plain text field, which is no command target; it needs some text for
    // the selection to show.
    field->setText("abc");
    ActionRegistry::Action("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "abc");
    // The target is a local of this test, so the chain has to let go of it before it leaves scope.
    // The second call brings the shared actions in line with that.
    CommandChain::SetApplicationTarget(nullptr);
    CommandChain::UpdateEnabling();
    window.close();
}

TEST(CommandChain, AWindowsMenuReachesItsWindowWhileNoWindowIsActive)
{
    // As after a question over the window has closed with nothing to give
    // the window its activation back.
    Target window;
    window.handled = { "FileClose" };
    // The bar is the window's child: the window deletes it, and the parent chain is what ties the
    // menu to its window.
    auto *bar = ActionRegistry::BuildMorvantisMenuBar(&window);
    window.show();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // Brings the shared actions up to date while there is neither a focus nor an active window to
    // start from, so what an earlier test left enabled cannot pass for a result of this one.
    CommandChain::UpdateEnabling();

    QMenu *file = ActionRegistry::ChildMenu(bar, "File");
    ASSERT_TRUE(file);
    // Unlike exec(), popup() returns at once, so the item can be read while the menu is open. It
    // announces the menu before showing it, which gives the enabling its chance to run.
    file->popup(QPoint());
    EXPECT_TRUE(ActionRegistry::Action("FileClose")->isEnabled()) << "File › Close, greyed";
    // The item fires after its menu has closed, so the menu's window must still be known when the
    // menu is off the screen.
    file->hide();
    ActionRegistry::Action("FileClose")->trigger();
    EXPECT_EQ(window.ran.join(QLatin1Char(',')).toStdString(), "FileClose#-1");
    window.close();
}

// Right after a question over another window was answered, that window
// keeps the keys until a click activates this one: an item of this window's
// menu still reaches this window, the first time too.
TEST(CommandChain, AWindowsMenuReachesItsWindowWhileAnotherHasTheKeys)
{
    // This window holds the focus throughout and handles another command than the one triggered,
    // so it has no claim to File › Close.
    Target keys;
    keys.handled = { "FileNew" };
    auto *field = new QLineEdit(&keys);
    keys.show();
    QApplication::setActiveWindow(&keys);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, TestSupport::kProgramWaitMs));
    Target window;
    window.handled = { "FileClose" };
    auto *bar = ActionRegistry::BuildMorvantisMenuBar(&window);
    window.show();
    // Showing the second window must not have moved the focus, or the test would only repeat the
    // ordinary route through the focused window.
    ASSERT_EQ(QApplication::focusWidget(), field);

    QMenu *file = ActionRegistry::ChildMenu(bar, "File");
    ASSERT_TRUE(file);
    // The test makes no UpdateEnabling call of its own before this: opening the menu has to be
    // enough, even the first time.
    file->popup(QPoint());
    EXPECT_TRUE(ActionRegistry::Action("FileClose")->isEnabled()) << "File › Close, greyed";
    file->hide();
    ActionRegistry::Action("FileClose")->trigger();
    EXPECT_EQ(window.ran.join(QLatin1Char(',')).toStdString(), "FileClose#-1");
    // The window with the keys must not have been handed the command as well.
    EXPECT_TRUE(keys.ran.isEmpty());
    window.close();
    keys.close();
}
