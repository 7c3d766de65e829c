// A MIDI event ("midi/", ".midi") and the Dravish action it runs.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class MIDIResource : public Resource
{
public:
    MIDIResource();

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    // 0 any channel, 1 to 16.
    quint8 channel = 0;
    // Upper half of the status byte: 9 Note On, 8 Note Off, 12 Program Change.
    quint8 command = 9;
    quint8 data1 = 60;
    quint8 data2 = 0;
    bool disabled = false;
    RecordText name;
    RecordText note;
};
