// A timer's date pattern: a 32-bit mask of days of the week (kind 0), months
// (1), days of the month (2) or years 2014-2045 (3), mask bit n being
// 0x80000000 >> n; for days of the week bits 8-15 (counted from the low end)
// hold the week of the month (0 every week, 1-5, -1 to -5 from the last).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace DatePattern {

struct Preset
{
    qint64 tag;
    quint32 value;
};

// Element names of a kind, its first mask bit and the value with every element set.
QStringList ElementNames(qint64 kind);
int FirstBit(qint64 kind);
quint32 FullValue(qint64 kind);
// The Select menu's lines ("-" a separator) and what its tags set.
QStringList MenuLines(qint64 kind);
QList<Preset> Presets(qint64 kind);
// The value a menu tag sets (0 for "None" and unknown tags); the tag of a
// value that is a preset, -1 for others.
quint32 ValueForTag(qint64 kind, qint64 tag);
qint64 TagForValue(qint64 kind, quint32 value);

bool BitTest(quint32 value, qint64 bit);
void BitSet(quint32 &value, qint64 bit, bool on);

// Bits 8-15, the week of the month of kind 0.
inline quint8 FrequencyByte(qint64 value)
{
    return quint8((quint64(value) >> 8) & 0xFF);
}
// The texts of the week-of-month byte ("1st", "Last", ...); empty for a byte
// that is none.
QString FrequencyName(quint8 frequency);
// The bytes of the week-of-month choices in menu order (0 "Any" first).
QList<quint8> FrequencyBytes();

// What the date button shows; empty for the full value of a kind.
QString DateString(qint64 kind, qint64 value);
// The placeholder for an empty DateString ("Any Month").
QString AnyText(qint64 kind);

} // namespace DatePattern
