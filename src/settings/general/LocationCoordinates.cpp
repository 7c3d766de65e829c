/*
 * Converts coordinates between decimal and degree notation, turns reals into text and back, and
 * builds the web addresses from them. The functions keep no state apart from the shared default
 * hosts.
 */
#include "settings/general/LocationCoordinates.h"

#include "show/libconfig/NumberText.h"

#include <charconv>
#include <cmath>

namespace LocationCoordinates {

// Works on the absolute value and keeps the sign in direction. For 33.7489289: 33 degrees,
// 0.7489289 * 60 = 44.93 gives 44 minutes, 0.935734 * 60 = 56.144 gives 56 seconds, and the rest
// gives 1440.
DMS DecimalToDMS(double value)
{
    DMS out;
    if (value < 0) {
        out.direction = 1;
        value = -value;
    }
    double x = value;
    out.degrees = qint64(std::floor(x));
    x = (x - double(out.degrees)) * 60;
    out.minutes = qint64(std::floor(x));
    x = (x - double(out.minutes)) * 60;
    out.seconds = qint64(std::floor(x));
    x = (x - double(out.seconds)) * 10000;
    out.remainder = qint64(std::floor(x));
    // The floating-point residue 4999.999... is 5000.
    if (out.remainder % 10 == 9)
        out.remainder += 1;
    // Carries run from the smallest unit up, as each can fill the next: a remainder of 9999
    // becomes 10000, then 0 with one more second, and 60 seconds become a minute.
    if (out.remainder > 9999) {
        out.remainder -= 10000;
        out.seconds += 1;
    }
    if (out.seconds >= 60) {
        out.seconds -= 60;
        out.minutes += 1;
    }
    if (out.minutes >= 60) {
        out.minutes -= 60;
        out.degrees += 1;
    }
    if (out.degrees > kLongitudeLimit)
        out.degrees = kLongitudeLimit;
    return out;
}

double DMSToDecimal(qint64 degrees, qint64 minutes, qint64 seconds, const QString &fraction, qint64 direction)
{
    // Joined as text so that leading zeros count: 7 seconds with "0500" is 7.05, not 7.5.
    const double wholeAndFraction = ReadReal(QString::number(seconds) + QLatin1Char('.') + fraction);
    double value = (double(minutes) / 60 + double(degrees)) + wholeAndFraction / 3600;
    if (direction == 1)
        value = -value;
    return value;
}

QString RealText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr. The next step
    // shortens 1e+20 to 1e20.
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    text.replace(QLatin1String("e+"), QLatin1String("e"));
    return text;
}

double ReadReal(const QString &text)
{
    return NumberText::LeadingNumber(text.toLatin1());
}

// The limit itself passes, on both sides of zero; NaN and infinity do not.
bool WithinLimit(double value, qint64 limit)
{
    return std::isfinite(value) && std::fabs(value) <= double(limit);
}

const Hosts &DefaultHosts()
{
    static const Hosts hosts;
    return hosts;
}

namespace {

QUrl Page(const QString &host, const QString &path, const QString &query)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(path);
    // An empty query is left off, so the address does not end in a bare question mark.
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

} // namespace

QUrl GoogleMapsUrl(double latitude, double longitude, const Hosts &hosts)
{
    return Page(hosts.googleMaps, QStringLiteral("/maps"),
                QStringLiteral("q=") + RealText(latitude) + QLatin1Char(',') + RealText(longitude));
}

QUrl AppleMapsUrl(double latitude, double longitude, const Hosts &hosts)
{
    const QString position = RealText(latitude) + QLatin1Char(',') + RealText(longitude);
    return Page(hosts.appleMaps, QStringLiteral("/"), QStringLiteral("ll=") + position + QStringLiteral("&q=") + position);
}

QUrl WorldClockSearchUrl(const Hosts &hosts)
{
    return Page(hosts.worldClock, QStringLiteral("/worldclock/search.html"), QString());
}

} // namespace LocationCoordinates
