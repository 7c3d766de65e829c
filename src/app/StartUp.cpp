#include "app/StartUp.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/DocumentForwarder.h"
#include "app/EditorPanels.h"
#include "app/FileTypes.h"
#include "app/HTMLViewPlugin.h"
#include "app/ToolWindows.h"
#include "common/DebugExtensions.h"
#include "controls/ButtonAccessible.h"
#include "controls/SliderAccessible.h"
#include "controls/TextFieldAccessible.h"
#include "controls/ContextMenuKeys.h"
#include "controls/PopupKeys.h"
#include "controls/PopupPresses.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/actions/MenuItemAccessible.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/containers/SheetKeys.h"
#include "controls/containers/WindowFit.h"
#include "controls/TabBarAccessible.h"
#include "controls/containers/WindowRoles.h"
#include "controls/drawing/OutlineStyle.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "app/GDTFThread.h"
#include "editor/EditorHooks.h"
#include "editor/lists/MVFileBrowserDropTypes.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/window/ConsoleView.h"
#include "navigator/window/IdentifyWindow.h"
#include "navigator/window/NavigatorWindow.h"
#include "navigator/NavigatorHooks.h"
#include "editor/EditorHost.h"
#include "editors/fixtures/AddFixtureWindow.h"
#include "editors/fixtures/FixtureLibraryHooks.h"
#include "editors/fixtures/GroupWizardWindow.h"
#include "editors/functions/FunctionChooserHook.h"
#include "editors/groups/GroupWizardHook.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/resources/FunctionResourceManager.h"
#include "show/resources/PluginResourceManager.h"
#include "tools/FixtureChooserHook.h"
#include "tools/consoles/ConsoleContainer.h"
#include "tools/functions/FunctionsAddEventWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace StartUp {

namespace {

// The function chooser lists the window's plug-ins and event handlers.
FunctionsAddEventWindow::Sources SourcesOf(EditorHost *host)
{
    FunctionsAddEventWindow::Sources sources;
    if (host) {
        sources.plugins = host->plugins();
        sources.handlers = host->handlers();
        sources.host = host;
    }
    return sources;
}

// A device dialog of the navigator's, when a navigator is open.
EditorHooks::DeviceDialog NavigatorDialog(void (NavigatorWindow::*handle)(Device *))
{
    return [handle](QWidget *, Morvantis *device) {
        if (NavigatorWindow *navigator = NavigatorWindow::Instance())
            (navigator->*handle)(device);
    };
}

} // namespace

void InstallConsoleHooks()
{
    EditorHooks::SetConsoleContainerMaker([](QWidget *window, Morvantis *device) -> QWidget * {
        auto *console = new ConsoleContainer;
        console->setMorvantis(device);
        console->setEditorWindow(window);
        // The chooser lists the window's show, asked when it opens (the window may still be building).
        QPointer<QWidget> owner(window);
        console->setFunctionSources([owner] { return SourcesOf(dynamic_cast<EditorHost *>(owner.data())); });
        // The window hands the focus back to the input when a sidebar click took it.
        QObject::connect(console, &ConsoleContainer::CommandLostFocus, console, [console] {
            if (auto *view = qobject_cast<ConsoleView *>(console->parentWidget()))
                view->NoteCommandLostFocus();
        });
        return console;
    });
    EditorHooks::SetConsoleFocuser([](QWidget *container, int kind) {
        if (auto *console = qobject_cast<ConsoleContainer *>(container))
            console->setFocusField(kind);
    });
    EditorHooks::SetConsoleFocusReader([](QWidget *container) {
        auto *console = qobject_cast<ConsoleContainer *>(container);
        return console ? console->FocusField() : 0;
    });
}

