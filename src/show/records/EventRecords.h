// Events arriving from outside and the Dravish action each runs: MIDI messages
// ("midi/", ".midi"), serial input triggers ("serial/", ".serial") and points
// of the incoming timecode ("timecode/", "hhmmssff.tcevent").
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

// The identifier is the timecode as the decimal number hhmmssff.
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
