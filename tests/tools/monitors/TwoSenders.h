// The monitors' network: a namespace of the test's own whose lo carries the
// groups and two sender addresses, 10.1.2.30 and 10.1.2.31, one socket each.
#pragma once

#include "PrivateNetwork.h"

#include <QUdpSocket>
#include <gtest/gtest.h>

class TwoSenders
{
public:
    // Empty when the network and both senders are ready.
    QString SetUp()
    {
        if (!mNetwork.error().isEmpty())
            return mNetwork.error();
        if (!mNetwork.ip({ "route", "add", "224.0.0.0/4", "dev", "lo" }))
            return mNetwork.error();
        for (const char *address : { "10.1.2.30/32", "10.1.2.31/32" }) {
            if (!mNetwork.ip({ "addr", "add", address, "dev", "lo" }))
                return mNetwork.error();
        }
        // Fixed source ports: a port the system picks may be the very port a
        // monitor then listens on, and its bind would fail.
        for (int i = 0; i < 2; ++i) {
            if (!senders[i].bind(QHostAddress(i ? "10.1.2.31" : "10.1.2.30"), quint16(kFirstSenderPort + i)))
                return senders[i].errorString();
            senders[i].setMulticastInterface(PrivateNetwork::loopback());
        }
        return QString();
    }

    // Below the system's range for ports it picks, and no monitor's port.
    static constexpr quint16 kFirstSenderPort = 20001;
    PrivateNetwork mNetwork;
    QUdpSocket senders[2];
};
