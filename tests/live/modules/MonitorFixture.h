// The I/O module monitor in an editor window's stand-in, live at the device
// double, with the blink clock stepped by hand.
#pragma once

#include "LiveFixture.h"
#include "LiveMessages.h"
#include "ModuleMessages.h"
#include "TestEditorHost.h"
#include "controls/drawing/BlinkClock.h"
#include "live/modules/IOModuleViewPanel.h"

#include <QJsonArray>

class MonitorAtTheDouble : public ControllerAtTheDouble
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ControllerAtTheDouble::SetUp());
        BlinkClock::instance().setManual(true);
        BlinkClock::instance().setPhase(0);
        host = std::make_unique<TestEditorHost>(device.get(), QStringLiteral("shows/Gala/"));
    }
    void TearDown() override
    {
        ControllerAtTheDouble::TearDown();
        host.reset();
        BlinkClock::instance().setManual(false);
    }

    IOModuleViewPanel *Open()
    {
        auto *panel = new IOModuleViewPanel;
        panel->setEditorWindow(host.get());
        monitor = Host(panel, QSize(760, 560));
        return monitor;
    }

    // A "STAT" of a third-generation board with that module map.
    static QByteArray StatusWithMap(const QList<quint8> &map, quint16 board = 0x2010)
    {
        QByteArray status = LiveMessages::Status(board, 0, 0);
        for (int i = 0; i < 8; ++i)
            status[32 + i] = char(map.value(i, 255));
        return status;
    }
    // An "FPIN" with these indicator bytes for the eight slots.
    static QByteArray PanelInfoWithLEDs(const QList<quint8> &leds)
    {
        QByteArray info(140, '\0');
        qToBigEndian<quint32>(WebSocketMessages::FPIN, info.data());
        qToBigEndian<quint32>(140, info.data() + 4);
        for (int k = 0; k < 8; ++k)
            info[12 + k] = char(leds.value(k));
        return info;
    }
    // The map and the picked slot, straight to the monitor.
    void Pick(qint64 index, quint8 module)
    {
        QList<quint8> map(8, 255);
        map[int(index)] = module;
        monitor->WebSocketMessage(WebSocketMessages::STAT, StatusWithMap(map));
        monitor->SelectModule(index);
    }
    // Hands the message over and waits for its frame to end: the next is shown at once.
    void Deliver(const QByteArray &message)
    {
        monitor->WebSocketMessage(0x04000000, message);
        ASSERT_TRUE(LiveMessages::GatesIdle(*monitor));
    }

    // The slot numbers of the last subscription list the double heard.
    QList<int> subscribedSlots() const
    {
        QList<int> slotNumbers;
        for (const QJsonObject &entry : device_double.recordOf(QStringLiteral("ws")))
            if (entry.value(QStringLiteral("id")).toString() == QLatin1String("SUBL")) {
                slotNumbers.clear();
                for (const QJsonValue &e : entry.value(QStringLiteral("entries")).toArray())
                    slotNumbers << e.toObject().value(QStringLiteral("number")).toInt();
            }
        return slotNumbers;
    }

    std::unique_ptr<TestEditorHost> host;
    IOModuleViewPanel *monitor = nullptr;
};
