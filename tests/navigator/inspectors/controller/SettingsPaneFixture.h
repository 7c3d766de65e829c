// The settings pane hosted as the inspector host hosts it, for the pane's
// network and time tests: each fixture gives the time zones its cases need.
#pragma once

#include "RecordingHooks.h"
#include "RecordingInspectorHost.h"
#include "TestFont.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/controller/TimeZoneList.h"

#include <QCoreApplication>
#include <QPalette>
#include <gtest/gtest.h>

class SettingsPaneFixture : public ::testing::Test
{
protected:
    explicit SettingsPaneFixture(const QString &zoneTable)
        : zones(zoneTable)
    { }

    void SetUp() override
    {
        TestFont::Install();
        pane.setInspectorHost(&host);
        pane.setTimeZoneList(&zones);
        pane.show();
    }

    // What the inspector host does when it shows the pane for a controller.
    void bind(Morvantis &device)
    {
        if (bound && bound != &device) {
            bound->RemoveValueListener(&pane);
            bound->setTouchedDelegate(nullptr);
            ValueController::UnlinkAllValues(bound, nullptr, 0);
        }
        bound = &device;
        device.AddValueListener(&pane);
        pane.InitializeInspector(&device);
        settle();
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int top(const QWidget *control) const { return control->mapTo(&pane, QPoint()).y(); }
    static QColor textColor(const QWidget *label) { return label->palette().color(QPalette::WindowText); }
    qint64 lastState() const { return host.lastState(); }

    RecordingHooks hooks;
    TimeZoneList zones;
    RecordingInspectorHost host;
    MorvantisSettingsInspector pane;
    Morvantis *bound = nullptr;
};
