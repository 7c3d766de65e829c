// Wheels, their slots and the slots' prism facets. The slots' media file names
// are appended to gGDTFMediaList as the slots are built.
#pragma once

#include <QDomElement>
#include <QJsonArray>

namespace GDTFHelpers {

QJsonArray MakeWheelsJSON(const QDomElement &fixtureType);
QJsonArray MakeWheelSlotsJSON(const QDomElement &wheel);
QJsonArray MakeWheelSlotFacetJSON(const QDomElement &slot);

} // namespace GDTFHelpers
