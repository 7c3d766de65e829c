// The time zones a controller can be set to: the "TimeZones" resource, one
// "Region/Location" a line (a location's blanks written as "_"), read once
// per run. A location is everything after the first "/", so a three-part
// name such as "America/Argentina/Buenos_Aires" keeps its full location.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>

class TimeZoneList
{
public:
    explicit TimeZoneList(const QString &text = QString());

    // The resource of the application; an absent file gives an empty list.
    static const TimeZoneList &Shared();

    // Regions in file order, once per run of adjacent lines (letter case ignored).
    QStringList Regions() const;
    // The region's locations in file order, "_" shown as a blank.
    QStringList Locations(const QString &region) const;

    // (region, location) of a zone name: before the first "/", and after it
    // with "_" as a blank; the whole name and "" without a "/".
    static std::pair<QString, QString> SplitZoneName(const QString &name);
    // The zone name the device takes: region, "/", location with "_" for blanks.
    static QString ZoneName(const QString &region, const QString &location);

private:
    QStringList mLines;
};
