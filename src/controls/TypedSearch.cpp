/*
 * Finds the row that typed text leads to in an item view. SetKey supplies the key's time; Find
 * uses it to decide whether the text extends the name so far or begins a new one, then searches
 * the rows once round from the current one. The name and its time are kept even when no row
 * matches, so the next key still goes on with it.
 */
#include "controls/TypedSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

void TypedSearch::SetKey(const QKeyEvent *event)
{
    mKeyTime = event ? std::optional<quint64>(event->timestamp()) : std::nullopt;
}

QModelIndex TypedSearch::Find(const QAbstractItemView &view, const QString &text)
{
    if (text.isEmpty()) {
        mTyped.clear();
        mLast.reset();
        return {};
    }
    if (!mClock.isValid())
        mClock.start();
    const bool byKey = mKeyTime.has_value();
    const quint64 now = byKey ? *mKeyTime : quint64(mClock.elapsed());
    // A time before the last (a clock that wrapped, or another source) starts afresh.
    const bool goesOn = mLast && mLastByKey == byKey && now >= *mLast
        && now - *mLast <= quint64(std::max(0, QApplication::keyboardInputInterval()));
    mLast = now;
    mLastByKey = byKey;

    const QModelIndex current = view.currentIndex();
    bool skipRow = false;
    if (goesOn) {
        mTyped += text;
    } else {
        mTyped = text;
        skipRow = current.isValid();
    }
    // One letter again and again steps through the rows it begins.
    const bool sameKey = mTyped.size() > 1 && mTyped.count(mTyped.back()) == mTyped.size();
    if (sameKey)
        skipRow = true;
    const QString wanted = sameKey ? mTyped.right(1) : mTyped;

    const QAbstractItemModel *model = view.model();
    const QModelIndex root = view.rootIndex();
    const int rows = model ? model->rowCount(root) : 0;
    if (rows == 0 || model->columnCount(root) == 0)
        return {};
    const int column = current.isValid() ? current.column() : 0;
    int start = current.isValid() ? current.row() : 0;
    // With 5 rows and row 4 current the search starts at row 0; the current row is then tried
    // last, so a sole match is found again.
    if (skipRow)
        start = (start + 1) % rows;
    for (int step = 0; step < rows; ++step) {
        const QModelIndex index = model->index((start + step) % rows, column, root);
        if ((model->flags(index) & Qt::ItemIsEnabled)
            && index.data(Qt::DisplayRole).toString().startsWith(wanted, Qt::CaseInsensitive))
            return index;
    }
    return {};
}
