// The settings of one page of a button station: name, viewing PIN, zone and
// rules. Each page folder ("stations/<n>/p<m>/") holds one, always "0.page".
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

#include <QList>

class PageResource : public Resource
{
public:
    static constexpr qsizetype kPinSize = 8;

    PageResource();

    QString FileExtension() const override;
    QString FileName() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText name;
    // In the device's format, at most 8 bytes; never logged.
    RecordText pin;
    QList<RecordText> rules;
    RecordText zone;
};
