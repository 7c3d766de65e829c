// The device fixture profile: the libconfig list "channels" of one group per
// DMX slot that a show controller reads beside "profile.json". Made from the
// profile JSON's "channelCount" and "channels".
#pragma once

#include "show/libconfig/Config.h"

#include <QJsonObject>

namespace GDTFHelpers {

// Slot flags.
constexpr quint8 kFlagFirstOfPair = 2;   // first byte of a channel whose second byte is on the next slot
constexpr quint8 kFlagSecondOfPair = 4;  // second byte of such a two-byte channel
constexpr quint8 kFlagSnap = 16;
constexpr quint8 kPriorityNoMaster = 192;

// Throws RuntimeException for a profile it cannot convert (a missing key, a
// slot outside 1 to channelCount, a channelCount beyond what a list can hold).
LibConfig::ConfigPtr MakeCFGFromJSON(const QJsonObject &profile);
// The device's code of a GDTF attribute name (letter case ignored); 0 for others.
quint8 LookupAttributeType(const QString &name);

} // namespace GDTFHelpers
