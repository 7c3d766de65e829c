// What the show editor window asks of rooms of its own rank or above (the
// navigator's identify window, show activation and the device dialogs, the
// navigator's notice of a closed window, the console container and the
// fixture loader of the application). The application installs the real
// answers at start-up; until then the stand-ins write what was asked to the
// debug log and to Recorded(), open nothing and answer no.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Morvantis;
class QThread;
class QWidget;

namespace EditorHooks {

// Flashes the device's identify lights with a window of its own over window.
using Identifier = std::function<void(QWidget *window, Morvantis *device)>;
// Makes the named show the device's running show; true when it was asked.
using ShowActivator = std::function<bool(Morvantis *device, const QString &showName)>;
// A device dialog over window: reboot, send a command, set the password.
using DeviceDialog = std::function<void(QWidget *window, Morvantis *device)>;
// The navigator is told that an editor window of the device has closed.
using ClosedNotifier = std::function<void(Morvantis *device)>;
// The console's container for the window; none keeps the window's own view.
using ConsoleContainerMaker = std::function<QWidget *(QWidget *window, Morvantis *device)>;
// Brings up a console kind in the container and focuses its input: 1 the
// Dravish console, 2 the JavaScript console, -1 the kind shown last.
using ConsoleFocuser = std::function<void(QWidget *container, int kind)>;
// The console kind whose input holds the focus of its window (1 or 2), else 0.
using ConsoleFocusReader = std::function<int(QWidget *container)>;
// The application's fixture library loader (started by the fixture patch).
using FixtureLoader = std::function<QThread *()>;
// What the file browser hears of an upload it started: a device folder whose
// row should collapse, and the destination once the upload has finished.
struct UploadCallbacks
{
    std::function<void(const QString &path)> collapseRow;
    std::function<void(const QString &path)> finished;
};
// Uploads local files and folders into a folder of the device (or the
// offline show), with a progress window of its own over window.
using FileUploader = std::function<void(QWidget *window, Morvantis *device, const QString &destinationPath,
                                        const QStringList &items, const UploadCallbacks &callbacks)>;

void SetIdentifier(Identifier identifier);
void SetShowActivator(ShowActivator activator);
void SetRebootDialog(DeviceDialog dialog);
void SetSendCommandDialog(DeviceDialog dialog);
void SetPasswordDialog(DeviceDialog dialog);
void SetClosedNotifier(ClosedNotifier notifier);
void SetConsoleContainerMaker(ConsoleContainerMaker maker);
void SetConsoleFocuser(ConsoleFocuser focuser);
void SetConsoleFocusReader(ConsoleFocusReader reader);
void SetFixtureLoader(FixtureLoader loader);
void SetFileUploader(FileUploader uploader);
// Back to the stand-ins (and an empty record).
void ResetAll();

void Identify(QWidget *window, Morvantis *device);
bool ActivateShow(Morvantis *device, const QString &showName);
void Reboot(QWidget *window, Morvantis *device);
void SendCommand(QWidget *window, Morvantis *device);
void SetPassword(QWidget *window, Morvantis *device);
void EditorWindowClosed(Morvantis *device);
QWidget *MakeConsoleContainer(QWidget *window, Morvantis *device);
void FocusConsole(QWidget *container, int kind);
int FocusedConsole(QWidget *container);
QThread *FixtureLoaderThread();
void UploadFiles(QWidget *window, Morvantis *device, const QString &destinationPath, const QStringList &items,
                 const UploadCallbacks &callbacks = {});

// What the stand-ins were asked, one line each ("Identify", "Closed",
// "Focus console -1", ...).
QStringList &Recorded();

} // namespace EditorHooks
