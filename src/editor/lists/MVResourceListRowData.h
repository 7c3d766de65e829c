// The record of one row of a resource list or of the page and station menus:
// the row's record object and its saved copy, its number and category, and the
// marks of the listings and of the lazy loading.
#pragma once

#include "show/records/Resource.h"

#include <QDateTime>
#include <QMetaType>
#include <memory>

struct MVResourceListRowData
{
    ResourcePtr res;
    ResourcePtr resCopy;
    // What a row without a file showed before any edit (a station's
    // definition of its count that has none): Revert goes back to it.
    ResourcePtr blank;
    qint64 resID = 0;
    QString category;
    bool folder = false;
    bool visited = false;
    bool dirty = false;
    bool loading = false;
    // Its last load failed: the row shows a warning until a load succeeds.
    bool loadFailed = false;
    QDateTime lastModified;
};

using MVResourceListRowDataRef = std::shared_ptr<MVResourceListRowData>;
Q_DECLARE_METATYPE(MVResourceListRowDataRef)

namespace ResourceListing {

// The number a record file's name begins with: the file name without its
// extension and without its first remaining "." (12.50.cue gives 1250), read as
// digits with an optional sign and decimal point, truncated toward zero. None
// when the name does not begin with a number.
std::optional<qint64> NumberFromFileName(const QString &path);

// The leading digits of a text ("12x" gives 12); none without a leading digit.
std::optional<qint64> LeadingDigits(const QString &text);

// The owner's answer to a record load, on the row's record: loaded (a clone
// kept for Revert, neither dirty nor loading), or failed (logged; no longer
// dirty, so a loading chain goes on past it). Each answers whether the row's
// warning changes: shown now, or cleared now.
bool MarkLoaded(MVResourceListRowData &data, const Resource &res);

// What Revert puts back into the row: a clone of its saved copy, else of the
// record it showed while it had no file; none when it has neither.
ResourcePtr RevertCopy(const MVResourceListRowData &data);
bool MarkLoadFailed(MVResourceListRowData &data, const Resource &res, qint64 code);

// The two instants differ as a listing sees them (seconds since 1970; a time
// against none differs, none against none does not).
bool ModifiedChanged(const QDateTime &stored, const QDateTime &listed);

// The end of a listing: the entry with an empty name that is no folder (the
// listed folder itself may come with an empty name).
inline bool IsListingEnd(const QString &name, bool isFolder)
{
    return name.isEmpty() && !isFolder;
}

// A listing's user data: the generation that tells a superseded listing from
// the running one, and the folder it lists.
QVariant ListingTag(quint64 generation, const QString &folder);
quint64 ListingGeneration(const QVariant &userData);
QString ListingFolder(const QVariant &userData);
bool IsListingTag(const QVariant &userData);

} // namespace ResourceListing
