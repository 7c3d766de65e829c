/*
 * Builds the JSON objects that describe a fixture type's emitters and filters: key, colour space,
 * xyY colour and measured points. MakeEmittersJSON enters the emitters first and the filters
 * second into one result object, so that order decides which entry survives a shared key. Both
 * kinds draw their points from Wavelengths and differ there only in the order within a pair.
 */
#include "show/profile/ProfileEmitters.h"

#include "show/gdtf/GDTFNumbers.h"
#include "show/gdtf/XMLPath.h"
#include "show/profile/ProfileJSON.h"

#include <QJsonArray>

namespace GDTFHelpers {

namespace {

enum class PairOrder { WavelengthFirst, EnergyFirst };

// A point with Energy 0.5 and WaveLength 620 comes out as [620, 0.5] for WavelengthFirst and as
// [0.5, 620] for EnergyFirst. Nothing in the result tells which order was used.
QJsonValue Wavelengths(const QDomElement &element, PairOrder order)
{
    QJsonArray pairs;
    for (const QDomElement &point : XMLPath::Select(element, QStringLiteral("Measurement/MeasurementPoint"))) {
        const double energy = GDTFNumbers::Number(point.attribute(QStringLiteral("Energy")));
        const double wavelength = GDTFNumbers::Number(point.attribute(QStringLiteral("WaveLength")));
        pairs.append(order == PairOrder::WavelengthFirst ? QJsonArray { wavelength, energy }
                                                         : QJsonArray { energy, wavelength });
    }
    return ProfileJSON::Item(pairs);
}

// An absent Color is GDTF's default, the white point, as for wheel slots and
// attributes; a Color of fewer parts reads its missing parts as 0: the entry
// keeps one shape whatever the description omits.
QJsonArray XYY(const QDomElement &element)
{
    const QString color = element.attribute(QStringLiteral("Color"));
    // A Color of blanks alone counts as absent too, while "0.64,0.33" goes on to the split and
    // gives [0.64, 0.33, 0].
    if (color.trimmed().isEmpty())
        return { 0.3127, 0.329, 100 };
    const QStringList parts = color.split(QLatin1Char(','));
    return { GDTFNumbers::Number(parts.value(0)), GDTFNumbers::Number(parts.value(1)),
             GDTFNumbers::Number(parts.value(2)) };
}

} // namespace

QJsonValue ParseWavelengths(const QDomElement &element)
{
    return Wavelengths(element, PairOrder::EnergyFirst);
}

QJsonObject MakeEmittersJSON(const QDomElement &fixtureType)
{
    QJsonObject result;
    const QList<QDomElement> spaces = XMLPath::Select(fixtureType, QStringLiteral("PhysicalDescriptions/ColorSpace"));
    // The first ColorSpace found serves for every entry. Without such an element the text is
    // "undefined"; an element that lacks Mode gives an empty text instead.
    const QString colorSpace = spaces.isEmpty() ? QStringLiteral("undefined") : spaces.first().attribute(QStringLiteral("Mode"));

    for (const QDomElement &emitter : XMLPath::Select(fixtureType, QStringLiteral("//Emitter"))) {
        // Lower-casing makes "Red" and "RED" one key, and insert replaces, so the later of the two
        // stays.
        const QString key = emitter.attribute(QStringLiteral("Name")).toLower();
        QJsonObject entry;
        entry.insert(QStringLiteral("key"), key);
        entry.insert(QStringLiteral("colorSpace"), colorSpace);
        entry.insert(QStringLiteral("xyY"), XYY(emitter));
        entry.insert(QStringLiteral("wavelengths"), Wavelengths(emitter, PairOrder::WavelengthFirst));
        result.insert(key, entry);
    }
    for (const QDomElement &filter : XMLPath::Select(fixtureType, QStringLiteral("//Filter"))) {
        const QString key = filter.attribute(QStringLiteral("Name")).toLower();
        QJsonObject entry;
        entry.insert(QStringLiteral("key"), key);
        entry.insert(QStringLiteral("colorSpace"), colorSpace);
        entry.insert(QStringLiteral("wavelengths"), ParseWavelengths(filter));
        entry.insert(QStringLiteral("xyY"), XYY(filter));
        result.insert(key, entry);
    }
    return result;
}

} // namespace GDTFHelpers
