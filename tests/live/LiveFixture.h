// A show controller at the device double, its WebSocket connected, and a view
// hosted in a window of its own as the monitor windows host it.
#pragma once

#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/MVEditorPanel.h"
#include "live/LiveHooks.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ControllerAtTheDouble : public ::testing::Test
{
protected:
    // A third-generation controller whose firmware pushes its log.
    virtual qint64 model() const { return 0x2010; }
    virtual quint32 firmware() const { return 0x52400001; }
    virtual QJsonObject knobs() const { return {}; }

    void SetUp() override
    {
        LiveHooks::ResetAll();
        DeviceDoubleOptions options;
        options.knobs = knobs();
        // Made first: a TearDown closes its windows even when the double did not start.
        device = std::make_shared<Morvantis>();
        ASSERT_TRUE(device_double.start(options));
        device->model = model();
        device->firmware->setValue(QVariant::fromValue(firmware()));
        device->externalAddress->setValue(device_double.address());
        device->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
        device->deviceName->setValue(QStringLiteral("Stage"));
        device->WebSocketEstablish();
        // Bounds for a loaded machine: the double answers as soon as it runs.
        ASSERT_TRUE(TestSupport::waitFor([&] { return device->isWebSocketConnected(); }));
        // The greeting's status is cached before any view registers.
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return !device_double.recordOf(QStringLiteral("ws-sent")).isEmpty(); }));
    }
    void TearDown() override
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LiveHooks::ResetAll();
    }

    // Embeds, shows and activates the view in a window of its own.
    template<class View> View *Host(View *view, QSize size = QSize())
    {
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        view->setMorvantis(device.get());
        window->resize(size.isValid() ? size : view->size());
        window->show();
        view->initialized = true;
        view->NotifyEmbedded();
        view->setVisible(true);
        view->NotifyPanelDidBecomeActive();
        return view;
    }

    // Waits for the double to have received one more command (the device's
    // sockets are few: commands sent together may find none free).
    bool commandArrives(int before) const
    {
        return TestSupport::waitFor([&] { return commands().size() > before; });
    }
    // Every request the device began answered: what commands() lacks then was not sent.
    bool answered() const { return MVHTTPSocketTestAccess::waitUntilAnswered(*device); }
    // A command sent over the WebSocket after the program's own messages, once
    // the double has recorded it: one connection, in order, so every message
    // the program sent before it is recorded by then.
    bool webSocketMarker()
    {
        const QString text = QStringLiteral("MARK %1").arg(++mMarkers);
        device->WebSocketSendDravish(text, -1, false);
        return TestSupport::waitFor([&] {
            for (const QJsonObject &entry : device_double.recordOf(QStringLiteral("ws")))
                if (entry.value(QStringLiteral("id")).toString() == QLatin1String("EXMV")
                    && entry.value(QStringLiteral("text")).toString() == text)
                    return true;
            return false;
        });
    }
    bool send(const QString &name, const QJsonObject &fields = {}) { return device_double.send(name, fields); }
    bool sendAll(const QJsonArray &messages) { return device_double.send(messages); }

    // The Dravish commands the double received, in order.
    QStringList commands() const
    {
        QStringList sent;
        for (const QJsonObject &entry : device_double.recordOf(QStringLiteral("http")))
            if (entry.value(QStringLiteral("path")).toString() == QLatin1String("/exe.cgi"))
                sent << entry.value(QStringLiteral("command")).toString();
        return sent;
    }
    // How often the double was asked for get.cgi's req.
    int gets(const QString &req) const
    {
        int count = 0;
        for (const QJsonObject &entry : device_double.recordOf(QStringLiteral("http")))
            if (entry.value(QStringLiteral("req")).toString() == req)
                ++count;
        return count;
    }
    bool setReply(const QString &name, const QJsonValue &value)
    {
        return device_double.setKnobs({ { QStringLiteral("replies"), QJsonObject { { name, value } } } });
    }

    DeviceDouble device_double;
    std::shared_ptr<Morvantis> device;
    QPointer<QWidget> window;
    RecordingHooks hooks;
    int mMarkers = 0;
};
