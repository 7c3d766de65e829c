// The touchscreen panes as the navigator hosts them: the real host logic over
// a scroll container, the panes registered as the navigator registers them,
// and a host that records the commands the panes hand it.
#pragma once

#include "RecordingHooks.h"
#include "RecordingInspectorHost.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/containers/ScrollContainer.h"
#include "device/Touchscreen.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/window/NavigatorPanes.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using RecordingPaneHost = RecordingInspectorHost;

class TouchscreenPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        RegisterNavigatorPanes(table);
        core.setPaneTable(&table);
        core.setSelectionSource([this]() -> Device * { return selected; });
        host.core = &core;
        window.resize(553, 700);
        scroll->setGeometry(0, 0, 553, 700);
    }

    // A touchscreen as its discovery reply describes it.
    static void Describe(Touchscreen &screen, const QString &reply)
    {
        screen.UpdateFromPingString(reply.split(QLatin1Char('|')), QStringLiteral("00:1A:2B:3C:4D:5E"), 0,
                                    QString());
    }

    // Selects the device and shows the tab, as the navigator does.
    template<typename Pane> Pane *Show(Device *device, int tab)
    {
        selected = device;
        core.ShowInspectorForSelectedItem();
        if (tab != core.tabs().selectedIndex())
            core.ShowInspectorTab(tab);
        return qobject_cast<Pane *>(core.currentPane());
    }

    // Light and dark pictures of the window as it stands, named after the case.
    void Screenshot(const QString &name)
    {
        window.show();
        QCoreApplication::processEvents();
        TestSupport::saveInEachAppearance(window, name);
    }

    RecordingHooks hooks;
    InspectorPaneTable table;
    QWidget window;
    ScrollContainer *scroll = new ScrollContainer(&window);
    RecordingPaneHost host;
    InspectorHostCore core { &host, scroll, &window };
    Device *selected = nullptr;
};
