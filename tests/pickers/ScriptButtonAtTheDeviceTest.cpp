// An Option-press on the script button tests its script on a real device
// double: the panel's host sends it through the controller, exe.cgi records it.
#include "DeviceDouble.h"
#include "PrivateNetwork.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "device/controller/Morvantis.h"
#include "pickers/MVScriptButton.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ScriptButtonAtTheDevice, OptionPressSendsTheScriptThroughTheHost)
{
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    Morvantis controller;
    controller.model = 200;
    controller.externalAddress->setValue(device.address());

    TestFont::Install();
    bool option = true;
    ModifierKeyDetector::instance().setQuery([&] { return option; });
    MVScriptButton button;
    button.resize(300, 20);
    button.setScript(QStringLiteral("GO 1"));
    // The panel's host: the script reaches the device only through the user's test.
    button.TestScript = [&](const QString &text) { return controller.SendDravish(text, nullptr, QVariant(), -1); };
    button.show();
    {
        QImage image(button.size(), QImage::Format_ARGB32);
        QPainter g(&image);
        button.Paint(g);
    }
    QTest::mousePress(&button, Qt::LeftButton, Qt::AltModifier, QPoint(5, 10));
    option = false;
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_EQ(button.editor(), nullptr) << "no editor opens";
    EXPECT_FALSE(button.highlighted());

    const QJsonObject sent = device.waitForRecord([](const QJsonObject &entry) {
        return entry.value(QStringLiteral("command")).toString() == QLatin1String("GO 1");
    });
    ASSERT_FALSE(sent.isEmpty()) << "exe.cgi never heard the script";
    EXPECT_EQ(sent.value(QStringLiteral("target")).toString(), QStringLiteral("/exe.cgi?usr=-1&cmd=GO+1"));
    ModifierKeyDetector::instance().setQuery(nullptr);
}

} // namespace
