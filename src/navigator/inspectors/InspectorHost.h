// What an inspector pane may ask of the window that hosts it. NavigatorWindow
// implements it; panes hold it through InspectorPane::inspectorHost(), so they
// never include the window's room.
#pragma once

#include <QtGlobal>

class Device;

class InspectorHost
{
public:
    virtual ~InspectorHost();

    // ---- Rebuilds of the inspector
    // Rebuilds for the selected row of the device list (asks about unsaved edits first).
    virtual void ShowInspectorForSelectedItem() = 0;
    // Selects the tab, then rebuilds once.
    virtual void ShowInspectorTab(int tab) = 0;
    // Opens the node's "Modules" tab on this module.
    virtual void ShowInspectorForNodePort(qint64 moduleIndex) = 0;
    // The module a node's "Modules" tab opens on next, as the ports pane last
    // selected it; nothing is rebuilt.
    virtual void SetLastModuleIndex(qint64 moduleIndex);
    // Apply follows state 1, Cancel any state but 0.
    virtual void ShowInspectorButtons(qint64 state) = 0;
    // A pane whose height changed while embedded.
    virtual void SetInspectorContentHeight(qint64 height) = 0;

    // ---- Navigator commands on a device (none: the first selected row's)
    virtual void HandleIdentify(Device *device) = 0;
    virtual void HandleSetPassword(Device *device) = 0;
    virtual void HandleUpdateFirmware(Device *device) = 0;
};
