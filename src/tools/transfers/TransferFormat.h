// The figures of the transfer windows' progress lines: whole numbers only,
// grouped with the user's locale separator, and no digit at all for a figure
// under one half ("Downloaded K" before the first half kilobyte).
#pragma once

#include <QLocale>
#include <QString>
#include <cmath>

namespace TransferFormat {

inline QString OptionalDigits(double value)
{
    const double rounded = std::round(value);
    if (rounded == 0.0 || !std::isfinite(rounded))
        return QString();
    return QLocale().toString(qint64(rounded));
}

inline QString Kilobytes(qint64 bytes)
{
    return OptionalDigits(double(bytes) / 1024.0);
}

} // namespace TransferFormat
