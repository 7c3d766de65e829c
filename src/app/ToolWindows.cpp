/*
 * Fills hooks of the application, navigator, editor, device and live layers with functions that
 * open the tool windows. Installing opens nothing: a window and the data it is given are made when
 * its hook is called. Application state is reached through App::instance() at that moment, and
 * without an application the helpers fall back to empty or default values. Windows built on the
 * stack run exec() and are gone when the hook returns, while others stay open after it. Install
 * has to run before the first hook is used; StartUp calls it ahead of the splash.
 */
#include "app/ToolWindows.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "editor/EditorHooks.h"
#include "editors/stations/ViewportChooserHook.h"
#include "live/LiveHooks.h"
#include "live/status/LiveMonitorWindows.h"
#include "navigator/NavigatorHooks.h"
#include "tools/crash/ErrorReporterWindow.h"
#include "tools/dialogs/LogDebugWindow.h"
#include "tools/dialogs/MOTDWindow.h"
#include "tools/dialogs/PasswordWindow.h"
#include "tools/dialogs/SetThresholdWindow.h"
#include "tools/dialogs/ViewportChooserWindow.h"
#include "tools/dialogs/WaitForConnectionWindow.h"
#include "tools/liveview/WebLibPaletteWindow.h"
#include "tools/monitors/MonitorSources.h"
#include "tools/monitors/NetworkWindow.h"
#include "tools/monitors/OpalinkMonitorWindow.h"
#include "tools/monitors/SACNMonitorWindow.h"
#include "tools/splash/SplashWindow.h"
#include "tools/update/VersionChecker.h"
#include "navigator/shows/ShowTransfers.h"
#include "tools/transfers/ChangePasswordWindow.h"
#include "tools/transfers/DownloadBundleWindow.h"
#include "tools/transfers/FirmwareUpdateWindow.h"
#include "tools/transfers/UploadBundleWindow.h"
#include "tools/transfers/UploadFileWindow.h"
#include "tools/transfers/UploadShowWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

