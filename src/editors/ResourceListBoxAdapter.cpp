/*
 * Passes the rules' calls on to the editor's list box while it exists, and behaves as an empty
 * list once it is gone. A store's answer can come long after Apply, and Restore then calls in here
 * again, so each method checks the pointer first.
 */
#include "editors/ResourceListBoxAdapter.h"

#include "editor/lists/MVResourceListBox.h"

ResourceListBoxAdapter::ResourceListBoxAdapter(MVResourceListBox *list)
    : mList(list)
{ }

int ResourceListBoxAdapter::RowCount() const
{
    return mList ? mList->RowCount() : 0;
}

MVResourceListRowDataRef ResourceListBoxAdapter::rowData(int row)
{
    return mList ? mList->rowData(row) : MVResourceListRowDataRef();
}

int ResourceListBoxAdapter::RowWithID(qint64 id, const QString &category, qint64 resType)
{
    // Negative means that no row has the number, so Store leaves the record in its own row.
    return mList ? mList->RowWithID(id, category, resType) : -1;
}

void ResourceListBoxAdapter::VerifyResourceMove(const ResourcePtr &res, const QString &oldLabel,
                                                const QString &newLabel, const QString &category,
                                                std::function<void(bool)> done)
{
    // Apply's caller waits for done, so it is called here too; false ends as Declined with nothing
    // stored.
    if (!mList) {
        done(false);
        return;
    }
    mList->VerifyResourceMove(res, oldLabel, newLabel, category, std::move(done));
}

void ResourceListBoxAdapter::RemoveNilRows()
{
    if (mList)
        mList->RemoveNilRows();
}

void ResourceListBoxAdapter::MoveSelection(const MVResourceListRowDataRef &from, const MVResourceListRowDataRef &to)
{
    if (mList)
        mList->MoveSelection(from, to);
}

void ResourceListBoxAdapter::RefreshRowWithResource(const ResourcePtr &res)
{
    if (mList)
        mList->RefreshRowWithResource(res, false);
}

void ResourceListBoxAdapter::SortRows()
{
    if (mList)
        mList->SortWithNoUpdates();
}

void ResourceListBoxAdapter::setSelectIDAfterRefresh(qint64 id)
{
    // The last call wins: when a renumbering from 5 to 8 fails, Restore can put 5 over the 8 that
    // Store set.
    if (mList)
        mList->selectIDAfterRefresh = id;
}

void ResourceListBoxAdapter::RowLoadFailed(const ResourcePtr &res, qint64 code)
{
    if (mList)
        mList->RowLoadFailed(res, code);
}

bool ResourceListBoxAdapter::RequestNextDirtyRow(MVWebDAVListener *listener)
{
    return mList && mList->RequestNextDirtyRow(listener);
}
