// The 280-byte record a show controller answers to "csi" (which cues of a
// stack are live, on which level source) and "pzi" (which presets of a zone
// are live): a tag "MV", a record type, the zone's source and up to 32 pairs
// of 32-bit words. Little-endian on the wire.
#pragma once

#include "device/controller/messages/DeviceRecord.h"

#include <QHash>
#include <QString>
#include <optional>

class CueStackInfo : public DeviceRecord
{
public:
    static constexpr int Size = 280;
    static constexpr int kWords = 64;
    static constexpr int kMaxPairs = kWords / 2;
    // Added to a cue's number (and to a shown source) when the entry is flagged.
    static constexpr quint32 kFlag = 1073741824;
    enum RecordType : quint8 { kCueStack = 0, kPresetZone = 1 };

    CueStackInfo();

    // The reply as a record: none unless it is exactly Size bytes and begins
    // with "MV" (in any letter case).
    static std::optional<CueStackInfo> FromReply(const QByteArray &reply);

    QByteArray recordTag() const { return bytes(0, 2); }
    void setRecordTag(const QByteArray &tag) { setBytes(0, 2, tag); }
    quint16 headerWord() const { return u16(2); }
    quint8 recordType() const { return u8(20); }
    void setRecordType(quint8 type) { setU8(20, type); }
    quint8 source() const { return u8(21); }
    void setSource(quint8 source) { setU8(21, source); }
    quint16 entryCount() const { return u16(22); }
    void setEntryCount(quint16 count) { setU16(22, count); }
    // One word of the pairs, index 0 to 63; any other index throws.
    quint32 data(int index) const;
    void setData(int index, quint32 value);
    // The pairs that are read: entryCount, at most the 32 the record holds.
    int pairCount() const;

    // The live texts of the numbers this record reports, for the idiom (cues
    // or presets): ","-joined source numbers, kFlag added when flagged. A
    // number it does not report has the empty text.
    QHash<qint64, QString> LiveTexts(bool cueIdiom) const;

private:
    static QList<Field> WireFields();
};
