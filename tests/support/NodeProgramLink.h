// The device registry's side of a node test, reduced to what a node needs: the
// program's unicast socket, on which the node double's answers arrive and are
// handed to the node under test.
#pragma once

#include "TestSupport.h"
#include "device/node/Node.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStringList>
#include <QUdpSocket>
#include <gtest/gtest.h>

class NodeProgramLink : public LintraNetwork
{
public:
    NodeProgramLink() { EXPECT_TRUE(mSocket.bind(QHostAddress::LocalHost, 0)); }

    quint32 lintraSourceID() const override { return 0xA1B2C3D4; }
    QUdpSocket *lintraUnicastSocket() const override { return const_cast<QUdpSocket *>(&mSocket); }
    QList<QUdpSocket *> lintraGroupSockets() const override { return {}; }

    // Asks every node for its discovery reply, as discovery does, and counts
    // the answers afresh.
    void Discover()
    {
        mSeen.clear();
        Send('A', '?');
    }

    // A message nodes ignore; the node's own messages leave through the same
    // socket, so once the double has heard this it has heard all before it.
    void SendMarker() { Send('Z', '?'); }

    // Hands every arriving message to the node until count messages of the
    // code have arrived since the last Discover.
    void Deliver(Node &node, const char *code, int count)
    {
        using LintraDefinitions::LintraPacketHeader;
        const QString wanted = QLatin1String(code);
        EXPECT_TRUE(TestSupport::waitFor([&] {
            while (mSocket.hasPendingDatagrams()) {
                const QByteArray datagram = mSocket.receiveDatagram().data();
                LintraPacketHeader header;
                header.SetStringValue(true, datagram);
                const quint16 message = header.messageCode();
                mSeen.append(QString(QChar(message >> 8)) + QChar(message & 0xFF));
                node.HandleLintraMessage(header, datagram.mid(LintraPacketHeader::Size));
            }
            return mSeen.count(wanted) >= count;
        })) << "waiting for "
            << count << " " << code << ", got " << mSeen.join(u' ').toStdString();
    }

private:
    void Send(char first, char second)
    {
        LintraDefinitions::LintraPacketHeader header;
        header.setMagic(LintraDefinitions::LintraMagic);
        header.setSenderID(lintraSourceID());
        header.setTargetID(LintraDefinitions::LintraNoID);
        header.setMessageCode(LintraDefinitions::MessageCode(first, second));
        mSocket.writeDatagram(header.StringValue(true), QHostAddress::LocalHost,
                              LintraDefinitions::LintraPort);
    }

    QUdpSocket mSocket;
    QStringList mSeen;
};
