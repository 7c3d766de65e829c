// A timecode event ("timecode/", "hhmmssff.tcevent"): a point of the incoming
// timecode and the Dravish action it runs.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class TimecodeResource : public Resource
{
public:
    static constexpr qint64 kLargestTimecode = 99999999;

    TimecodeResource();

    QString FileExtension() const override;
    QString FileName() const override;
    QString IDString() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    RecordText name;
    RecordText note;
};
