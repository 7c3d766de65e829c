// The layout of a station's folder in the show and the file steps that change
// it: the paths of its settings, pages, definitions and layouts, the steps that
// bring a folder from its stored definition counts and web access to the
// edited ones, and the blank page layout of a style. Plain data: the stations
// editor turns the steps into its file queue.
#pragma once

#include "editors/RecordNumberRange.h"
#include "show/records/Resource.h"

#include <QByteArray>
#include <QList>
#include <QString>

class StationResource;

namespace StationFolder {

// The numbers a user gives a station (0 is the controller's own, which no
// station becomes) and a page: 1 to 999.
RecordNumberRange StationNumbers();
RecordNumberRange PageNumbers();
// A button's or contact's number counts from 1 ("button", "contact").
QString DefinitionNumberRefusal(const QString &word);

// "stations/", the folder of every station of a show.
QString StationsFolder();
// stations/{n}/
QString StationPath(qint64 station);
// stations/{n}/p{k}/
QString PagePath(qint64 station, qint64 page);
// stations/{n}/html/{k}.layout (k 0 for a station without pages).
QString LayoutPath(const QString &stationPath, qint64 page);

// One file step on a station folder.
struct Step
{
    // MoveIfThere: a move of a file the station may never have had (a page's
    // layout): in its turn the card is asked for it, and a missing one is
    // passed over, as nothing is lost.
    enum Kind { CreateFolder, Delete, Move, MoveIfThere, StoreFile, StoreRecord };
    Kind kind = Delete;
    QString path;
    // Move and MoveIfThere: the destination.
    QString destination;
    // StoreRecord: stored with the values it holds when the step runs.
    ResourcePtr record;
    QByteArray bytes;

    // "store stations/3/1.button", "move a -> b": how tests and logs read a step.
    QString Describe() const;
};

// A pending change of a station's definitions and web access: what is stored
// and what is wanted.
struct Counts
{
    qint64 buttons = 0;
    qint64 contacts = 0;
    qint64 outputs = 0;
    qint64 ports = 0;
    bool webAccess = false;
    QString userName;
    QString password;

    static Counts Of(const StationResource &station);
    // A folder just made for wanted: no definitions, and no web-access files
    // to remove (the device has never written any there).
    static Counts MadeFor(const Counts &wanted);
};

// The steps that bring a station folder from `stored` to `wanted`, in order:
// the web-access files (both deleted when access, user name or password
// changed, compared exactly), buttons in each of buttonFolders (none for a
// variable-button station), contacts, outputs, ports, each from the top of
// its range. New definitions are records of their kind numbered 1 up.
QList<Step> ResourceChanges(const Counts &stored, const Counts &wanted, const QString &stationPath,
                            const QStringList &buttonFolders, bool variableButtons);

// The blank page layout of the station's style (JSON text ending in a line
// feed); empty for a style without one.
QByteArray BlankLayout(const StationResource &station);

// The viewport a style starts with; false for a style without one.
bool ApplyStyleDefaults(StationResource &station);
// Styles whose stations start with a page.
bool StyleIsPaged(const QString &style);

} // namespace StationFolder
