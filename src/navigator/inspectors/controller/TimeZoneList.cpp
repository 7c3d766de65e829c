/*
 * Keeps the non-blank lines of a zone table, trimmed, and answers from them which regions there
 * are and which locations each has. Shared loads the table on first use and keeps it.
 * SplitZoneName and ZoneName are the two directions between a stored name and a region with a
 * readable location.
 */
#include "navigator/inspectors/controller/TimeZoneList.h"

#include "common/files/FileExtensions.h"

#include <QDir>
#include <QFile>

TimeZoneList::TimeZoneList(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            mLines.append(trimmed);
    }
}

// The static is built on the first call, so a failed read is kept as an empty list for the rest of
// the run.
const TimeZoneList &TimeZoneList::Shared()
{
    static const TimeZoneList list = [] {
        QFile file(QDir(FileExtensions::GetResourcesFolder()).filePath(QStringLiteral("TimeZones")));
        if (!FileExtensions::OpenForReading(file))
            return TimeZoneList();
        return TimeZoneList(QString::fromUtf8(file.readAll()));
    }();
    return list;
}

// A line without "/" counts as a region of its own, though Locations finds nothing for it.
QStringList TimeZoneList::Regions() const
{
    QStringList regions;
    for (const QString &line : mLines) {
        const QString region = line.section(QLatin1Char('/'), 0, 0);
        if (!region.isEmpty() && (regions.isEmpty() || regions.last().compare(region, Qt::CaseInsensitive) != 0))
            regions.append(region);
    }
    return regions;
}

QStringList TimeZoneList::Locations(const QString &region) const
{
    QStringList locations;
    for (const QString &line : mLines) {
        const auto [lineRegion, location] = SplitZoneName(line);
        if (!lineRegion.isEmpty() && !location.isEmpty() && lineRegion.compare(region, Qt::CaseInsensitive) == 0)
            locations.append(location);
    }
    return locations;
}

std::pair<QString, QString> TimeZoneList::SplitZoneName(const QString &name)
{
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return { name, QString() };
    QString location = name.mid(slash + 1);
    location.replace(QLatin1Char('_'), QLatin1Char(' '));
    return { name.left(slash), location };
}

QString TimeZoneList::ZoneName(const QString &region, const QString &location)
{
    QString written = location;
    written.replace(QLatin1Char(' '), QLatin1Char('_'));
    return region + QLatin1Char('/') + written;
}