namespace ToolWindows {

namespace {

// The firmware the application found among its resources at its opening.
FirmwareUpdateWindow::ShippedFirmware Shipped()
{
    // Copied at each call, not at installation: Install runs before App::Opening, when these
    // fields are not filled yet. Without an application the struct keeps its defaults.
    FirmwareUpdateWindow::ShippedFirmware firmware;
    if (App *app = App::instance()) {
        firmware.morvantis2File = app->morvantis2FirmwareFile;
        firmware.morvantis2Version = app->morvantis2VersionStr;
        firmware.morvantis3File = app->morvantis3FirmwareFile;
        firmware.morvantis3Version = app->morvantis3VersionStr;
        firmware.veyraFile = app->veyraFirmwareFile;
        firmware.veyraVersion = app->veyraVersionStr;
        firmware.nodeFile = app->nodeFirmwareFile;
        firmware.nodeVersion = app->nodeVersionStr;
    }
    return firmware;
}

// A modal upload window of that kind; finished hears its report of a complete transfer.
template<typename Window> ShowTransfers::UploadOpener ModalUpload()
{
    // Window needs a constructor taking controller and item, and a NotifyUploadFinished signal.
    // The opener blocks in exec(), so the caller goes on once the window has closed, whether or
    // not the transfer was completed. An empty finished is allowed and skipped.
    return [](Morvantis *controller, const QString &item, std::function<void()> finished) {
        Window window(controller, item);
        QObject::connect(&window, &Window::NotifyUploadFinished, &window, [finished] {
            if (finished)
                finished();
        });
        window.exec();
    };
}

// The transfer windows: firmware update, password change, show and file uploads, download.
void InstallTransferWindows()
{
    DeviceServices::SetFirmwareUpdateStarter([](Device *device, const QString &file) {
        // Must be a named object: it lasts until the lambda returns and so spans the whole update,
        // where a bare temporary would end with this statement.
        const NavigatorHooks::DiscoveryPause pause;
        if (file.isEmpty())
            FirmwareUpdateWindow::StartFirmwareUpdate(device, QApplication::activeWindow(), Shipped());
        else
            FirmwareUpdateWindow::StartFirmwareUpdate(device, file, QApplication::activeWindow());
    });
    // This route names no file, so it takes the shipped firmware, like the empty file name in the
    // starter above. The window gets a plain pointer, so the caller's shared_ptr has to hold the
    // device meanwhile.
    AppWindows::SetFirmwareUpdater([](const std::shared_ptr<Morvantis> &device) {
        const NavigatorHooks::DiscoveryPause pause;
        FirmwareUpdateWindow::StartFirmwareUpdate(device.get(), QApplication::activeWindow(), Shipped());
    });
    NavigatorHooks::SetChangePasswordOpener([](Morvantis *controller) {
        ChangePasswordWindow window(controller, QApplication::activeWindow());
        window.exec();
    });
    ShowTransfers::SetUploadBundleOpener(ModalUpload<UploadBundleWindow>());
    ShowTransfers::SetUploadFolderOpener(ModalUpload<UploadShowWindow>());
    // Unlike the uploads, a download has no finished callback; the caller learns just that the
    // window has closed, by the return.
    ShowTransfers::SetDownloadOpener([](Morvantis *controller, const QString &showPath, const QString &folder) {
        DownloadBundleWindow window(controller, showPath, folder);
        window.exec();
    });
    // Both signals carry a path, so the editor can tell which item is meant. Either callback may
    // be unset, hence the test before each call.
    EditorHooks::SetFileUploader([](QWidget *parent, Morvantis *device, const QString &destination,
                                    const QStringList &items, const EditorHooks::UploadCallbacks &callbacks) {
        UploadFileWindow window(device, destination, items, parent);
        QObject::connect(&window, &UploadFileWindow::CollapseRowForPath, &window,
                         [callbacks](UploadFileWindow *, const QString &path) {
                             if (callbacks.collapseRow)
                                 callbacks.collapseRow(path);
                         });
        QObject::connect(&window, &UploadFileWindow::NotifyUploadFinished, &window,
                         [callbacks](UploadFileWindow *, const QString &path) {
                             if (callbacks.finished)
                                 callbacks.finished(path);
                         });
        window.exec();
    });
}

} // namespace

SplashContext Splash()
{
    SplashContext context;
    context.versionText = QLatin1String(App::kVersionText);
    context.buildDateTime = App::BuildDateTime();
    // A function instead of a value, because the splash opens before App::Opening has run and
    // reachability may change while it is shown. It reads false without an application.
    context.internetIsReachable = [] {
        const App *app = App::instance();
        return app && app->internetIsReachable;
    };
    // False is the verbose argument. The call goes through AppWindows, whose checker Install sets
    // to CheckForUpdates below.
    context.startUpdateCheck = [] { AppWindows::CheckForUpdates(false); };
    context.showNavigator = [] { AppWindows::ShowWindow(AppWindows::Navigator()); };
    return context;
}

void CheckForUpdates(bool verbose)
{
    // A check still under way at the quit goes with the program's object: its
    // network manager's thread must not run on into the exit handlers.
    auto *checker = new VersionChecker(verbose, Update());
    // As a child of App, a checker that still exists is deleted with it, which main does after the
    // event loop has ended. With no application it is left without a parent.
    checker->setParent(App::instance());
}

UpdateContext Update()
{
    UpdateContext context;
    context.versionText = QLatin1String(App::kVersionText);
    // Read at each Update() call, and each check makes its own context, so a changed preference
    // counts from the next check on.
    context.serviceURL = UpdateContext::ServiceFromPreferences();
    // The message's address and title are kept in App, not in the checker, so what one check sets
    // is still there for the next. Without an application the getters give empty strings and the
    // setters do nothing.
    context.motdURL = [] {
        const App *app = App::instance();
        return app ? app->motdURL : QString();
    };
    context.motdTitle = [] {
        const App *app = App::instance();
        return app ? app->motdTitle : QString();
    };
    context.setMOTDURL = [](const QString &url) {
        if (App *app = App::instance())
            app->motdURL = url;
    };
    context.setMOTDTitle = [](const QString &title) {
        if (App *app = App::instance())
            app->motdTitle = title;
    };
    context.openMOTD = [](const QString &url, const QString &title) { AppWindows::OpenMOTD(url, title); };
    return context;
}

QList<std::shared_ptr<Device>> Devices()
{
    const App *app = App::instance();
    // Returned by value: the shared pointers in the copy keep the devices alive even if the
    // manager drops them meanwhile. The list is empty before there is an application or a device
    // manager.
    return app && app->deviceManager ? app->deviceManager->devices : QList<std::shared_ptr<Device>>();
}

CrashReport Crash()
{
    CrashReport report(QLatin1String(App::kVersionText), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // Stores the function, not a list, so the devices are looked up when the report asks for them.
    report.devices = Devices;
    return report;
}

void OpenMonitor(AppWindows::Monitor monitor)
{
    switch (monitor) {
    case AppWindows::Monitor::NetworkInfo:
        NetworkWindow::Open(NetworkWindow::Sources::System());
        break;
    case AppWindows::Monitor::Opalink:
        // Passing the function lets the monitor ask again, so devices found after it opened can be
        // seen too.
        OpalinkMonitorWindow::Open(Devices);
        break;
    case AppWindows::Monitor::SACN:
        SACNMonitorWindow::Open(SACNReceiver::Settings::FromPreferences(), [](const QString &address) {
            // Runs Devices anew for each address looked up, so a sender can get its name once its
            // device is listed.
            return MonitorSources::DeviceNameAt(Devices, address);
        });
        break;
    }
}

void InstallDeviceDialogs()
{
    AppWindows::SetConnectionWaiter(
        [](const std::shared_ptr<Morvantis> &device, const QString &path, std::function<void(QObject *)> connected) {
            WaitForConnectionWindow window(device, path);
            // Connected before exec(), which blocks until the window closes. The receiver gets the
            // window's address so that it can hand it to the closing function below; the address
            // is good until exec() returns.
            QObject::connect(&window, &WaitForConnectionWindow::DeviceBecameConnected, &window,
                             [&window, connected] {
                                 if (connected)
                                     connected(&window);
                             });
            window.exec();
        },
        [](QObject *window) {
            // The window closes itself once its event has been handled.
            if (auto *wait = qobject_cast<WaitForConnectionWindow *>(window))
                wait->close();
        });
    // OK stores the credential and opens the editor for the path again.
    AppWindows::SetPasswordPrompt([](const std::shared_ptr<Morvantis> &device, const QString &path) {
        // The path goes along so that the window can open the editor for it; the navigator's
        // prompt below passes an empty one.
        PasswordWindow window(device.get(), path, QVariant(), QApplication::activeWindow());
        window.exec();
    });
    // True when the user gave a password (stored by then); the opener retries.
    NavigatorHooks::SetPasswordPrompt([](Morvantis *controller, const QString &) {
        bool entered = false;
        PasswordWindow window(controller, QString(), QVariant(), QApplication::activeWindow());
        // An assignment on purpose: it notes that a password was given and returns true to the
        // window. The reference to the local holds because exec() ends before the lambda does. If
        // the window closes without this call, entered stays false and so does the result.
        window.RetryPassword = [&entered](const QVariant &) { return entered = true; };
        window.exec();
        return entered;
    });
    AppWindows::SetMOTDOpener([](const QString &url, const QString &title) {
        auto *window = new MOTDWindow(url, title);
        // show() returns at once, so the message does not hold up the code that opened it.
        window->show();
        window->raise();
    });
    // The new window is handed to the caller and no pointer to it is kept here. The three cases
    // differ just in the page name they pass.
    DeviceServices::SetMonitorWindowFactory([](DeviceServices::MonitorKind kind, Morvantis *device) -> QObject * {
        switch (kind) {
        case DeviceServices::MonitorKind::Stage:
            return new WebLibPaletteWindow(QStringLiteral("stage"), device);
        case DeviceServices::MonitorKind::Playbacks:
            return new WebLibPaletteWindow(QStringLiteral("playbacks"), device);
        case DeviceServices::MonitorKind::Zones:
            return new WebLibPaletteWindow(QStringLiteral("zones"), device);
        default:
            // The six view windows of the live status views.
            return LiveMonitorWindows::Make(kind, device);
        }
    });
    // The system log view's debug button: the one shared window, modal over the view's window.
    LiveHooks::SetLogDebugOpener([](QWidget *window, Morvantis *device, qint64 flags) {
        LogDebugWindow *debug = LogDebugWindow::Shared();
        debug->setDebugFlags(flags);
        debug->setMorvantis(device);
        // The flags are passed again because setParent without them would turn the dialog into an
        // embedded child. Changing the parent also hides it, which open() makes good; with the
        // same parent the step is skipped. A null window keeps the earlier parent.
        if (window && debug->parentWidget() != window)
            debug->setParent(window, debug->windowFlags());
        debug->setWindowModality(Qt::WindowModal);
        debug->open();
    });
    // The module monitor's receive threshold: window-modal over the monitor's window.
    LiveHooks::SetThresholdOpener([](QWidget *anchor, Morvantis *, qint64 start, std::function<void(qint64)> done) {
        auto *dialog = new SetThresholdWindow(start, std::move(done), anchor ? anchor->window() : nullptr);
        // open() does not block, so the dialog cannot live on the stack; this frees it when it
        // closes. The shared log debug window above is reused and does without it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
    });
    // The station panel's "Choose…": modal, with no parent window.
    ViewportChooserHook::SetOpener([](QWidget *, ViewportChooserHook::Chosen chosen) {
        ViewportChooserWindow window;
        // The size reaches the caller through this signal while exec() runs; if the window closes
        // without it, chosen is not called.
        QObject::connect(&window, &ViewportChooserWindow::SetViewport, &window,
                         [chosen](ViewportChooserWindow *, qint64 width, qint64 height) {
                             if (chosen)
                                 chosen(width, height);
                         });
        window.exec();
    });
}

void Install()
{
    // Splash() is evaluated at each opening, so the start-up splash and the About box each get a
    // fresh context.
    AppWindows::SetSplashOpener([](bool aboutMode) { SplashWindow::Open(Splash(), aboutMode); });
    AppWindows::SetCrashReporter([](const std::exception &error) {
        auto *window = new ErrorReporterWindow(Crash(), CrashAddresses::FromPreferences(App::MakerWebSite()));
        // The error is read here, while the caller still holds the exception; the window outlives
        // this call, since show() does not block.
        window->setError(ReportedError::From(error));
        window->show();
    });
    AppWindows::SetUpdateChecker(CheckForUpdates);
    AppWindows::SetMonitorOpener(OpenMonitor);
    InstallDeviceDialogs();
    InstallTransferWindows();
}

} // namespace ToolWindows
