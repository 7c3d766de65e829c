// The UDP sockets of the node's firmware write and of the Opalink and sACN
// monitors reach only the local network: a SOCKS proxy set for the whole
// program (here one where nothing listens) must leave each of them bound.
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "tools/monitors/OpalinkCapture.h"
#include "tools/monitors/SACNReceiver.h"
#include "tools/transfers/TFTPWriter.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

class WithAProgramProxy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), TestSupport::freePort()));
    }
    void TearDown() override { QNetworkProxy::setApplicationProxy(before); }

    // The Opalink monitor binds the discovery port inside it.
    PrivateNetwork network;
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
};

bool Bound(const QUdpSocket *socket)
{
    return socket && socket->state() == QAbstractSocket::BoundState && socket->localPort() != 0;
}

} // namespace

TEST_F(WithAProgramProxy, TheFirmwareWriteTheOpalinkAndTheSACNSocketsStillBind)
{
    TFTPWriter writer;
    EXPECT_TRUE(writer.Start(QByteArray(10, 'x'), QHostAddress::LocalHost, TestSupport::freePort()))
        << writer.errorString().toStdString();
    writer.Stop();

    OpalinkCapture capture({});
    capture.OpenOpalinkSocket();
    EXPECT_TRUE(Bound(capture.socket()));

    SACNReceiver::Settings settings;
    settings.runTimer = false;
    SACNReceiver receiver(settings, {});
    receiver.Start();
    EXPECT_TRUE(Bound(receiver.discoverySocket()));
    EXPECT_TRUE(Bound(receiver.universeSocket()));
}
