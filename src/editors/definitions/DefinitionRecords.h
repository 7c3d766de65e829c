// What the definition and page panels share: the record of the panel's kind
// out of the QVariant (or a refusal), and the zone menu's rows.
#pragma once

#include "common/Exception.h"
#include "show/records/Resource.h"

#include <QStringList>
#include <QVariant>
#include <memory>

namespace DefinitionRecords {

// The record of kind T the value holds; none for no record. Another kind
// throws, so the caller keeps what it held.
template <class T>
std::shared_ptr<T> Take(const QVariant &data, const char *what)
{
    const ResourcePtr resource = data.value<ResourcePtr>();
    auto record = std::dynamic_pointer_cast<T>(resource);
    if (resource && !record)
        throw RuntimeException(QStringLiteral("The %1 panel was handed a record of another kind.").arg(QLatin1String(what)));
    return record;
}

// True when the value is the record held already (same number, pending
// number and image): the panel takes it without touching its fields, so
// what is typed next lands in the record offered (a Revert's copy too).
inline bool SameRecord(const ResourcePtr &held, const ResourcePtr &offered)
{
    return held && offered && held->resID == offered->resID && held->newResID == offered->newResID
        && held->StringValue() == offered->StringValue();
}

// Zone menu tags shared by the definition and page panels: inherit, no zone,
// a zone the show does not list; the show's zones are 1 to n.
constexpr qint64 kInheritZone = 0;
constexpr qint64 kNoZone = 254;
constexpr qint64 kUnknownZone = -2;

// Appends the show's zones ("n|name", after a separator) to lines and returns
// the tag of the record's zone: the last name equal to it in any letter case;
// else inherit for an empty zone, no zone for "-", else the unknown zone,
// whose row ("???: name") is appended.
qint64 AppendZoneRows(QStringList &lines, const QStringList &zones, const QString &zone, bool separatorFirst);

} // namespace DefinitionRecords
