#include "navigator/window/IdentifyWindow.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"
#include "transport/multicast/DravishDatagram.h"

#include <QLabel>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class IdentifyOnTheGroup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
            << qPrintable(listener.errorString());
        ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();
        controller.serial = QStringLiteral("10456");
        controller.deviceName->setValue(QStringLiteral("Stage"));
        window.show();
    }

    // The datagrams heard until count have arrived (or the wait ends).
    QList<QByteArray> heardUntil(qsizetype count)
    {
        listener.waitFor([&] { return heard.size() >= count; });
        return heard;
    }
    // Every datagram sent so far, once a marker the test sends after them is
    // heard: on the loopback group they come in the order they were sent.
    QList<QByteArray> heardBeforeAMarker()
    {
        const QByteArray marker = "#MARK|" + QByteArray::number(++markers);
        EXPECT_TRUE(DravishDatagram::SendDravishUDPMulticast(QString::fromLatin1(marker)));
        EXPECT_TRUE(listener.waitFor([&] { return heard.contains(marker); }));
        return heard.mid(0, heard.indexOf(marker));
    }

    PrivateNetwork network;
    RecordingHooks hooks;
    QList<QByteArray> heard;
    MulticastListener listener { [this](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    } };
    QWidget window;
    Morvantis controller;
    int markers = 0;
};

} // namespace

TEST_F(IdentifyOnTheGroup, StartThenStopOnceWhicheverWayTheSheetEnds)
{
    using End = std::function<void(IdentifyWindow *)>;
    const std::pair<const char *, End> ends[] = {
        { "Stop", [](IdentifyWindow *sheet) { QTest::mouseClick(sheet->StopButton(), Qt::LeftButton); } },
        { "Return", [](IdentifyWindow *sheet) { QTest::keyClick(sheet, Qt::Key_Return); } },
        { "Escape", [](IdentifyWindow *sheet) { QTest::keyClick(sheet, Qt::Key_Escape); } },
        { "destroyed at quit", [](IdentifyWindow *sheet) { delete sheet; } },
    };
    for (const auto &[how, end] : ends) {
        SCOPED_TRACE(how);
        heard.clear();
        IdentifyWindow *sheet = IdentifyWindow::IdentifyDevice(&window, &controller);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(IdentifyWindow::Instance(&window), sheet); // one at a time
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->CaptionField()->text(), IdentifyWindow::CaptionFor(&controller));
        EXPECT_EQ(sheet->device(), &controller);
        QPointer<IdentifyWindow> guard(sheet);
        QSignalSpy stops(sheet, &IdentifyWindow::IdentifyStop);
        EXPECT_EQ(heardUntil(1), QList<QByteArray> { "#IDEN|10456|1" });
        end(sheet);
        if (guard) {
            EXPECT_EQ(stops.size(), 1);
        }
        EXPECT_EQ(heardUntil(2), (QList<QByteArray> { "#IDEN|10456|1", "#IDEN|10456|0" }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    // Nothing more went out after the last end.
    EXPECT_EQ(heardBeforeAMarker(), (QList<QByteArray> { "#IDEN|10456|1", "#IDEN|10456|0" }));
}

TEST_F(IdentifyOnTheGroup, CaptionsPerKindAndTheDesignedTextWithoutOne)
{
    Touchscreen screen;
    EXPECT_TRUE(IdentifyWindow::CaptionFor(&controller).startsWith("The selected Morvantis is in Identify Mode"));
    EXPECT_TRUE(IdentifyWindow::CaptionFor(&screen).startsWith("The selected Veyra is in Identify Mode"));
    EXPECT_TRUE(IdentifyWindow::CaptionFor(nullptr).isEmpty());
    EXPECT_EQ(IdentifyWindow::IdentifyDevice(&window, nullptr), nullptr);

    // A sheet opened by anyone else: designed text, Stop raises the event with none.
    IdentifyWindow *sheet = IdentifyWindow::Instance(&window);
    EXPECT_TRUE(sheet->CaptionField()->text().startsWith("The selected Morvantiss are in Identify Mode"));
    QSignalSpy stops(sheet, &IdentifyWindow::IdentifyStop);
    sheet->open();
    QTest::mouseClick(sheet->StopButton(), Qt::LeftButton);
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops.first().first().value<Device *>(), nullptr);
}

TEST_F(IdentifyOnTheGroup, AnEmptySerialAndARefusedOne)
{
    controller.serial.clear();
    IdentifyWindow *sheet = IdentifyWindow::IdentifyDevice(&window, &controller);
    ASSERT_NE(sheet, nullptr);
    sheet->accept();
    EXPECT_EQ(heardUntil(2), (QList<QByteArray> { "#IDEN||1", "#IDEN||0" }));

    // A "|" would make another device's serial: nothing is sent and the user is told.
    heard.clear();
    controller.serial = QStringLiteral("10|456");
    EXPECT_EQ(IdentifyWindow::IdentifyDevice(&window, &controller), nullptr);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_TRUE(hooks.messages.first().text.contains("Stage"));
    EXPECT_TRUE(hooks.messages.first().explanation.contains("10|456"));
    EXPECT_EQ(heardBeforeAMarker(), QList<QByteArray>());
}

// ---- A node identifies through Lintra "I+" and "I-", with no payload

namespace {

// The registry's side for one node: the program's unicast socket.
class UnicastLink : public LintraNetwork
{
public:
    UnicastLink() { EXPECT_TRUE(mSocket.bind(QHostAddress::LocalHost, 0)); }
    quint32 lintraSourceID() const override { return 0xA1B2C3D4; }
    QUdpSocket *lintraUnicastSocket() const override { return const_cast<QUdpSocket *>(&mSocket); }
    QList<QUdpSocket *> lintraGroupSockets() const override { return {}; }

private:
    QUdpSocket mSocket;
};

} // namespace

TEST(IdentifyNode, SendsIPlusThenIMinusToTheNode)
{
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    RecordingHooks hooks;
    QUdpSocket nodeSide; // where the node listens
    ASSERT_TRUE(nodeSide.bind(QHostAddress::LocalHost, LintraDefinitions::LintraPort));
    UnicastLink link;
    Node node;
    node.serial = QStringLiteral("305419896");
    node.ipAddress->setValue(QStringLiteral("127.0.0.1"));
    node.unicastSuccessCounter = 5;
    node.setLintraNetwork(&link);
    QWidget window;
    window.show();

    QStringList codes;
    QList<QByteArray> payloads;
    const auto heard = [&](qsizetype count) {
        return TestSupport::waitFor([&] {
            while (nodeSide.hasPendingDatagrams()) {
                const QByteArray datagram = nodeSide.receiveDatagram().data();
                LintraDefinitions::LintraPacketHeader header;
                header.SetStringValue(true, datagram);
                codes.append(QString(QChar(header.messageCode() >> 8)) + QChar(header.messageCode() & 0xFF));
                payloads.append(datagram.mid(LintraDefinitions::LintraPacketHeader::Size));
            }
            return codes.size() >= count;
        });
    };
    IdentifyWindow *sheet = IdentifyWindow::IdentifyDevice(&window, &node);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->CaptionField()->text().startsWith("The selected Quelbox is in Identify Mode"));
    ASSERT_TRUE(heard(1));
    QTest::mouseClick(sheet->StopButton(), Qt::LeftButton);
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(codes, (QStringList { "I+", "I-" }));
    EXPECT_EQ(payloads, (QList<QByteArray> { QByteArray(), QByteArray() }));
}
