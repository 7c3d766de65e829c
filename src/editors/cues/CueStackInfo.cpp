/*
 * Checks a device reply, reads its words and turns the live pairs into display texts keyed by
 * number.
 */
#include "editors/cues/CueStackInfo.h"

// Each entry is an offset and a width. The last word starts at 24 + 4 * 63 = 276 and ends the 280
// bytes.
QList<BinaryRecord::Field> CueStackInfo::WireFields()
{
    QList<BinaryRecord::Field> fields { { 0, 2 }, { 2, 2 }, { 22, 2 } };
    for (int word = 0; word < CueStackInfo::kWords; ++word)
        fields.append({ 24 + 4 * word, 4 });
    return fields;
}

namespace {

void Append(QHash<qint64, QString> &texts, qint64 number, quint64 shown)
{
    // A new number starts with an empty text; sources 1 and 3 for the same number give "1,3".
    QString &text = texts[number];
    if (!text.isEmpty())
        text += QLatin1Char(',');
    text += QString::number(shown);
}

} // namespace

CueStackInfo::CueStackInfo()
    : DeviceRecord(Size, WireFields())
{ }

std::optional<CueStackInfo> CueStackInfo::FromReply(const QByteArray &reply)
{
    if (reply.size() != Size || reply.left(2).toUpper() != "MV")
        return std::nullopt;
    CueStackInfo info;
    info.SetStringValue(true, reply);
    return info;
}

quint32 CueStackInfo::data(int index) const
{
    CheckIndex("CueStackInfo.data", index, kWords);
    return u32(24 + 4 * index);
}

void CueStackInfo::setData(int index, quint32 value)
{
    CheckIndex("CueStackInfo.data", index, kWords);
    setU32(24 + 4 * index, value);
}

int CueStackInfo::pairCount() const
{
    // The count comes from the device and can exceed 32; uncapped, LiveTexts would pass data an
    // index that throws.
    return qMin(int(entryCount()), kMaxPairs);
}

QHash<qint64, QString> CueStackInfo::LiveTexts(bool cueIdiom) const
{
    QHash<qint64, QString> texts;
    for (int pair = 0; pair < pairCount(); ++pair) {
        const quint32 first = data(2 * pair);
        const quint32 second = data(2 * pair + 1);
        if (cueIdiom) {
            const bool flagged = first >= kFlag;
            // The flag moves from the number to the source: 1073741974 with source 2 becomes cue
            // 150 with "1073741826". The 64-bit sum cannot wrap.
            Append(texts, qint64(flagged ? first - kFlag : first), quint64(second) + (flagged ? kFlag : 0));
        } else if (second >= 1) {
            // For presets the second word is a state: 0 is skipped, 1 shows the record's source, 2
            // or more adds the flag.
            Append(texts, qint64(first), quint64(source()) + (second >= 2 ? kFlag : 0));
        }
    }
    return texts;
}
