// The hooks of AppWindows and their defaults: the navigator and editor windows
// themselves, and quiet answers for the tool windows until StartUp installs
// them (ToolWindows::Install, before any window opens), which tests keep.
#include "app/AppWindows.h"

#include "app/App.h"
#include "common/DebugExtensions.h"
#include "common/HookTable.h"
#include "device/controller/Morvantis.h"
#include "editor/window/EditorWindow.h"
#include "navigator/window/NavigatorWindow.h"
#include "show/config/MVShowConfig.h"

#include <QApplication>
#include <QPointer>

namespace {

// Becomes null by itself when the window is destroyed, so the next request builds a new one
// instead of returning a dangling pointer.
QPointer<QWidget> gNavigator;

// Builds the navigator on the first request and returns the same window after that. Null comes
// back while there is no App or no device manager, so callers have to allow for it.
QWidget *DefaultNavigator()
{
    if (!gNavigator) {
        App *app = App::instance();
        // The device manager comes with the application's opening; before it there is nothing to list.
        if (!app || !app->deviceManager) {
            DebugExtensions::Log(QStringLiteral("Navigator requested before the device manager was made"));
            return nullptr;
        }
        auto *navigator = new NavigatorWindow(app->deviceManager);
        navigator->Open();
        gNavigator = navigator;
        gNavigator->show();
        // The navigator's opening: the documents of the launch, then the launch is complete.
        DebugExtensions::AtTop("Navigator", [app] { app->FinishLaunch(); });
    }
    // A request that finds the window skips the whole branch: it is not shown or raised again, and
    // FinishLaunch does not run a second time.
    return gNavigator;
}

// One slot for each hook. Each needs a default in MakeDefaults, because calling an empty
// std::function throws std::bad_function_call.
struct Hooks
{
    AppWindows::NavigatorOpener navigator;
    AppWindows::EditorWindowFactory editor;
    AppWindows::WindowShower shower;
    AppWindows::SplashOpener splash;
    AppWindows::CrashReporter crash;
    AppWindows::ConnectionWaiter waiter;
    AppWindows::ConnectionWaitCloser waitCloser;
    AppWindows::PasswordPrompt password;
    AppWindows::FirmwareUpdater firmware;
    AppWindows::MonitorOpener monitor;
    AppWindows::MOTDOpener motd;
    AppWindows::UpdateChecker update;
};

Hooks MakeDefaults()
{
    Hooks hooks;
    hooks.navigator = DefaultNavigator;
    hooks.editor = [](const std::shared_ptr<Morvantis> &device, const QString &showPath, MVShowConfig *config) -> QObject * {
        return new EditorWindow(device, showPath, config);
    };
    hooks.shower = [](QObject *window) {
        // The cast gives null for a null pointer or for an object that is not a widget, and both
        // are then ignored. raise() and activateWindow() are there for a window already visible
        // behind others, which show() alone would leave there.
        if (auto *widget = qobject_cast<QWidget *>(window)) {
            widget->show();
            widget->raise();
            widget->activateWindow();
        }
    };
    // Until the tool windows are installed: no splash, no crash window, no check.
    hooks.splash = [](bool aboutMode) {
        // Start-up goes on from the splash to the navigator, so with no splash installed the
        // navigator has to be opened here; otherwise the launch would not reach FinishLaunch.
        // Going through AppWindows::Navigator respects an opener installed in place of
        // DefaultNavigator.
        if (!aboutMode)
            AppWindows::Navigator();
    };
    hooks.crash = [](const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("Unhandled error: ") + QString::fromUtf8(error.what()));
    };
    // The device dialogs come with ToolWindows::InstallDeviceDialogs.
    hooks.waiter = [](const std::shared_ptr<Morvantis> &, const QString &, std::function<void(QObject *)>) {
        // The connected callback is dropped uncalled, so nothing that waits on it goes on.
        DebugExtensions::Log(QStringLiteral("Connection wait requested before the start-up installed its window"));
    };
    // Does nothing, as the default waiter opens no window, but the slot must still be callable.
    hooks.waitCloser = [](QObject *) {};
    hooks.password = [](const std::shared_ptr<Morvantis> &, const QString &) {
        DebugExtensions::Log(QStringLiteral("Password prompt requested before the start-up installed its window"));
    };
    hooks.firmware = [](const std::shared_ptr<Morvantis> &) {
        DebugExtensions::Log(QStringLiteral("Firmware update requested before the start-up installed its window"));
    };
    hooks.monitor = [](AppWindows::Monitor) {
        DebugExtensions::Log(QStringLiteral("Monitor requested before the tool windows were installed"));
    };
    hooks.motd = [](const QString &, const QString &) {
        DebugExtensions::Log(QStringLiteral("Message of the day requested before the start-up installed its window"));
    };
    hooks.update = [](bool verbose) {
        DebugExtensions::Log(QStringLiteral("Update check requested (verbose: %1)").arg(verbose));
    };
    return hooks;
}

