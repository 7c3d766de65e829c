// The rules' view of an editor's MVResourceListBox: every list editor hands
// its list to ResourceListEditorRules through this one adapter.
#pragma once

#include "editors/ResourceListEditorRules.h"

#include <QPointer>

class MVResourceListBox;

class ResourceListBoxAdapter : public ResourceListEditorRules::List
{
public:
    explicit ResourceListBoxAdapter(MVResourceListBox *list);

    int RowCount() const override;
    // An index holds only until the rows change: RemoveNilRows and SortRows can shift them, so
    // Store and Restore keep the row's reference instead.
    MVResourceListRowDataRef rowData(int row) override;
    int RowWithID(qint64 id, const QString &category, qint64 resType) override;
    // With the list gone, done hears false before this returns; otherwise the list decides when it
    // runs.
    void VerifyResourceMove(const ResourcePtr &res, const QString &oldLabel, const QString &newLabel,
                            const QString &category, std::function<void(bool)> done) override;
    void RemoveNilRows() override;
    void MoveSelection(const MVResourceListRowDataRef &from, const MVResourceListRowDataRef &to) override;
    void RefreshRowWithResource(const ResourcePtr &res) override;
    void SortRows() override;
    void setSelectIDAfterRefresh(qint64 id) override;
    void RowLoadFailed(const ResourcePtr &res, qint64 code) override;
    bool RequestNextDirtyRow(MVWebDAVListener *listener) override;

private:
    // Not owned: it turns null when the list is destroyed, where a raw pointer would dangle.
    QPointer<MVResourceListBox> mList;
};
