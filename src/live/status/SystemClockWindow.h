// The clock monitor window of a show controller: one ClockViewPanel; it cannot be resized.
#pragma once

#include "live/status/LiveMonitorWindow.h"

class ClockViewPanel;

class SystemClockWindow : public LiveMonitorWindow
{
    Q_OBJECT

public:
    explicit SystemClockWindow(QWidget *parent = nullptr);

    ClockViewPanel *ClockPanel() const;
};
