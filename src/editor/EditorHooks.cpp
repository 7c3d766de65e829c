#include "editor/EditorHooks.h"

#include "common/DebugExtensions.h"

namespace {

void Record(const QString &line)
{
    EditorHooks::Recorded() << line;
    DebugExtensions::Log(QStringLiteral("Editor window asked: ") + line);
}

struct Hooks
{
    EditorHooks::Identifier identify;
    EditorHooks::ShowActivator activate;
    EditorHooks::DeviceDialog reboot;
    EditorHooks::DeviceDialog sendCommand;
    EditorHooks::DeviceDialog password;
    EditorHooks::ClosedNotifier closed;
    EditorHooks::ConsoleContainerMaker console;
    EditorHooks::ConsoleFocuser focusConsole;
    EditorHooks::ConsoleFocusReader focusedConsole;
    EditorHooks::FixtureLoader fixtures;
    EditorHooks::FileUploader upload;
};

Hooks Defaults()
{
    Hooks hooks;
    hooks.identify = [](QWidget *, Morvantis *) { Record(QStringLiteral("Identify")); };
    hooks.activate = [](Morvantis *, const QString &name) {
        Record(QStringLiteral("Activate ") + name);
        return false;
    };
    hooks.reboot = [](QWidget *, Morvantis *) { Record(QStringLiteral("Reboot")); };
    hooks.sendCommand = [](QWidget *, Morvantis *) { Record(QStringLiteral("Send command")); };
    hooks.password = [](QWidget *, Morvantis *) { Record(QStringLiteral("Set password")); };
    hooks.closed = [](Morvantis *) { Record(QStringLiteral("Closed")); };
    hooks.console = [](QWidget *, Morvantis *) -> QWidget * { return nullptr; };
    hooks.focusConsole = [](QWidget *, int kind) { Record(QStringLiteral("Focus console %1").arg(kind)); };
    hooks.focusedConsole = [](QWidget *) { return 0; };
    hooks.fixtures = []() -> QThread * { return nullptr; };
    hooks.upload = [](QWidget *, Morvantis *, const QString &destination, const QStringList &items,
                      const EditorHooks::UploadCallbacks &) {
        Record(QStringLiteral("Upload ") + destination + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
    };
    return hooks;
}

Hooks &TheHooks()
{
    static Hooks hooks = Defaults();
    return hooks;
}

template <typename F> void Set(F &slot, F value, F fallback)
{
    slot = value ? std::move(value) : std::move(fallback);
}

} // namespace

namespace EditorHooks {

void SetIdentifier(Identifier identifier)
{
    Set(TheHooks().identify, std::move(identifier), Defaults().identify);
}

void SetShowActivator(ShowActivator activator)
{
    Set(TheHooks().activate, std::move(activator), Defaults().activate);
}

void SetRebootDialog(DeviceDialog dialog)
{
    Set(TheHooks().reboot, std::move(dialog), Defaults().reboot);
}

void SetSendCommandDialog(DeviceDialog dialog)
{
    Set(TheHooks().sendCommand, std::move(dialog), Defaults().sendCommand);
}

void SetPasswordDialog(DeviceDialog dialog)
{
    Set(TheHooks().password, std::move(dialog), Defaults().password);
}

void SetClosedNotifier(ClosedNotifier notifier)
{
    Set(TheHooks().closed, std::move(notifier), Defaults().closed);
}

void SetConsoleContainerMaker(ConsoleContainerMaker maker)
{
    Set(TheHooks().console, std::move(maker), Defaults().console);
}

void SetConsoleFocuser(ConsoleFocuser focuser)
{
    Set(TheHooks().focusConsole, std::move(focuser), Defaults().focusConsole);
}

void SetConsoleFocusReader(ConsoleFocusReader reader)
{
    Set(TheHooks().focusedConsole, std::move(reader), Defaults().focusedConsole);
}

void SetFixtureLoader(FixtureLoader loader)
{
    Set(TheHooks().fixtures, std::move(loader), Defaults().fixtures);
}

void SetFileUploader(FileUploader uploader)
{
    Set(TheHooks().upload, std::move(uploader), Defaults().upload);
}

void ResetAll()
{
    TheHooks() = Defaults();
    Recorded().clear();
}

void Identify(QWidget *window, Morvantis *device)
{
    TheHooks().identify(window, device);
}

bool ActivateShow(Morvantis *device, const QString &showName)
{
    return TheHooks().activate(device, showName);
}

void Reboot(QWidget *window, Morvantis *device)
{
    TheHooks().reboot(window, device);
}

void SendCommand(QWidget *window, Morvantis *device)
{
    TheHooks().sendCommand(window, device);
}

void SetPassword(QWidget *window, Morvantis *device)
{
    TheHooks().password(window, device);
}

void EditorWindowClosed(Morvantis *device)
{
    TheHooks().closed(device);
}

QWidget *MakeConsoleContainer(QWidget *window, Morvantis *device)
{
    return TheHooks().console(window, device);
}

void FocusConsole(QWidget *container, int kind)
{
    TheHooks().focusConsole(container, kind);
}

int FocusedConsole(QWidget *container)
{
    return TheHooks().focusedConsole(container);
}

QThread *FixtureLoaderThread()
{
    return TheHooks().fixtures();
}

void UploadFiles(QWidget *window, Morvantis *device, const QString &destinationPath, const QStringList &items,
                 const UploadCallbacks &callbacks)
{
    TheHooks().upload(window, device, destinationPath, items, callbacks);
}

QStringList &Recorded()
{
    static QStringList lines;
    return lines;
}

} // namespace EditorHooks
