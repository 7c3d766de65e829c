/*
 * Assembles the profile JSON of one DMX mode from the XML of its fixture type. MakeJSONFromDMXMode
 * finds the mode element by name, lets the builders produce their parts, and then gathers these
 * with the identity fields into one object. The channels come from the mode element, the other
 * parts from the whole fixture type. Each call clears the global gGDTFMediaList, so a caller that
 * needs the media of one profile must take it before making the next.
 */
#include "show/profile/FixtureProfile.h"

#include "common/Exception.h"
#include "common/text/StringConversions.h"
#include "show/gdtf/GDTFHelpers.h"
#include "show/gdtf/XMLPath.h"
#include "show/profile/ProfileAttributes.h"
#include "show/profile/ProfileChannels.h"
#include "show/profile/ProfileEmitters.h"
#include "show/profile/ProfileGeometries.h"
#include "show/profile/ProfileJSON.h"
#include "show/profile/ProfileWheels.h"

namespace GDTFHelpers {

namespace {

QDomElement FindMode(const QDomElement &fixtureType, const QString &name)
{
    for (const QDomElement &mode : XMLPath::Select(fixtureType, QStringLiteral("DMXModes/DMXMode"))) {
        // The match is exact, letter case included, and the first of several modes with the same
        // name wins.
        if (mode.attribute(QStringLiteral("Name")) == name)
            return mode;
    }
    throw RuntimeException(QStringLiteral("The fixture type has no DMX mode \"%1\"").arg(name));
}

} // namespace

QJsonObject MakeJSONFromDMXMode(const DMXMode &mode)
{
    // Cleared before the first check that can throw, so a failed call leaves no media of an
    // earlier profile behind.
    gGDTFMediaList.clear();
    if (!mode.fixtureDefinition)
        throw RuntimeException(QStringLiteral("The DMX mode has no fixture definition"));
    const QDomElement type = mode.fixtureDefinition->gdtf;
    const QString fixtureTypeID = type.attribute(QStringLiteral("FixtureTypeID")).remove(QLatin1Char('-'));
    const QDomElement element = FindMode(type, mode.name);
    const QString modeName = element.attribute(QStringLiteral("Name"));
    const QString description = type.attribute(QStringLiteral("Description"));
    const QString thumbnail = type.attribute(QStringLiteral("Thumbnail"));

    // Must start at 0, because MakeChannelsJSON only raises the value it is handed.
    qint64 channelCount = 0;
    const QJsonArray channels = MakeChannelsJSON(element, channelCount);
    const QJsonArray attributes = MakeAttributesJSON(type);
    const QJsonArray wheels = MakeWheelsJSON(type);
    const QJsonObject emitters = MakeEmittersJSON(type);
    const QJsonArray geometries = MakeGeometriesJSON(type);
    const QJsonArray models = MakeModelsJSON(type);

    QJsonObject profile;
    profile.insert(QStringLiteral("manufacturer"), type.attribute(QStringLiteral("Manufacturer")));
    profile.insert(QStringLiteral("name"), type.attribute(QStringLiteral("Name")));
    profile.insert(QStringLiteral("mode"), modeName);
    profile.insert(QStringLiteral("modeGeometry"), element.attribute(QStringLiteral("Geometry")));
    if (!description.isEmpty())
        profile.insert(QStringLiteral("description"), description);
    profile.insert(QStringLiteral("fixtureTypeID"), fixtureTypeID);
    // The mode ID is made from the mode name alone, the uuid from the fixture type ID without its
    // dashes and the mode name, so renaming a mode changes the input of both.
    profile.insert(QStringLiteral("modeID"), StringConversions::HexStr(ModeDigest(modeName)));
    profile.insert(QStringLiteral("uuid"), StringConversions::Hex32(ModeUUID(fixtureTypeID, modeName)));
    profile.insert(QStringLiteral("srcType"), QStringLiteral("GDTF %1").arg(kProfileFormatVersion));
    const QDateTime &revision = mode.fixtureDefinition->revisionDate;
    // An invalid QDate reports year 0, so an unset revision date writes neither the date nor the
    // note.
    if (revision.date().year() > 1) {
        profile.insert(QStringLiteral("srcDate"), revision.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        profile.insert(QStringLiteral("srcNote"), mode.fixtureDefinition->revisionNote);
    }
    if (!thumbnail.isEmpty())
        profile.insert(QStringLiteral("thumbnail"), thumbnail);
    profile.insert(QStringLiteral("channelCount"), channelCount);
    profile.insert(QStringLiteral("channels"), ProfileJSON::Item(channels));
    profile.insert(QStringLiteral("emitters"), emitters);
    // Empty lists leave their key out from here on, whereas "channels" and "emitters" are written
    // in any case.
    if (!attributes.isEmpty())
        profile.insert(QStringLiteral("attributes"), attributes);
    if (!wheels.isEmpty())
        profile.insert(QStringLiteral("wheels"), wheels);
    if (!geometries.isEmpty())
        profile.insert(QStringLiteral("geometries"), geometries);
    if (!models.isEmpty())
        profile.insert(QStringLiteral("models"), models);
    return profile;
}

} // namespace GDTFHelpers
