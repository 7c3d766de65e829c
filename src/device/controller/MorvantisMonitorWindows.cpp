#include "device/controller/MorvantisMonitorWindows.h"

#include "common/DebugExtensions.h"
#include "common/values/Variant.h"
#include "device/controller/MonitorWindow.h"
#include "device/controller/Morvantis.h"

using DeviceServices::MonitorKind;

namespace {

struct KindRow
{
    QString title; // the text before the device name
    bool withDevice; // made with the device rather than plainly
    bool livePanel; // the operation gives the panel the device and activates it
};

KindRow RowOf(MonitorKind kind)
{
    switch (kind) {
    case MonitorKind::CPUInfo:
        return { QStringLiteral("CPU Info ("), false, true };
    case MonitorKind::FrontPanel:
        return { QStringLiteral("Front Panel ("), true, true };
    case MonitorKind::Playbacks:
        return { QStringLiteral("Playbacks ("), true, false };
    case MonitorKind::Stage:
        return { QStringLiteral("Stage ("), true, false };
    case MonitorKind::SystemClock:
        return { QStringLiteral("System Clock ("), false, true };
    case MonitorKind::SystemLog:
        return { QStringLiteral("System Log ("), false, true };
    case MonitorKind::Timecode:
        return { QStringLiteral("Timecode ("), false, true };
    case MonitorKind::Variables:
        return { QStringLiteral("Variables ("), false, true };
    case MonitorKind::Zones:
        return { QStringLiteral("Zones ("), true, false };
    }
    return { QString(), false, false };
}

} // namespace

MorvantisMonitorWindows::MorvantisMonitorWindows(Morvantis &controller)
    : QObject(&controller)
    , mController(controller)
{ }

QPointer<QObject> &MorvantisMonitorWindows::window(MonitorKind kind)
{
    return mWindows.at(size_t(kind));
}

void MorvantisMonitorWindows::Show(MonitorKind kind)
{
    QPointer<QObject> &field = window(kind);
    if (field) {
        // Its title is not renewed.
        if (auto *open = dynamic_cast<MonitorWindow *>(field.data()))
            open->BringToFront();
        return;
    }
    const KindRow row = RowOf(kind);
    QObject *object = DeviceServices::CreateMonitorWindow(kind, row.withDevice ? &mController : nullptr);
    if (!object)
        return;
    auto *window = dynamic_cast<MonitorWindow *>(object);
    if (!window) {
        DebugExtensions::Log(QStringLiteral("ShowMonitorWindow: the window made is no MonitorWindow"));
        object->deleteLater();
        return;
    }
    field = object;
    window->SetTitle(row.title + Variant::ToString(mController.deviceName->value()) + QLatin1Char(')'));
    if (row.livePanel)
        window->SetPanelDevice(&mController);
    window->ShowWindow();
    if (row.livePanel)
        window->ActivatePanel(true);
    // The window may outlive the device object.
    const QPointer<MorvantisMonitorWindows> owner(this);
    window->AddClosingHandler([owner, kind](QObject *) {
        if (owner)
            owner->Closed(kind);
    });
}

void MorvantisMonitorWindows::Closed(MonitorKind kind)
{
    window(kind) = nullptr;
}

void MorvantisMonitorWindows::CloseAll()
{
    for (QPointer<QObject> &field : mWindows) {
        const QPointer<QObject> window = field;
        if (auto *monitor = dynamic_cast<MonitorWindow *>(window.data()))
            monitor->CloseWindow();
        field = nullptr;
    }
}
