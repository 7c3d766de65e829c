// A timer's hourly schedule: the seconds past the hour (0 to 3599) at which it
// fires, as the button shows them ("0m, 1m30s") and as rows are typed ("MM:SS").
#pragma once

#include <QList>
#include <QString>

namespace HourlySchedule {

// "0m, 1m30s, 30m"; empty for no entries.
QString DisplayText(const QList<qint16> &schedule);

// A typed cell: minutes, or minutes ":" seconds, each the decimal number at
// the start of its part. Too many colons give 0 and more than an hour 3599,
// as a negative time gives 0; each with alert set.
qint64 CellValue(const QString &text, bool *alert);

// A row of the list as an entry; false for a text that is not "MM:SS".
bool RowValue(const QString &text, qint16 *value);

} // namespace HourlySchedule
