// The front panel monitor window of a show controller: one StatusViewPanel; it cannot be resized; its height is fitted once, on opening, to the view arranged for the device's model.
#pragma once

#include "live/status/LiveMonitorWindow.h"

class Morvantis;
class StatusViewPanel;

class FrontPanelWindow : public LiveMonitorWindow
{
    Q_OBJECT

public:
    explicit FrontPanelWindow(Morvantis *device, QWidget *parent = nullptr);

    StatusViewPanel *StatusPanel() const;

protected:
    // The height fits the view's indicator rows for the device's model.
    void Opening() override;
};
