// One DMX look: a cue of a cue stack (type 0), a stream cue playing a recorded
// DMX stream (type 1) or a preset of a zone (type 2), in one record class.
#pragma once

#include "common/bytes/ResourceExtensions.h"
#include "show/records/RecordText.h"
#include "show/records/Resource.h"

#include <QList>

class ZoneResource;

class CueResource : public Resource
{
public:
    enum Type : qint64 { Cue = 0, StreamCue = 1, Preset = 2 };
    // Loads of a cue read this much of its file; only a stream cue's tail
    // (its stream data) stays unread past it.
    static constexpr qint64 kRangeLength = 24576;
    static constexpr qint64 kStreamOffset = 4096;

    explicit CueResource(qint64 id = -1);
    // A cue with other's number and record.
    explicit CueResource(const CueResource *other);

    QString FileExtension() const override;
    QString FileName() const override;
    QString IDString() const override;
    ResourcePtr NewInstance() const override;
    bool PartiallyLoaded() const override;
    std::optional<ByteRange> Range() const override;
    // A cue or preset whose levels or texts run past the first kRangeLength
    // bytes (more than about 12,000 channels); a stream cue's texts never do.
    bool ReadCutByRange() const override;
    std::optional<ByteRange> StoreRange() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    // The level of channel (from 1), -1 when it is not part of the cue; with a
    // zone, the zone's mask decides membership.
    qint64 ChannelValue(qint64 channel, const ZoneResource *zone) const;
    FadeTimes fadeTimes() const;
    void setFadeTimes(const FadeTimes &times);

    qint64 channels = 2048;
    RecordText effectStr;
    float fadeDownDelay = 0;
    float fadeDownTime = 0;
    float fadeUpDelay = 0;
    float fadeUpTime = 0;
    float followTime = 0;
    QByteArray levels;
    qint64 linkCue = -1;
    QByteArray mask;
    RecordText name;
    bool newResource = false;
    RecordText note;
    QList<RecordText> rules;
    std::optional<QByteArray> streamData;
    qint64 streamDuration = 0;
    qint64 streamMode = 0;
    qint64 streamTrimBegin = 0;
    qint64 streamTrimEnd = 0;
    qint64 type = Cue;

private:
    bool mReadCutByRange = false;
    // A record of a type this program cannot lay out, as read: it is written
    // again unchanged instead of as nothing.
    QByteArray mUnknownRecord;
};
