// A serial input trigger ("serial/", ".serial"): a text looked for in what a
// port receives, and the Dravish action it runs.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class SerialResource : public Resource
{
public:
    explicit SerialResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    bool disabled = false;
    RecordText name;
    RecordText note;
    // 0 any port, 1 to 8 COM1 to COM8.
    quint8 port = 0;
    RecordText search;
};
