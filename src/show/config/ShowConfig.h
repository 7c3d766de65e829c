// The parsed show.cfg of one show: a configuration tree with the accessors that
// derive the show's ports, port types and port warnings from its DMX settings
// and the device model it is made for.
#pragma once

#include "show/libconfig/Config.h"

#include <QList>

class ShowConfig : public LibConfig::Config
{
public:
    // Port warning flags, ORed over the ports examined.
    enum PortWarning : quint32 {
        TypeNotAllowedByModel = 1,
        DirectionNotOnConnector = 2,
        UniverseBeyondCount = 4,
        TypeDoesNotSuitModule = 8,
    };

    // Elements of the list at "dmx,ports".
    virtual qint64 PortCount();
    // The port's "type"; else the model's default type; else -1 for a DMX
    // input or output and 0 for anything else.
    virtual qint64 PortType(qint64 port);
    // One port, or every port for a negative argument; modules holds the module
    // ID the device reports at each port position and may be shorter.
    virtual quint32 PortWarnings(qint64 port, const QList<quint8> &modules);
    virtual qint64 PreferredModel();
    virtual qint64 UniverseCount();

private:
    qint64 PortValue(qint64 port, const char *key, qint64 defaultValue);
};
