// An open navigator over a device manager of the test's own, with devices put
// in by hand in the online state each case needs (or found on a network of
// the test's own).
#pragma once

#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "common/files/PreferencesModule.h"
#include "controls/actions/ActionRegistry.h"
#include "device/DeviceServices.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/NavigatorHooks.h"
#include "navigator/window/NavigatorWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class NavigatorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        PreferencesModule::Initialize(QStringLiteral("ov-navigator-window-test"));
        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual, dir.path());
    }
    void TearDown() override
    {
        window.reset();
        manager.reset();
        NavigatorHooks::ResetAll();
        DeviceServices::ResetAll();
    }

    template <typename T>
    T *Add(const QString &name, qint64 state, qint64 model = 200)
    {
        auto device = std::make_shared<T>();
        const int n = int(manager->devices.size()) + 1;
        device->deviceName->setValue(name);
        device->ipAddress->setValue(QStringLiteral("10.0.0.%1").arg(n));
        device->macAddress = QStringLiteral("00:1A:00:00:00:%1").arg(n, 2, 10, QLatin1Char('0'));
        device->serial = QString::number(1000 + n);
        device->model = model;
        device->onlineState = state;
        device->lastSeen = QDateTime::currentDateTime();
        manager->AddDevice(device);
        return device.get();
    }
    void Open()
    {
        window = std::make_unique<NavigatorWindow>(manager.get(), dir.path());
        window->Open();
    }
    MVDeviceListBox *List() const { return window->DeviceList(); }
    int RowOf(Device *device) const { return List()->RowForDevice(device); }
    void Select(Device *device) { List()->setSelectedRow(RowOf(device)); }
    // A show row under the controller's row, as the listing inserts them.
    int AddShowRow(Device *controller, bool active = false)
    {
        const int row = RowOf(controller) + 1;
        List()->InsertRow(row, QStringList());
        List()->rowData(row)->isShow = true;
        List()->rowData(row)->isActive = active;
        return row;
    }
    // The enabled commands, as the Device and File menus show them.
    QStringList MenuState()
    {
        window->MenuBarSelected();
        QStringList on;
        for (const char *name : { "DeviceIdentify", "DeviceSetPassword", "DeviceSendCommand",
                                  "DeviceUpdateFirmware", "DeviceReboot", "FileOpenWeb" })
            if (ActionRegistry::Action(QLatin1String(name))->isEnabled())
                on.append(QString::fromLatin1(name).remove(QRegularExpression("^(Device|File)")));
        // The caption follows the rule; the item is live once the show commands are answered.
        QAction *newItem = ActionRegistry::Action(QStringLiteral("FileNew"));
        const bool live
            = newItem->isEnabled() || (newItem->text() == "New Show…" && !window->HandlesCommand("FileNew"));
        on.append(newItem->text() + (live ? "" : " (off)"));
        return on;
    }
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    QTemporaryDir dir;
    RecordingHooks hooks;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<NavigatorWindow> window;
};
