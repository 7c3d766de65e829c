// A timecode event's number is its timecode hh:mm:ss:ff read as the decimal
// number hhmmssff, which also names its file. The packed timecode of
// TimecodeTextField holds hours, minutes, seconds and frames in one byte each.
// Neither direction checks ranges: 00:75:99:99 is number 759999.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace TimecodeNumbers {

// The number's four pairs of digits packed; hours past 255 keep their low eight bits.
quint32 ResIDToTimecode(qint64 number);
qint64 TimecodeToResID(quint32 timecode);
// The number as "01:02:03:04": its eight digits in pairs (more for hours past 99).
QString NumberText(qint64 number);
// The number of a typed "01:02:03:04" (each field digits, the last three at
// most two) or of its plain digits "1020304"; none for any other text.
std::optional<qint64> NumberOfText(const QString &text);

} // namespace TimecodeNumbers
