// The wait for a controller's connection: the label, the event raised once
// when the state leaves 2 and then the close, and Cancel raising nothing;
// against the device double, a live connection refused and then let up.
#include "TransfersTestSupport.h"

#include "common/text/StringConversions.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/dialogs/WaitForConnectionWindow.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace TransfersTest;

namespace {

std::shared_ptr<QuietController> Waiting(const QString &name)
{
    auto controller = std::make_shared<QuietController>();
    controller->deviceName->setValue(name);
    controller->ipAddress->setValue(QStringLiteral("10.0.0.5"));
    controller->onlineState = 2;
    return controller;
}

// A controller that counts the ends of its live connection attempts.
class CountingController : public Morvantis
{
public:
    void Error(WebSockets::WebSocketClient *client, const QString &message) override
    {
        Morvantis::Error(client, message);
        ++ended;
    }
    void Failed(WebSockets::WebSocketClient *client) override
    {
        Morvantis::Failed(client);
        ++ended;
    }
    int ended = 0;
};

} // namespace

TEST(WaitForConnection, TheLabelNamesTheControllerAndItsAddress)
{
    const struct
    {
        const char *name;
        const char *label;
    } cases[] = {
        { "Stage Left", "Waiting for connection to \"Stage Left\" at 10.0.0.5." },
        { "", "Waiting for connection to \"\" at 10.0.0.5." },
        { "Rack %2", "Waiting for connection to \"Rack %2\" at 10.0.0.5." },
    };
    for (const auto &row : cases) {
        WaitForConnectionWindow window(Waiting(QString::fromUtf8(row.name)), QStringLiteral("shows/Gala/"));
        EXPECT_EQ(window.TitleLabel()->text(), QString::fromUtf8(row.label)) << row.name;
        EXPECT_EQ(window.ProgressIndicator()->maximum(), 0);
    }
    WaitForConnectionWindow window(Waiting(QStringLiteral("Stage Left")), QString());
    ExpectReadable({ window.CancelButton(), window.ProgressIndicator() });
    SaveLightAndDark(window, QStringLiteral("wait-for-connection"));
}

TEST(WaitForConnection, TheEventComesOnceWhenTheStateLeavesTwoThenTheWindowCloses)
{
    const auto controller = Waiting(QStringLiteral("Stage Left"));
    qRegisterMetaType<Morvantis *>();
    WaitForConnectionWindow window(controller, QStringLiteral("shows/Gala/"));
    QSignalSpy connected(&window, &WaitForConnectionWindow::DeviceBecameConnected);
    QSignalSpy finished(&window, &QDialog::finished);
    // The handler runs while the window is still open and may tick it again.
    bool openInHandler = false;
    QObject::connect(&window, &WaitForConnectionWindow::DeviceBecameConnected, &window, [&] {
        openInHandler = window.isVisible();
        window.WaitTimer();
    });
    window.show();
    EXPECT_TRUE(window.waiting());
    window.WaitTimer();
    EXPECT_TRUE(connected.isEmpty());
    controller->onlineState = 1;
    // The window's own timer finds the change.
    ASSERT_TRUE(TestSupport::waitForSignal(connected));
    EXPECT_EQ(connected[0][0].value<Morvantis *>(), controller.get());
    EXPECT_EQ(connected[0][1].toString(), QStringLiteral("shows/Gala/"));
    EXPECT_TRUE(openInHandler);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.waiting());
    controller->onlineState = 0;
    window.WaitTimer();
    EXPECT_EQ(connected.size(), 1);
}

TEST(WaitForConnection, CancelAndEscapeRaiseNothing)
{
    for (const bool escape : { false, true }) {
        const auto controller = Waiting(QStringLiteral("Stage Left"));
        WaitForConnectionWindow window(controller, QStringLiteral("shows/Gala/"));
        int connected = 0;
        QObject::connect(&window, &WaitForConnectionWindow::DeviceBecameConnected, &window, [&] { ++connected; });
        window.show();
        if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.waiting());
        controller->onlineState = 1;
        window.WaitTimer();
        EXPECT_EQ(connected, 0);
    }
}

// A controller that discovery hears from while the double refuses its live
// connection: the window waits through every refusal, and once the double lets
// the connection up it raises its event once and closes. Discovery's part (a
// reply reconnects, the next pass computes the state) is played by hand.
TEST(WaitForConnection, AtTheDoubleItWaitsWhileTheLiveConnectionIsRefusedAndGoesOnOnceItIsUp)
{
    DeviceDouble device;
    DeviceDoubleOptions options;
    options.knobs = { { QStringLiteral("ws"), QJsonObject { { QStringLiteral("status"), 503 } } } };
    ASSERT_TRUE(device.start(options));
    auto controller = std::make_shared<CountingController>();
    controller->model = 0x2010;
    controller->firmware->setValue(qint64(StringConversions::VersionStringToUInt32(QStringLiteral("5.2.1"))));
    controller->deviceName->setValue(QStringLiteral("Stage Left"));
    controller->ipAddress->setValue(device.address());
    controller->MarkSeen(false);
    const auto refusals = [&] { return device.recordOf(QStringLiteral("ws-refused")).size(); };
    const auto discoveryPass = [&] {
        controller->WebSocketEstablish();
        controller->UpdateOnlineState();
    };
    discoveryPass();
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller->ended == 1; }));
    EXPECT_EQ(refusals(), 1);
    ASSERT_EQ(controller->UpdateOnlineState(), 2);

    qRegisterMetaType<Morvantis *>();
    WaitForConnectionWindow window(controller, QStringLiteral("shows/Gala/"));
    QSignalSpy connected(&window, &WaitForConnectionWindow::DeviceBecameConnected);
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    // Another reply, another refusal: the window's own ticks go on finding 2.
    discoveryPass();
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller->ended == 2; }));
    EXPECT_EQ(refusals(), 2);
    EXPECT_EQ(controller->UpdateOnlineState(), 2);
    window.WaitTimer();
    EXPECT_TRUE(connected.isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.waiting());

    ASSERT_TRUE(device.resetKnobs());
    controller->WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller->isWebSocketConnected(); }));
    EXPECT_EQ(controller->UpdateOnlineState(), 1);
    ASSERT_TRUE(TestSupport::waitForSignal(connected));
    EXPECT_EQ(connected[0][0].value<Morvantis *>(), controller.get());
    EXPECT_EQ(connected[0][1].toString(), QStringLiteral("shows/Gala/"));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(window.isVisible());
    // Later ticks and a lost connection raise nothing more.
    device.dropWebSocket();
    window.WaitTimer();
    EXPECT_EQ(connected.size(), 1);
    EXPECT_EQ(refusals(), 2);
}
