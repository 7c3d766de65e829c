// What the definition panels share when a host hands them a record: the
// record of the panel's kind out of the QVariant, or a refusal.
#pragma once

#include "common/Exception.h"
#include "show/records/Resource.h"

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

// True when the value is the very record held already (same number and
// image), which the panel then keeps without touching its fields.
inline bool SameRecord(const ResourcePtr &held, const ResourcePtr &offered)
{
    return held && offered && held->resID == offered->resID && held->StringValue() == offered->StringValue();
}

} // namespace DefinitionRecords