using Table = HookTable<Hooks, MakeDefaults>;

} // namespace

namespace AppWindows {

// Each setter replaces the slot named by its member pointer; the matching function below reads
// that slot at call time.
void SetNavigatorOpener(NavigatorOpener opener) { Table::Install(&Hooks::navigator, std::move(opener)); }
void SetEditorWindowFactory(EditorWindowFactory factory) { Table::Install(&Hooks::editor, std::move(factory)); }
void SetWindowShower(WindowShower shower) { Table::Install(&Hooks::shower, std::move(shower)); }
void SetSplashOpener(SplashOpener opener) { Table::Install(&Hooks::splash, std::move(opener)); }
void SetCrashReporter(CrashReporter reporter) { Table::Install(&Hooks::crash, std::move(reporter)); }
// Waiter and closer are installed together because the closer has to understand the window that
// the waiter opened.
void SetConnectionWaiter(ConnectionWaiter waiter, ConnectionWaitCloser closer)
{
    Table::Install(&Hooks::waiter, std::move(waiter));
    Table::Install(&Hooks::waitCloser, std::move(closer));
}
void SetPasswordPrompt(PasswordPrompt prompt) { Table::Install(&Hooks::password, std::move(prompt)); }
void SetFirmwareUpdater(FirmwareUpdater updater) { Table::Install(&Hooks::firmware, std::move(updater)); }
void SetMonitorOpener(MonitorOpener opener) { Table::Install(&Hooks::monitor, std::move(opener)); }
void SetMOTDOpener(MOTDOpener opener) { Table::Install(&Hooks::motd, std::move(opener)); }
void SetUpdateChecker(UpdateChecker checker) { Table::Install(&Hooks::update, std::move(checker)); }

// Restores the hook table only. gNavigator lives outside it, so a navigator already open stays
// remembered and DefaultNavigator returns it again.
void ResetAll()
{
    Table::Reset();
}

// Table::Current() is asked on every call, here and in the functions below, so a hook installed
// later serves the next call. The default answer can be null.
QWidget *Navigator() { return Table::Current().navigator(); }
QObject *CreateEditorWindow(const std::shared_ptr<Morvantis> &device, const QString &showPath, MVShowConfig *config)
{
    return Table::Current().editor(device, showPath, config);
}
void ShowWindow(QObject *window) { Table::Current().shower(window); }
void OpenSplash(bool aboutMode) { Table::Current().splash(aboutMode); }
void ReportCrash(const std::exception &error) { Table::Current().crash(error); }
void WaitForConnection(const std::shared_ptr<Morvantis> &device, const QString &path,
                       std::function<void(QObject *window)> connected)
{
    // The callback is moved on, not copied, so it must not be used here after this call.
    Table::Current().waiter(device, path, std::move(connected));
}
void CloseConnectionWait(QObject *window) { Table::Current().waitCloser(window); }
void AskPassword(const std::shared_ptr<Morvantis> &device, const QString &path) { Table::Current().password(device, path); }
void UpdateFirmware(const std::shared_ptr<Morvantis> &device) { Table::Current().firmware(device); }
void OpenMonitor(Monitor monitor) { Table::Current().monitor(monitor); }
void OpenMOTD(const QString &url, const QString &title) { Table::Current().motd(url, title); }
void CheckForUpdates(bool verbose) { Table::Current().update(verbose); }

} // namespace AppWindows
