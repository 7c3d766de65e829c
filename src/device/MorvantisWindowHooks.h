// What a show controller asks of the windows above it: the application's
// opening of a show editor window, closing one, making its live monitor
// windows, and whether the Option (Alt) key is held. The application installs
// the real answers at start-up; until then the defaults are quiet (no window
// opens or closes, the key is up).
#pragma once

#include <QString>
#include <functional>

class Morvantis;
class QObject;

namespace MorvantisWindowHooks {

enum class MonitorKind {
    CPUInfo,
    FrontPanel,
    Playbacks,
    Stage,
    SystemClock,
    SystemLog,
    Timecode,
    Variables,
    Zones,
};

// App.InvokeEditorWindow: opens the show editor window for the device and the
// show at the path, after the application's own checks.
using EditorWindowInvoker = std::function<void(Morvantis *device, const QString &showPath)>;
// EditorWindow.CloseWindow of an editor window open on a device.
using EditorWindowCloser = std::function<void(QObject *window)>;
// Makes the live monitor window of the kind, not yet visible: device is the
// device for the windows made with it (front panel, stage, playbacks, zones),
// none for the plain ones. The window implements MonitorWindow; none: no window.
using MonitorWindowFactory = std::function<QObject *(MonitorKind kind, Morvantis *device)>;
// Whether the Option (Alt) key is held at this moment.
using OptionKeyQuery = std::function<bool()>;

void SetEditorWindowInvoker(EditorWindowInvoker invoker);
void SetEditorWindowCloser(EditorWindowCloser closer);
void SetMonitorWindowFactory(MonitorWindowFactory factory);
void SetOptionKeyQuery(OptionKeyQuery query);
// Puts every answer back to its quiet default.
void ResetAll();

void InvokeEditorWindow(Morvantis *device, const QString &showPath);
void CloseEditorWindow(QObject *window);
QObject *CreateMonitorWindow(MonitorKind kind, Morvantis *device);
bool OptionKeyDown();

} // namespace MorvantisWindowHooks
