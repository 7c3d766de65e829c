/*
 * Turns a show's zone names into numbered menu rows and works out which tag stands for a record's
 * zone.
 */
#include "editors/definitions/DefinitionRecords.h"

namespace DefinitionRecords {

qint64 AppendZoneRows(QStringList &lines, const QStringList &zones, const QString &zone, bool separatorFirst)
{
    qint64 selected = -1;
    if (separatorFirst && !zones.isEmpty())
        lines << QStringLiteral("-");
    for (int n = 0; n < zones.size(); ++n) {
        // Tags count from 1, which leaves 0 free for inherit.
        lines << QStringLiteral("%1|%2").arg(n + 1).arg(zones[n]);
        if (zones[n].compare(zone, Qt::CaseInsensitive) == 0)
            selected = n + 1;
    }
    // A listed name wins before the empty and "-" spellings are considered.
    if (selected >= 0)
        return selected;
    if (zone.isEmpty())
        return kInheritZone;
    if (zone == QLatin1String("-"))
        return kNoZone;
    lines << QStringLiteral("-") << QStringLiteral("-2|???: %1").arg(zone);
    return kUnknownZone;
}

} // namespace DefinitionRecords
