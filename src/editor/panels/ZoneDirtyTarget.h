// What the editor window tells the zone list panel it caches: a zone's
// configuration and folder must be read again.
#pragma once

#include <QString>

class ZoneDirtyTarget
{
public:
    virtual ~ZoneDirtyTarget() = default;
    virtual void MarkZoneDirty(const QString &zoneName) = 0;
};
