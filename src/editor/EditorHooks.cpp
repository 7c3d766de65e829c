#include "editor/EditorHooks.h"

#include "common/DebugExtensions.h"
#include "common/HookTable.h"

namespace {

// Keeps the bare line in the list and logs it with a prefix, so Recorded() can be compared with
// the plain request text.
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
        // False tells the caller of ActivateShow that the show was not asked for.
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

using Table = HookTable<Hooks, Defaults>;

} // namespace

namespace EditorHooks {

// The setters take the function by value and move it into the slot chosen by the member pointer,
// so the caller's own copy is not needed afterwards.
void SetIdentifier(Identifier identifier)
{
    Table::Install(&Hooks::identify, std::move(identifier));
}

void SetShowActivator(ShowActivator activator)
{
    Table::Install(&Hooks::activate, std::move(activator));
}

// The reboot, command and password dialogs share one type, so the compiler does not notice if two
// of their slots are mixed up.
void SetRebootDialog(DeviceDialog dialog)
{
    Table::Install(&Hooks::reboot, std::move(dialog));
}

void SetSendCommandDialog(DeviceDialog dialog)
{
    Table::Install(&Hooks::sendCommand, std::move(dialog));
}

void SetPasswordDialog(DeviceDialog dialog)
{
    Table::Install(&Hooks::password, std::move(dialog));
}

void SetClosedNotifier(ClosedNotifier notifier)
{
    Table::Install(&Hooks::closed, std::move(notifier));
}

void SetConsoleContainerMaker(ConsoleContainerMaker maker)
{
    Table::Install(&Hooks::console, std::move(maker));
}

void SetConsoleFocuser(ConsoleFocuser focuser)
{
    Table::Install(&Hooks::focusConsole, std::move(focuser));
}

void SetConsoleFocusReader(ConsoleFocusReader reader)
{
    Table::Install(&Hooks::focusedConsole, std::move(reader));
}

void SetFixtureLoader(FixtureLoader loader)
{
    Table::Install(&Hooks::fixtures, std::move(loader));
}

void SetFileUploader(FileUploader uploader)
{
    Table::Install(&Hooks::upload, std::move(uploader));
}

void ResetAll()
{
    Table::Reset();
    Recorded().clear();
}

void Identify(QWidget *window, Morvantis *device)
{
    Table::Current().identify(window, device);
}

// The answer comes straight from the installed function; nothing is checked or recorded on the
// way.
bool ActivateShow(Morvantis *device, const QString &showName)
{
    return Table::Current().activate(device, showName);
}

void Reboot(QWidget *window, Morvantis *device)
{
    Table::Current().reboot(window, device);
}

void SendCommand(QWidget *window, Morvantis *device)
{
    Table::Current().sendCommand(window, device);
}

void SetPassword(QWidget *window, Morvantis *device)
{
    Table::Current().password(window, device);
}

void EditorWindowClosed(Morvantis *device)
{
    Table::Current().closed(device);
}

QWidget *MakeConsoleContainer(QWidget *window, Morvantis *device)
{
    return Table::Current().console(window, device);
}

void FocusConsole(QWidget *container, int kind)
{
    Table::Current().focusConsole(container, kind);
}

int FocusedConsole(QWidget *container)
{
    return Table::Current().focusedConsole(container);
}

// May be null until a loader is installed, so callers have to test the thread before using it.
QThread *FixtureLoaderThread()
{
    return Table::Current().fixtures();
}

// The callbacks default to an empty set in the header, so an installed uploader has to test each
// one before calling it.
void UploadFiles(QWidget *window, Morvantis *device, const QString &destinationPath, const QStringList &items,
                 const UploadCallbacks &callbacks)
{
    Table::Current().upload(window, device, destinationPath, items, callbacks);
}

// The list is created at the first call and lives until the program ends. It is handed out by
// reference, which is how Record appends to it and ResetAll clears it.
QStringList &Recorded()
{
    static QStringList lines;
    return lines;
}

} // namespace EditorHooks
