// Emitters and filters of a fixture type, keyed by their lower-cased names; a
// filter replaces an emitter of the same name.
#pragma once

#include <QDomElement>
#include <QJsonObject>
#include <QJsonValue>

namespace GDTFHelpers {

QJsonObject MakeEmittersJSON(const QDomElement &fixtureType);
// [energy, wavelength] of each Measurement/MeasurementPoint; {} when none.
QJsonValue ParseWavelengths(const QDomElement &element);

} // namespace GDTFHelpers
