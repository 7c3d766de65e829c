// The variables monitor window of a show controller: one VariableViewPanel; it resizes with its view.
#pragma once

#include "live/status/LiveMonitorWindow.h"

class VariableViewPanel;

class VariablesWindow : public LiveMonitorWindow
{
    Q_OBJECT

public:
    explicit VariablesWindow(QWidget *parent = nullptr);

    VariableViewPanel *VariablesPanel() const;
};
