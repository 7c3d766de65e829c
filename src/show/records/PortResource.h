// One numbered serial port of a station: name, baud rate, data format, what is
// done with received characters, and the echo and reply options.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class PortResource : public Resource
{
public:
    explicit PortResource(qint64 id = -1);

    QString FileExtension() const override;
    bool IsEmpty() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    // Stored as their low 32 bits (baud) and low bytes (the others).
    qint64 baud = 9600;
    // 1 echo received characters, 2 reply with a command's result.
    qint64 flags = 0;
    // 0 8-N-1 ... 12 9-N-1.
    qint64 format = 0;
    RecordText name;
    // 0 nothing, 1 bracketed commands, 2 line commands, 3 hub, 4 plug-ins.
    qint64 rxProtocol = 0;
};