App *EarlyStartup()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Initialize();
    MVFileBrowserDropTypes::_Initialize();
    auto *app = new App;
    // Every item exists from here on, so the lookups by name find them.
    ActionRegistry::AllActions();
    CommandChain::Install();
    // Every control's edge shows on its page.
    OutlineStyle::Install();
    // No window runs off a small screen.
    WindowFit::Install();
    // A sheet that closes gives its window the keys back where they were.
    SheetKeys::Install();
    // Screen readers announce every window as one.
    WindowRoles::Install();
    // ... and a tab the bar draws disabled as disabled.
    TabBarAccessible::Install();
    // A reader's Press on a button asks its window first: none under its question or closed.
    ButtonAccessible::Install();
    // ... and text the bus sets or inserts, every text field's, a slider's value and every menu's items.
    TextFieldAccessible::Install();
    SliderAccessible::Install();
    MenuItemAccessible::Install();
    // Shift+F10 opens a context menu as the Menu key does.
    ContextMenuKeys::Install();
    // An open menu keeps its keys, Home and End going to its first and last item.
    PopupKeys::Install(app);
    // A press that closes the open menus goes on to what it falls on.
    PopupPresses::Install(app);
    ToolWindows::Install();
    HTMLViewPlugin::Install();
    // Once: the editor window makes its panels from the shared table.
    static bool panelsRegistered = false;
    if (!panelsRegistered) {
        panelsRegistered = true;
        RegisterEditorPanels(EditorPanelTable::Shared());
    }

    DeviceServices::SetStagedModeQuery([] {
        App *current = App::instance();
        return current && current->deviceManager && current->deviceManager->internalStagedMode;
    });
    DeviceServices::SetEditorWindowInvoker([](Morvantis *device, const QString &path) {
        App *current = App::instance();
        if (!current)
            return;
        std::shared_ptr<Morvantis> shared = current->SharedController(device);
        if (!shared) {
            DebugExtensions::Log(QStringLiteral("InvokeEditorWindow: the device is not in the device list"));
            return;
        }
        DebugExtensions::AtTop("InvokeEditorWindow", [&] { current->InvokeEditorWindow(shared, path); });
    });
    DeviceServices::SetEditorWindowCloser([](QObject *window) {
        if (auto *widget = qobject_cast<QWidget *>(window))
            widget->close();
    });
    DeviceServices::SetOptionKeyQuery([] { return ModifierKeyDetector::OptionKeyDown(); });
    EditorHooks::SetIdentifier([](QWidget *window, Morvantis *device) { IdentifyWindow::IdentifyDevice(window, device); });
    EditorHooks::SetClosedNotifier([](Morvantis *device) {
        // Only a navigator that is open: closing an editor never opens one.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *navigator = qobject_cast<NavigatorWindow *>(widget))
                navigator->HandleEditorWindowClosedForMorvantis(device);
    });
    // Show activation and the device dialogs are the navigator's.
    EditorHooks::SetShowActivator([](Morvantis *device, const QString &name) {
        NavigatorWindow *navigator = NavigatorWindow::Instance();
        if (!navigator || !device || name.isEmpty())
            return false;
        navigator->DoSetActiveShow(device, name);
        return true;
    });
    EditorHooks::SetRebootDialog(NavigatorDialog(&NavigatorWindow::HandleReboot));
    EditorHooks::SetSendCommandDialog(NavigatorDialog(&NavigatorWindow::HandleSendCommand));
    EditorHooks::SetPasswordDialog(NavigatorDialog(&NavigatorWindow::HandleSetPassword));
    InstallConsoleHooks();
    // The functions editor's chooser: function calls, or event handlers in event mode.
    FunctionChooserHook::SetOpener([](QWidget *over, EditorHost *host, bool eventMode,
                                      FunctionChooserHook::Chosen chosen) {
        using Choice = FunctionChooserHook::Choice;
        auto *chooser = new FunctionsAddEventWindow(over ? over->window() : nullptr, SourcesOf(host), eventMode);
        chooser->AddFunction = [chosen](FunctionsAddEventWindow *, const QJsonObject &function, const QString &module) {
            chosen({ Choice::Kind::Function, function, module, {} });
        };
        chooser->AddEventHandler = [chosen](FunctionsAddEventWindow *, const QJsonObject &handler, const QString &module) {
            chosen({ Choice::Kind::Handler, handler, module, {} });
        };
        chooser->AddText = [chosen](FunctionsAddEventWindow *, const QString &text) {
            chosen({ Choice::Kind::Text, {}, {}, text });
        };
        chooser->OpenOver(over ? over->window() : nullptr);
    });
    EditorHooks::SetFixtureLoader([]() -> QThread * {
        App *current = App::instance();
        return current ? current->FixtureLoader() : nullptr;
    });
    FixtureLibraryHooks::SetLibraryReader([]() -> std::shared_ptr<const FixtureLibrary> {
        App *current = App::instance();
        return current ? current->fixtureLibrary() : nullptr;
    });
    FixtureLibraryHooks::SetReloader([] {
        if (App *current = App::instance())
            current->LoadAvailableFixtures();
    });
    FixtureLibraryHooks::SetNetworkLoader(
        [](qint64 remoteID, QWidget *parent) -> std::shared_ptr<AvailableFixtureDefinition> {
            App *current = App::instance();
            return current ? current->LoadFixtureFromNetwork(remoteID, parent) : nullptr;
        });
    GroupWizardHook::SetOpener([](QWidget *anchor, GroupWizardHook::Result result) {
        GroupWizardWindow::Open(anchor, std::move(result));
    });
    // The device web interface's chooser: the add-fixture window, choose-only.
    FixtureChooserHook::SetOpener([](QWidget *parent, const FixtureChooserHook::Result &result) {
        AddFixtureWindow::ChooseMode([&result](const DMXMode &mode) { result(ChosenFixture::FromMode(mode)); }, parent);
    });
    NavigatorHooks::SetTimerSemaphoreAdjuster([](int delta) {
        if (App *current = App::instance())
            current->timerSemaphore += delta;
    });
    return app;
}

void LateStartup(App *app)
{
    AppWindows::OpenSplash(false);
    QTimer::singleShot(0, app, [app] {
        try {
            app->Opening();
        } catch (const std::exception &error) {
            app->UnhandledException(error);
        }
    });
}

void HandOver(App *app, const QStringList &items)
{
    for (const QString &item : items) {
        const QUrl url(item);
        if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile()) {
            app->AppleEventReceived(QStringLiteral("GURL"));
            continue;
        }
        app->DocumentOpened(url.isLocalFile() ? url.toLocalFile() : item);
    }
}

void Connect(App *app, DocumentForwarder *forwarder)
{
    QObject::connect(forwarder, &DocumentForwarder::DocumentsArrived, app,
                     [app](const QStringList &paths) { HandOver(app, paths); });
}

} // namespace StartUp
