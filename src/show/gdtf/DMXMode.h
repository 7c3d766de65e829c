// One DMX mode of a fixture definition of the library.
#pragma once

#include <QString>

struct AvailableFixtureDefinition;

struct DMXMode
{
    qint64 channels = 0;  // footprint: the largest last offset of its DMX channels
    // The definition that owns this mode; a back reference that does not own.
    AvailableFixtureDefinition *fixtureDefinition = nullptr;
    QString id;           // 32 hexadecimal digits of the MD5 digest of the name
    QString name;
    qint64 remoteID = -1; // the mode's identifier at the fixture web service
    quint32 uuid = 0;     // fixture type id exclusive-or the name's digest, first four bytes
};
