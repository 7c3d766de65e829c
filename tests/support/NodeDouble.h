// The node double (node_double.py) as a test peer: a Quelbox node on UDP 52738
// of the test's network namespace, with its record of every message it heard.
#pragma once

#include "PeerProcess.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

class NodeDouble
{
public:
    // The node's Lintra identifier, as its serial text says.
    static constexpr quint32 kSerial = 305419896;

    NodeDouble();

    // Starts the double with its module count and knobs ("old_layout=1" ...).
    bool start(int modules = 2, const QStringList &knobs = {});
    // Sets a knob of the running double; true once it has taken it.
    bool setKnob(const QString &name, const QString &value);

    // Every message the double heard so far, in order: it writes a message's
    // record before it answers it, so a message whose answer the program has
    // heard is here; one yet to come, a caller waits for (waitForRecords).
    QList<QJsonObject> records();
    // Waits until the double has heard at least count messages.
    bool waitForRecords(int count);
    // The codes ("M!", "N?" ...) of the messages heard, in order.
    QStringList codes();
    static QByteArray payloadOf(const QJsonObject &record);

private:
    PeerProcess mProcess;
    quint16 mControlPort = 0;
};
