// The system log monitor window of a show controller: one LogViewPanel; it resizes with its view.
#pragma once

#include "live/status/LiveMonitorWindow.h"

class LogViewPanel;

class SystemLogWindow : public LiveMonitorWindow
{
    Q_OBJECT

public:
    explicit SystemLogWindow(QWidget *parent = nullptr);

    LogViewPanel *LogPanel() const;
};
