// The name of one numbered output of a station, in the station's folder.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class OutputResource : public Resource
{
public:
    explicit OutputResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    bool IsEmpty() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText name;
};
