// What the Lintra sender reads of the device a message is for. The device
// classes implement it; transport never sees them.
#pragma once

#include <QString>
#include <QtGlobal>

class LintraTarget
{
public:
    virtual ~LintraTarget() = default;

    // The device's serial number text; a node's Lintra identifier in decimal.
    virtual QString lintraSerial() const = 0;
    // Above 0 while unicast Lintra exchanges with the device work (-1 at creation).
    virtual qint64 lintraUnicastSuccessCounter() const = 0;
    // The text value of the device's ipAddress setting.
    virtual QString lintraIPAddress() const = 0;
};
