#include "navigator/inspectors/InspectorPane.h"

InspectorHost::~InspectorHost() = default;

void InspectorHost::SetLastModuleIndex(qint64) { }

InspectorPane::InspectorPane(QWidget *parent)
    : QWidget(parent)
{ }

InspectorPane::~InspectorPane() = default;

void InspectorPane::InitializeInspectorForModule(Device *device, qint64)
{
    InitializeInspector(device);
}

void InspectorPane::PassEditState(qint64 state)
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorButtons(state);
}
