// The bytes of a zone record with a playback and a channel-set text, as the
// device stores it.
#pragma once

#include "common/text/StringConversions.h"
#include "show/records/ZoneResource.h"

inline QByteArray ZoneRecord(quint8 playbackIndex, const QString &channels)
{
    ZoneResource zone(0);
    zone.playbackIndex = playbackIndex;
    zone.mask = StringConversions::GroupFromString(channels);
    return zone.StringValue();
}
