/*
 * Turns a change to a station into plain data for others to carry out: path strings, an ordered
 * list of file steps, a starting layout and default sizes. ResourceChanges compares two Counts,
 * and its helper CountSteps adds a deletion or a new record for each number between them. No
 * function here touches a file, so the order of the returned list is what carries the sequence to
 * whoever runs it. Style names choose the layout, the viewport and whether a station has pages,
 * and Styled compares them without regard to letter case.
 */
#include "editors/stations/StationFolder.h"

#include "show/records/OutputResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

namespace StationFolder {

namespace {

// Stations and pages are numbered alike, 1 to 999.
RecordNumberRange OneTo999(const QString &word)
{
    RecordNumberRange range;
    range.lowest = 1;
    range.highest = 999;
    range.word = word;
    return range;
}

} // namespace

RecordNumberRange StationNumbers()
{
    return OneTo999(QStringLiteral("station"));
}

// One arg call fills both markers, so "button" gives "That button number is invalid. Please use a
// button number of 1 or more."
QString DefinitionNumberRefusal(const QString &word)
{
    return QStringLiteral("That %1 number is invalid. Please use a %1 number of 1 or more.").arg(word);
}

RecordNumberRange PageNumbers()
{
    return OneTo999(QStringLiteral("page"));
}

namespace {

// These numbers go into resType of the records that ResourceChanges makes; changing one changes
// what is stored for new definitions.
constexpr qint64 kButtonType = 0;
constexpr qint64 kContactType = 1;
constexpr qint64 kOutputType = 2;
constexpr qint64 kPortType = 3;

bool Styled(const QString &style, const char *name)
{
    return style.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

Step DeleteStep(const QString &path)
{
    Step step;
    step.kind = Step::Delete;
    step.path = path;
    return step;
}

Step StoreStep(const ResourcePtr &record)
{
    Step step;
    step.kind = Step::StoreRecord;
    step.record = record;
    // The path is read from the record here, so CountSteps sets the record's directory before it
    // calls this.
    step.path = record->Path();
    return step;
}

// Files above `wanted` go from the highest number down; new ones come up from stored + 1.
template<class Make>
void CountSteps(QList<Step> &steps, qint64 stored, qint64 wanted, const QString &folder,
                const QString &extension, Make make)
{
    // Going down from the top leaves no gap in the numbering if the run stops halfway: stored 5
    // and wanted 3 deletes 5, then 4. With equal counts neither loop adds a step.
    for (qint64 number = stored; number > wanted; --number)
        steps << DeleteStep(folder + QString::number(number) + extension);
    // A negative stored count is treated as 0, so numbering starts at 1. Stored 2 and wanted 4
    // makes records 3 and 4.
    for (qint64 number = qMax<qint64>(stored, 0) + 1; number <= wanted; ++number) {
        ResourcePtr record = make(number);
        record->directory = folder;
        steps << StoreStep(record);
    }
}

} // namespace

QString StationsFolder()
{
    return QStringLiteral("stations/");
}

QString StationPath(qint64 station)
{
    return StationsFolder() + QString::number(station) + QLatin1Char('/');
}

QString PagePath(qint64 station, qint64 page)
{
    return StationPath(station) + QLatin1Char('p') + QString::number(page) + QLatin1Char('/');
}

// The station path must end in a slash, as the one from StationPath does: "stations/3/" with page
// 0 gives stations/3/html/0.layout.
QString LayoutPath(const QString &stationPath, qint64 page)
{
    return stationPath + QStringLiteral("html/") + QString::number(page) + QStringLiteral(".layout");
}

QString Step::Describe() const
{
    switch (kind) {
    case CreateFolder:
        return QStringLiteral("create ") + path;
    case Delete:
        return QStringLiteral("delete ") + path;
    case Move:
        return QStringLiteral("move ") + path + QStringLiteral(" -> ") + destination;
    case MoveIfThere:
        return QStringLiteral("move ") + path + QStringLiteral(" -> ") + destination + QStringLiteral(" if there");
    case StoreFile:
        return QStringLiteral("write ") + path;
    case StoreRecord:
        // A step without a record falls back to its own path, so describing a half-filled step
        // does not dereference null.
        return QStringLiteral("store ") + (record ? record->Path() : path);
    }
    return {};
}

Counts Counts::Of(const StationResource &station)
{
    Counts counts;
    counts.buttons = station.buttons();
    counts.contacts = station.contacts();
    counts.outputs = station.outputs();
    counts.ports = station.ports();
    counts.webAccess = station.webAccess();
    counts.userName = station.userName();
    counts.password = station.password();
    return counts;
}

// Copies the web-access values and leaves the four counts at 0. ResourceChanges then sees no
// difference in access and adds no deletions there, while a wanted contact count of 2 yields
// 1.contact and 2.contact.
Counts Counts::MadeFor(const Counts &wanted)
{
    Counts made;
    made.webAccess = wanted.webAccess;
    made.userName = wanted.userName;
    made.password = wanted.password;
    return made;
}

QList<Step> ResourceChanges(const Counts &stored, const Counts &wanted, const QString &stationPath,
                            const QStringList &buttonFolders, bool variableButtons)
{
    QList<Step> steps;
    // Exact comparison: a change of letter case alone is a new user name or password.
    if (stored.webAccess != wanted.webAccess || stored.userName != wanted.userName
        || stored.password != wanted.password) {
        steps << DeleteStep(stationPath + QStringLiteral("html/.htaccess"));
        steps << DeleteStep(stationPath + QStringLiteral("htpasswd"));
    }
    if (!variableButtons) {
        // The same numbers are worked through in every folder given, with a separate record per
        // folder: one new button and two folders make two store steps.
        for (const QString &folder : buttonFolders)
            CountSteps(steps, stored.buttons, wanted.buttons, folder, QStringLiteral(".button"),
                       [](qint64 number) {
                           auto button = std::make_shared<TriggerResource>(number);
                           button->resType = kButtonType;
                           return button;
                       });
    }
    CountSteps(steps, stored.contacts, wanted.contacts, stationPath, QStringLiteral(".contact"),
               [](qint64 number) {
                   auto contact = std::make_shared<TriggerResource>(number);
                   contact->resType = kContactType;
                   return contact;
               });
    CountSteps(steps, stored.outputs, wanted.outputs, stationPath, QStringLiteral(".output"),
               [](qint64 number) {
                   auto output = std::make_shared<OutputResource>(number);
                   output->resType = kOutputType;
                   return output;
               });
    CountSteps(steps, stored.ports, wanted.ports, stationPath, QStringLiteral(".port"), [](qint64 number) {
        auto port = std::make_shared<PortResource>(number);
        port->resType = kPortType;
        return port;
    });
    return steps;
}

// For Veyra and Custom the controls list stays empty, giving { "background":"#69c", "controls":[]
// }. Brevond and Quarn get one control that carries the station's button count and colour.
QByteArray BlankLayout(const StationResource &station)
{
    const QString style = station.style();
    QString background;
    QString control;
    if (Styled(style, "Veyra") || Styled(style, "Custom")) {
        background = QStringLiteral("#69c");
    } else if (Styled(style, "Brevond") || Styled(style, "Quarn")) {
        background = QStringLiteral("#fff");
        control = Styled(style, "Brevond")
            ? QStringLiteral(
                R"({ "x":16, "y":16, "type":"mvBrevond", "width":196, "height":324, "numButtons":)")
            : QStringLiteral(
                R"({ "x":16, "y":16, "type":"mvQuarn", "resource":"mvBrevond", "width":196, "height":324, "numButtons":)");
        control += QString::number(station.buttons()) + QStringLiteral(", \"stationColor\":")
            + QString::number(station.colorID()) + QStringLiteral(", \"stationNumber\":1")
            + QStringLiteral(", \"svg_id\":\"MorvantisStudioSvg1\" }");
    } else {
        return {};
    }
    const QString text = QStringLiteral("{ \"background\":\"") + background
        + QStringLiteral("\", \"controls\":[") + control + QStringLiteral("] }\n");
    return text.toUtf8();
}

// The record is written after the style is matched, so a false result means that nothing in it
// changed.
bool ApplyStyleDefaults(StationResource &station)
{
    const QString style = station.style();
    qint64 width = 0;
    qint64 height = 0;
    qint64 scale = 0;
    if (Styled(style, "Veyra")) {
        width = 640, height = 400, scale = 4;
    } else if (Styled(style, "Custom")) {
        width = 1024, height = 768, scale = 2;
    } else if (Styled(style, "Brevond") || Styled(style, "Quarn")) {
        // The same 196 by 324 as the control that BlankLayout draws for these two styles; change
        // them together.
        width = 196, height = 324, scale = 2;
    } else {
        return false;
    }
    station.setViewportWidth(width);
    station.setViewportHeight(height);
    station.setViewportScaleMode(scale);
    return true;
}

// Brevond and Quarn have a blank layout but are not paged, so a non-empty BlankLayout does not
// tell whether a station starts with a page.
bool StyleIsPaged(const QString &style)
{
    return Styled(style, "Veyra") || Styled(style, "Custom");
}

} // namespace StationFolder
