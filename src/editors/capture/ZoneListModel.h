// The rows of the zone list: one per zone folder under "presets/", each with
// its row record (what the listing and the zone record told of the zone) and
// cell texts made from it, so that readers and sorting see the values. The
// number columns sort by value (the list sorts the names in natural order).
#pragma once

#include "controls/lists/SuperListModel.h"
#include "editor/lists/MVResourceListRowData.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <memory>

struct ZoneListRowData
{
    QString channels;
    bool dirtyConfig = false;
    bool dirtyDirectory = false;
    bool loading = false;
    QString name;
    QString path;
    qint64 playback = 0;
    qint64 presets = 0;
    bool visited = false;
    // The folder or the record could not be read: the row says so and the
    // chain of requests goes on past it.
    bool unreadable = false;
    // The zone record as a resource list's row sees it, for the list-editor rules.
    MVResourceListRowDataRef record;
};
using ZoneListRowDataRef = std::shared_ptr<ZoneListRowData>;
Q_DECLARE_METATYPE(ZoneListRowDataRef)

class ZoneListModel : public SuperListModel
{
    Q_OBJECT

public:
    enum Column { Name = 0, Presets = 1, Playback = 2, Channels = 3, ColumnCount = 4 };

    explicit ZoneListModel(QObject *parent = nullptr);

    // The record of a row; none for a row without one.
    ZoneListRowDataRef Zone(int row) const;
    // The first row whose zone has that name, letter case ignored; -1 for none.
    int RowForZoneName(const QString &name) const;
    // The record of that zone, letter case ignored, through an index of the
    // names (a listing asks once per entry); none for no such zone.
    ZoneListRowDataRef ZoneNamed(const QString &name) const;
    // A new row at the end, all flags set: its values arrive later.
    int AddZone(const QString &path, const QString &name);
    // The row's cells from its record: "-" while its values have not arrived.
    void RefreshRow(int row);
    // The first channel of a channel-set text, for sorting; 0 for none.
    static qint64 FirstChannel(const QString &channels);

private:
    mutable QHash<QString, ZoneListRowDataRef> mByName;
    mutable bool mIndexValid = false;
};
