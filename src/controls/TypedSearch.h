// A name typed into a list, timed by its keys: the keys make one name while
// each came within the keyboard interval of the one before by the times they
// were pressed (their events' own), not by when each is handled. A row chosen
// under one key may open a page that takes longer than the interval; the keys
// typed meanwhile still go on with the name.
#pragma once

#include <QElapsedTimer>
#include <QModelIndex>
#include <QString>
#include <optional>

class QAbstractItemView;
class QKeyEvent;

class TypedSearch
{
public:
    // The key the view handles now, or none once it is handled: its time is
    // the time of the text it types. A text that comes otherwise (an input
    // method's) is timed as it comes.
    void SetKey(const QKeyEvent *event);

    // Where the typed text leads from the view's current row, in its column,
    // as Qt's own search goes (the next row when a name starts afresh or one
    // letter repeats; wrapping; enabled rows whose text starts with the name,
    // in any case); none where no row does. An empty text starts the next
    // name afresh.
    QModelIndex Find(const QAbstractItemView &view, const QString &text);

private:
    std::optional<quint64> mKeyTime;
    QString mTyped;
    // When the last text came, and whether by a key's time or the clock's.
    std::optional<quint64> mLast;
    bool mLastByKey = false;
    QElapsedTimer mClock;
};
