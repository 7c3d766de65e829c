// Editor windows, live monitor windows, reboot, product pictures and menu rules
// of a show controller.
#include "device/controller/Morvantis.h"

#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "transport/multicast/DravishDatagram.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/MorvantisMonitorWindows.h"
#include "device/controller/WebSocketSubscriberList.h"
#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"

#include <QFileInfo>

using DeviceServices::MonitorKind;

namespace {

const QString kCancel = QStringLiteral("Cancel");

// A stop dialog with cancel as its default button, so that a dialog nobody
// answers changes nothing; true when the action button was chosen.
bool Confirm(const QString &text, const QString &explanation, const QString &action)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    message.text = text;
    message.explanation = explanation;
    message.buttons = { kCancel, action };
    message.cancelButton = 0;
    return SystemHooks::ShowMessage(message) == 1;
}

} // namespace

// ---- Editor windows

void Morvantis::OpenEditorWindow()
{
    if (!localFile.isEmpty()) {
        const QFileInfo file(localFile);
        if (!file.exists()) {
            SystemHooks::Message message;
            message.text = QStringLiteral("This show can not be opened, because the original file has been "
                                          "renamed, moved, or deleted.");
            SystemHooks::ShowMessage(message);
            return;
        }
        setAuthFailCount(0);
        QString path = StringExtensions::PlatformPath(localFile);
        // A show folder is handed over with its trailing "/", a show archive as it is.
        if (file.isDir())
            path = StringExtensions::PathForceTrailingSlash(path);
        DeviceServices::InvokeEditorWindow(this, path);
        return;
    }

    // The Option key forces the way through every question.
    const bool option = DeviceServices::OptionKeyDown();
    if (DeviceExtensions::IsMorvantis1(model)) {
        // Its shows are edited in its built-in web pages only.
        if (!option
            && !Confirm(
                QStringLiteral("Do you want to open this Morvantis's web page?"),
                QStringLiteral("Ostrand Vavazi can not edit the show files from original \"Morvantis 1\" "
                               "devices.  To edit this device, use its built-in web pages."),
                QStringLiteral("Open Web")))
            return;
        const QString address = GetPreferredAddress();
        const QUrl url = WebPageUrl(address);
        if (url.isEmpty()) {
            DebugExtensions::Log(QStringLiteral("OpenEditorWindow: not a web address: ") + address);
            return;
        }
        SystemHooks::OpenUrl(url);
        return;
    }

    if (pingDisabled) {
        if (!option
            && !Confirm(QStringLiteral("Take this Morvantis online?"),
                        QStringLiteral("The remote Morvantis \"") + Variant::ToString(deviceName->value())
                            + QStringLiteral("\" is currently in offline mode. Do you want to take this "
                                             "Morvantis online in order to edit it?"),
                        QStringLiteral("Take Online")))
            return;
        pingDisabled = false;
    } else if (refreshTimeout == 0 && !option) {
        // A controller that does not answer only beeps.
        SystemHooks::Beep();
        return;
    }
    setAuthFailCount(0);
    DeviceServices::InvokeEditorWindow(this, activeShowPath());
}

void Morvantis::NotifyEditorWindowClosed(QObject *window)
{
    // The controller stops sending what only the closed window wanted.
    if (window && mLink->mWebSocketSubscribers->RemoveWindow(window))
        mLink->UpdateSubscriptions();
    for (qsizetype i = 0; i < editorWindows.size(); ++i) {
        if (editorWindows.at(i).data() == window) {
            editorWindows.removeAt(i);
            break;
        }
    }
    if (window && activeEditorWindow.data() == window)
        activeEditorWindow = nullptr;
}

// ---- Live monitor windows

void Morvantis::ShowCPUInfoWindow()
{
    mMonitors->Show(MonitorKind::CPUInfo);
}

void Morvantis::ShowFrontPanelWindow()
{
    mMonitors->Show(MonitorKind::FrontPanel);
}

void Morvantis::ShowPlaybacksWindow()
{
    mMonitors->Show(MonitorKind::Playbacks);
}

void Morvantis::ShowStageWindow()
{
    mMonitors->Show(MonitorKind::Stage);
}

void Morvantis::ShowSystemClockWindow()
{
    mMonitors->Show(MonitorKind::SystemClock);
}

void Morvantis::ShowSystemLogWindow()
{
    mMonitors->Show(MonitorKind::SystemLog);
}

void Morvantis::ShowTimecodeWindow()
{
    mMonitors->Show(MonitorKind::Timecode);
}

void Morvantis::ShowVariablesWindow()
{
    mMonitors->Show(MonitorKind::Variables);
}

void Morvantis::ShowZonesWindow()
{
    mMonitors->Show(MonitorKind::Zones);
}

void Morvantis::DelegateCloseCPUInfoWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::CPUInfo);
}

void Morvantis::DelegateCloseFrontPanelWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::FrontPanel);
}

void Morvantis::DelegateClosePlaybacksWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::Playbacks);
}

void Morvantis::DelegateCloseStageWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::Stage);
}

void Morvantis::DelegateCloseSystemClockWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::SystemClock);
}

void Morvantis::DelegateCloseSystemLogWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::SystemLog);
}

void Morvantis::DelegateCloseTimecodeWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::Timecode);
}

void Morvantis::DelegateCloseVariablesWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::Variables);
}

void Morvantis::DelegateCloseZonesWindow(QObject *)
{
    mMonitors->Closed(MonitorKind::Zones);
}

