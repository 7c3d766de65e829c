// The processor information monitor window of a show controller: one CPUInfoViewPanel; it can be made smaller but never larger than its first size.
#pragma once

#include "live/status/LiveMonitorWindow.h"

class CPUInfoViewPanel;

class CPUInfoWindow : public LiveMonitorWindow
{
    Q_OBJECT

public:
    explicit CPUInfoWindow(QWidget *parent = nullptr);

    CPUInfoViewPanel *CPUInfoPanel() const;
};
