// What a show controller needs of one of its live monitor windows (front panel,
// clock, timecode, variables, CPU info, system log, stage, playbacks, zones):
// the window classes of the window layer implement it beside QObject, and the
// device finds it with dynamic_cast on the window it holds, so that the device
// layer needs no widget.
#pragma once

#include <QString>
#include <functional>

class Morvantis;
class QObject;

class MonitorWindow
{
public:
    virtual ~MonitorWindow() = default;

    virtual void SetTitle(const QString &title) = 0;
    // MVEditorPanel.morvantis of the window's live panel.
    virtual void SetPanelDevice(Morvantis *device) = 0;
    // Makes the window visible, then its live panel.
    virtual void ShowWindow() = 0;
    // ActivatePanel of the live panel: true starts its live updates.
    virtual void ActivatePanel(bool active) = 0;
    // Shows an open window again, without a parent window, in front.
    virtual void BringToFront() = 0;
    // Closes as the user would: the window's own closing code, then the handlers.
    virtual void CloseWindow() = 0;
    // The closing event: each handler runs once, after the window's own closing
    // code, with the closing window.
    virtual void AddClosingHandler(std::function<void(QObject *window)> handler) = 0;
};