void Morvantis::CloseAllWindows()
{
    mMonitors->CloseAll();
    // A copy: each closing editor window removes itself from the list.
    const QList<QPointer<QObject>> editors = editorWindows;
    for (const QPointer<QObject> &window : editors)
        if (window)
            DeviceServices::CloseEditorWindow(window);
    // One that did not close leaves no reference all the same.
    const QList<QPointer<QObject>> remaining = editorWindows;
    for (const QPointer<QObject> &window : remaining)
        if (window)
            NotifyEditorWindowClosed(window);
    editorWindows.clear();
    activeEditorWindow = nullptr;
}

// ---- Reboot

void Morvantis::Reboot(bool, bool factoryReset)
{
    if (!Confirm(factoryReset ? QStringLiteral("Do you want to reset this Morvantis to Factory Defaults?")
                              : QStringLiteral("Do you want to reboot this Morvantis?"),
                 QStringLiteral("This operation cannot be undone."),
                 factoryReset ? QStringLiteral("Factory Reset") : QStringLiteral("Reboot")))
        return;
    // A command that cannot start is not reported.
    SendDravish(factoryReset ? QStringLiteral("FACTORY") : QStringLiteral("REBOOT"), nullptr, QVariant(), -1);
    if (!factoryReset)
        return;
    postFactoryLockoutTime = SystemHooks::Now().addSecs(5);
    emit DeviceUpdated(this);
    // Addressed by MAC address, it also reaches a controller whose IP address cannot be reached.
    const QString datagram
        = DravishDatagram::ComposeDravishDatagram(QStringLiteral("FACTORY"), { macAddress });
    if (!DravishDatagram::SendDravishUDPMulticast(datagram))
        DebugExtensions::Log(QStringLiteral("Reboot: the factory reset datagram was not sent"));
}

// ---- Product pictures

QString Morvantis::ProductPictureName(qint64 model)
{
    const qint64 group = model & 0xF0;
    if (DeviceExtensions::IsMorvantis3(model)) {
        switch (group) {
        case 0x40:
            return QStringLiteral("MV_3210");
        case 0x50:
            return QStringLiteral("MV_3220");
        case 0x70:
            return QStringLiteral("MV_3250");
        case 0xA0:
            return QStringLiteral("MV_3540");
        case 0xB0:
            return QStringLiteral("MV_3580");
        case 0x10:
            return QStringLiteral("MV_3700");
        default:
            return {};
        }
    }
    if (DeviceExtensions::IsMorvantis2(model)) {
        switch (group) {
        case 0xA0:
            return QStringLiteral("MV_200");
        case 0xB0:
            return QStringLiteral("MV_220");
        case 0xD0:
        case 0xE0:
            return QStringLiteral("MV_250");
        default:
            return {};
        }
    }
    if (DeviceExtensions::IsMorvantis1(model)) {
        switch (model) {
        case 1:
            return QStringLiteral("MV_100");
        case 2:
        case 6:
        case 9:
            return QStringLiteral("MV_110");
        case 7:
            return QStringLiteral("MV_116");
        case 3:
        case 4:
        case 8:
            return QStringLiteral("MV_140");
        default:
            return {};
        }
    }
    return {};
}

QString Morvantis::GetInspectorIcon()
{
    const QString name = ProductPictureName(model);
    return name.isEmpty() ? Device::GetInspectorIcon() : name + QStringLiteral("_48H");
}

QString Morvantis::GetListIcon()
{
    const QString name = ProductPictureName(model);
    return name.isEmpty() ? Device::GetListIcon() : name + QStringLiteral("_24H");
}

// ---- Menu rules: they read the stored online state, never recompute it

bool Morvantis::MenuEnabled(MenuAction action, qint64 model, qint64 state)
{
    const bool live = state == kStateOnline || state == kStateFirmwareTooOld;
    const bool liveOrFirst = live || state == kStateFirstGeneration;
    const bool laterGeneration = DeviceExtensions::IsMorvantis2or3(model);
    switch (action) {
    case MenuAction::Identify:
    case MenuAction::Reboot:
    case MenuAction::SendCommand:
        return liveOrFirst;
    case MenuAction::OpenWeb:
        return live;
    case MenuAction::SetPassword:
        return laterGeneration && state == kStateOnline;
    case MenuAction::TimeSettings:
    case MenuAction::UpdateFirmware:
        return laterGeneration && live;
    }
    return false;
}

bool Morvantis::MenuEnableIdentify()
{
    return MenuEnabled(MenuAction::Identify, model, onlineState);
}

bool Morvantis::MenuEnableOpenWeb()
{
    return MenuEnabled(MenuAction::OpenWeb, model, onlineState);
}

bool Morvantis::MenuEnableReboot()
{
    return MenuEnabled(MenuAction::Reboot, model, onlineState);
}

bool Morvantis::MenuEnableSendCommand()
{
    return MenuEnabled(MenuAction::SendCommand, model, onlineState);
}

bool Morvantis::MenuEnableSetPassword()
{
    return MenuEnabled(MenuAction::SetPassword, model, onlineState);
}

bool Morvantis::MenuEnableTimeSettings()
{
    return MenuEnabled(MenuAction::TimeSettings, model, onlineState);
}

bool Morvantis::MenuEnableUpdateFirmware()
{
    return MenuEnabled(MenuAction::UpdateFirmware, model, onlineState);
}
