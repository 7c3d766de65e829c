// The timecode monitor window of a show controller: one TimecodeViewPanel; it cannot be resized.
#pragma once

#include "live/status/LiveMonitorWindow.h"

class TimecodeViewPanel;

class TimecodeWindow : public LiveMonitorWindow
{
    Q_OBJECT

public:
    explicit TimecodeWindow(QWidget *parent = nullptr);

    TimecodeViewPanel *TimecodePanel() const;
};
