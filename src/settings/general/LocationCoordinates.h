// A coordinate of the controller's position in its two notations, without a
// widget: signed decimal degrees, and whole degrees, minutes, seconds, the
// second's ten-thousandths and the hemisphere; the text form of a real that
// the fields, the links and show.cfg share; and the map and world-clock
// addresses, whose hosts are settings.
#pragma once

#include <QString>
#include <QUrl>

namespace LocationCoordinates {

struct DMS
{
    qint64 degrees = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    // Ten-thousandths of a second, 0 to 9999.
    qint64 remainder = 0;
    // 0 north or east (positive), 1 south or west (negative).
    qint64 direction = 0;
    bool operator==(const DMS &) const = default;
};

// The largest whole degrees of a latitude and of a longitude.
inline constexpr qint64 kLatitudeLimit = 90;
inline constexpr qint64 kLongitudeLimit = 180;

// Splits a signed coordinate; the degrees stop at 180.
DMS DecimalToDMS(double value);
// degrees + minutes / 60 + seconds.fraction / 3600, negated for direction 1;
// fraction is the remainder field's text, the digits after the point.
double DMSToDecimal(qint64 degrees, qint64 minutes, qint64 seconds, const QString &fraction, qint64 direction);

// The shortest text that reads back as the same double, with "." whatever the
// locale (show.cfg writes the same).
QString RealText(double value);
// A field's text as a number: as far as it forms one; 0 when it holds none.
double ReadReal(const QString &text);
// Whether a decimal coordinate lies within its limit (±90 or ±180).
bool WithinLimit(double value, qint64 limit);

// The hosts of the outside pages, reached over HTTPS.
struct Hosts
{
    QString googleMaps = QStringLiteral("www.google.com");
    QString appleMaps = QStringLiteral("maps.apple.com");
    QString worldClock = QStringLiteral("www.timeanddate.com");
    QString worldClockName = QStringLiteral("timeanddate.com");
};
const Hosts &DefaultHosts();

QUrl GoogleMapsUrl(double latitude, double longitude, const Hosts &hosts = DefaultHosts());
QUrl AppleMapsUrl(double latitude, double longitude, const Hosts &hosts = DefaultHosts());
QUrl WorldClockSearchUrl(const Hosts &hosts = DefaultHosts());

} // namespace LocationCoordinates
