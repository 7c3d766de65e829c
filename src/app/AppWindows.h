// The windows that the application shell opens but that later parts of the
// program build (navigator, show editor window, splash, crash report, wait and
// password windows, firmware update, monitors, message of the day, update
// check), each reached through one hook. The defaults (AppWindowHooks.cpp)
// open the navigator and editor windows and answer quietly for the others
// until ToolWindows installs them at start-up; tests install recording versions.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class Morvantis;
class MVShowConfig;
class QWidget;

namespace AppWindows {

enum class Monitor { NetworkInfo, Opalink, SACN };

// The one navigator window, opened on first use.
using NavigatorOpener = std::function<QWidget *()>;
// The show editor window for the loaded configuration, not yet shown. The
// window carries the properties "showPath" and "isActive" that the device
// layer reads, and "workingFolder" and "bundlePath" for its close routine.
using EditorWindowFactory
    = std::function<QObject *(const std::shared_ptr<Morvantis> &device, const QString &showPath, MVShowConfig *config)>;
using WindowShower = std::function<void(QObject *window)>;
// The splash window; aboutMode makes it the About box (no hand-over).
using SplashOpener = std::function<void(bool aboutMode)>;
// Opens the crash-report window of one exception that nothing else caught.
using CrashReporter = std::function<void(const std::exception &error)>;
// Shows the wait window modally until it closes; connected(window) is called
// once when the device's online state is no longer 2.
using ConnectionWaiter = std::function<void(const std::shared_ptr<Morvantis> &device, const QString &path,
                                            std::function<void(QObject *window)> connected)>;
// Stops and closes the wait window.
using ConnectionWaitCloser = std::function<void(QObject *window)>;
// The password prompt, modal; on OK it stores the credentials and calls
// App::InvokeEditorWindow again.
using PasswordPrompt = std::function<void(const std::shared_ptr<Morvantis> &device, const QString &path)>;
using FirmwareUpdater = std::function<void(const std::shared_ptr<Morvantis> &device)>;
using MonitorOpener = std::function<void(Monitor monitor)>;
using MOTDOpener = std::function<void(const QString &url, const QString &title)>;
using UpdateChecker = std::function<void(bool verbose)>;

void SetNavigatorOpener(NavigatorOpener opener);
void SetEditorWindowFactory(EditorWindowFactory factory);
void SetWindowShower(WindowShower shower);
void SetSplashOpener(SplashOpener opener);
void SetCrashReporter(CrashReporter reporter);
void SetConnectionWaiter(ConnectionWaiter waiter, ConnectionWaitCloser closer);
void SetPasswordPrompt(PasswordPrompt prompt);
void SetFirmwareUpdater(FirmwareUpdater updater);
void SetMonitorOpener(MonitorOpener opener);
void SetMOTDOpener(MOTDOpener opener);
void SetUpdateChecker(UpdateChecker checker);
// Back to the stand-ins.
void ResetAll();

QWidget *Navigator();
QObject *CreateEditorWindow(const std::shared_ptr<Morvantis> &device, const QString &showPath,
                            MVShowConfig *config);
void ShowWindow(QObject *window);
void OpenSplash(bool aboutMode);
void ReportCrash(const std::exception &error);
void WaitForConnection(const std::shared_ptr<Morvantis> &device, const QString &path,
                       std::function<void(QObject *window)> connected);
void CloseConnectionWait(QObject *window);
void AskPassword(const std::shared_ptr<Morvantis> &device, const QString &path);
void UpdateFirmware(const std::shared_ptr<Morvantis> &device);
void OpenMonitor(Monitor monitor);
void OpenMOTD(const QString &url, const QString &title);
void CheckForUpdates(bool verbose);

} // namespace AppWindows
