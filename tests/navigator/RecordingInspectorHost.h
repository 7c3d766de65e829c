// The window as the inspector panes see it, recording every call: the panes'
// tests bind a pane to a device under this host instead of a whole navigator.
#pragma once

#include "device/Device.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class RecordingInspectorHost : public InspectorHost
{
public:
    void ShowInspectorForSelectedItem() override
    {
        calls << QStringLiteral("rebuild");
        if (onRebuild)
            onRebuild();
    }
    void ShowInspectorTab(int tab) override
    {
        calls << QStringLiteral("tab %1").arg(tab);
        if (onTab)
            onTab(tab);
    }
    void ShowInspectorForNodePort(qint64 moduleIndex) override
    {
        calls << QStringLiteral("port");
        ports.append(moduleIndex);
        lastModuleIndex = moduleIndex;
    }
    void SetLastModuleIndex(qint64 moduleIndex) override { lastModuleIndex = moduleIndex; }
    void ShowInspectorButtons(qint64 state) override
    {
        calls << QStringLiteral("buttons %1").arg(state);
        states.append(state);
        // The window passes the states on to its host core.
        if (core)
            core->ShowInspectorButtons(state);
    }
    void SetInspectorContentHeight(qint64 height) override { contentHeight = height; }
    void HandleIdentify(Device *device) override
    {
        calls << QStringLiteral("identify ") + SerialOf(device);
        identified.append(device);
    }
    void HandleSetPassword(Device *device) override
    {
        calls << QStringLiteral("password ") + SerialOf(device);
    }
    void HandleUpdateFirmware(Device *device) override
    {
        calls << QStringLiteral("firmware ") + SerialOf(device);
        updated.append(device);
    }

    qint64 lastState() const { return states.isEmpty() ? -1 : states.last(); }

    QStringList calls;
    QList<qint64> ports;
    QList<qint64> states;
    QList<Device *> identified;
    QList<Device *> updated;
    qint64 lastModuleIndex = -1;
    qint64 contentHeight = -1;
    QPointer<InspectorHostCore> core;
    std::function<void()> onRebuild;
    std::function<void(int)> onTab;

private:
    static QString SerialOf(Device *device) { return device ? device->serial : QStringLiteral("none"); }
};
