/*
 * Turns the managers' reports into rows of a list box: one row per function, or in event mode a
 * group row per class with its handler rows beneath. A group row carries a PluginResource and has
 * the class name as its cell text; that text, compared without case, is what ties handlers to the
 * group. Handler rows are built on demand by RowExpanding from the resource manager's current
 * list, so new handlers reach an expanded group by closing and opening it. Both managers are
 * fetched through callbacks at each use, and a missing one is tolerated.
 */
#include "editors/functions/FunctionListModel.h"

#include "editor/lists/ResourceListBox.h"
#include "editors/functions/FunctionTexts.h"
#include "show/resources/FunctionResource.h"
#include "show/resources/PluginResource.h"

#include <QSet>

namespace {

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

FunctionResource *AsFunction(const ResourcePtr &res)
{
    return dynamic_cast<FunctionResource *>(res.get());
}

} // namespace

FunctionListModel::FunctionListModel(ResourceListBox *list, bool eventMode, QObject *parent)
    : QObject(parent)
    , mList(list)
    , mEventMode(eventMode)
    , mMissingPlugin(std::make_shared<PluginResource>())
{
    mMissingPlugin->name = QStringLiteral("Missing Plugin");
    connect(mList, &SuperListBox::RowExpanding, this, &FunctionListModel::RowExpanding);
}

FunctionListModel::~FunctionListModel() = default;

void FunctionListModel::SetLoading(bool loading)
{
    if (mLoading == loading)
        return;
    mLoading = loading;
    emit LoadingChanged(loading);
}

// A null resources counts as an empty list. Every code but kLoading ends the loading state, and a
// code that matches no branch still sends out the caption again.
void FunctionListModel::ListDelegate(qint64 code, const ResourceManager::ResourceList *resources)
{
    if (code == ResourceManager::kLoading) {
        SetLoading(true);
        return;
    }
    SetLoading(false);
    const ResourceManager::ResourceList none;
    const ResourceManager::ResourceList &list = resources ? *resources : none;
    if (code == ResourceManager::kAdded) {
        for (const ResourcePtr &res : list)
            ListAddResource(res);
        Sort();
    } else if (code == ResourceManager::kRemoved) {
        ListRemoveResources(list);
    } else if (code == ResourceManager::kReloaded) {
        ListUpdateResources(list);
    }
    emit CaptionChanged(CaptionText());
}

void FunctionListModel::PluginsDelegate(qint64 code, const ResourceManager::ResourceList *)
{
    // Regrouping throws away and rebuilds all rows, so it is kept to event mode and to reports
    // other than kLoading and kUnchanged.
    if (mEventMode && code != ResourceManager::kLoading && code != ResourceManager::kUnchanged)
        Regroup();
}

std::shared_ptr<PluginResource> FunctionListModel::ProviderOf(const FunctionResource &handler) const
{
    if (ResourceManager *manager = plugins ? plugins() : nullptr) {
        for (const ResourcePtr &res : manager->List()) {
            auto plugin = std::dynamic_pointer_cast<PluginResource>(res);
            if (plugin && SameText(plugin->className, handler.className))
                return plugin;
        }
        // Instances are searched only after all the plug-ins' own classes, so a plug-in named like
        // the class wins over an earlier plug-in that merely has an instance of that name.
        for (const ResourcePtr &res : manager->List()) {
            auto plugin = std::dynamic_pointer_cast<PluginResource>(res);
            if (!plugin || !plugin->instances)
                continue;
            for (auto it = plugin->instances->begin(); it != plugin->instances->end(); ++it)
                if (SameText(it.key(), handler.className))
                    return plugin;
        }
    }
    return mMissingPlugin;
}

void FunctionListModel::ListAddResource(const ResourcePtr &resource)
{
    FunctionResource *function = AsFunction(resource);
    if (!function)
        return;
    if (!mEventMode) {
        const int row = mList->AddRow(QString());
        mList->setRowData(row, ResourceListBox::RowResource(resource));
        mList->RefreshRow(row);
        return;
    }
    const std::shared_ptr<PluginResource> provider = ProviderOf(*function);
    for (int row = 0; row < mList->RowCount(); ++row) {
        // Both provider and text must match. Instances Lamp1 and Lamp2 of one plug-in share the
        // provider object but get a group each, and so do two unknown classes that share the
        // placeholder.
        if (mList->ResourceAt(row).get() != provider.get() || !SameText(mList->CellText(row, 0), function->className))
            continue;
        if (mList->RowExpanded(row)) {
            // Opening the group again runs RowExpanding, which reads the new handler from the
            // manager. A collapsed group needs nothing, because its rows are built when it is next
            // opened.
            mList->setRowExpanded(row, false);
            mList->setRowExpanded(row, true);
        }
        return;
    }
    const int row = mList->AddFolder(QStringList { function->className });
    mList->setRowData(row, ResourceListBox::RowResource(provider));
    if (provider == mMissingPlugin)
        mList->setCellToolTip(row, 0, QString::fromLatin1(kMissingPluginTip));
    // No refresh: the cell texts come from functions, and a group's text is its class.
    mList->setRowExpanded(row, true);
}

void FunctionListModel::RowExpanding(int row)
{
    if (!std::dynamic_pointer_cast<PluginResource>(mList->ResourceAt(row)))
        return;
    ResourceManager *manager = resources ? resources() : nullptr;
    if (!manager)
        return;
    const QString className = mList->CellText(row, 0);
    for (const ResourcePtr &res : manager->List()) {
        const FunctionResource *handler = AsFunction(res);
        if (!handler || !SameText(handler->className, className))
            continue;
        // The list inserts below the group while it expands.
        const int child = mList->AddRow(QString());
        mList->setRowData(child, ResourceListBox::RowResource(res));
        mList->RefreshRow(child);
    }
}

void FunctionListModel::ListRemoveResources(const ResourceManager::ResourceList &resources)
{
    for (const ResourcePtr &res : resources) {
        const int row = mList->RowWithResource(res);
        if (row < 0)
            continue;
        // Read before the row goes. The callback also runs before RemoveRow, so the code view has
        // let go of the function by the time its row disappears.
        const bool selected = mList->RowSelected(row);
        if (selected && selectedRowRemoving)
            selectedRowRemoving();
        mList->RemoveRow(row);
        // The list's selection would move on to a neighbour that the code area does not show.
        if (selected)
            mList->setSelectedRow(-1);
    }
    ResourceManager *manager = this->resources ? this->resources() : nullptr;
    // Runs from the bottom up, so removing a row does not shift the rows still to be checked. A
    // group goes once the manager lists no handler of its class.
    for (int row = mList->RowCount() - 1; row >= 0; --row) {
        if (!std::dynamic_pointer_cast<PluginResource>(mList->ResourceAt(row)))
            continue;
        const QString className = mList->CellText(row, 0);
        if (className.isEmpty())
            continue;
        bool listed = false;
        if (manager)
            for (const ResourcePtr &res : manager->List())
                if (const FunctionResource *handler = AsFunction(res); handler && SameText(handler->className, className))
                    listed = true;
        if (!listed) {
            if (mList->RowExpanded(row))
                mList->setRowExpanded(row, false);
            mList->RemoveRow(row);
        }
    }
}

void FunctionListModel::ListUpdateResources(const ResourceManager::ResourceList &resources)
{
    for (const ResourcePtr &res : resources)
        mList->RefreshRowWithResource(res);
    Sort();
}

void FunctionListModel::Regroup()
{
    ResourceManager *manager = resources ? resources() : nullptr;
    if (!manager)
        return;
    const ResourcePtr selected = mList->SelectedResource();
    // The group rows are about to be deleted, so the class text in lower case is all that
    // identifies a closed group afterwards. ListAddResource opens each group it makes, hence the
    // second pass that closes these again.
    QSet<QString> collapsed;
    for (int row = 0; row < mList->RowCount(); ++row)
        if (std::dynamic_pointer_cast<PluginResource>(mList->ResourceAt(row)) && !mList->RowExpanded(row))
            collapsed.insert(mList->CellText(row, 0).toLower());
    // Raised while rows are deleted and the selection is put back, so that this is not taken for
    // the user's choice. It is a counter and must come down again, so leave no early return
    // between the two steps.
    ++mList->mSurpressUserChanged;
    mList->DeleteAllRows();
    for (const ResourcePtr &res : manager->List())
        ListAddResource(res);
    for (int row = mList->RowCount() - 1; row >= 0; --row)
        if (mList->RowDepth(row) == 0 && collapsed.contains(mList->CellText(row, 0).toLower()))
            mList->setRowExpanded(row, false);
    Sort();
    // A handler in a group that was closed again has no row, so the selection ends up empty in
    // that case.
    if (selected)
        mList->setSelectedRow(mList->RowWithResource(selected));
    --mList->mSurpressUserChanged;
    emit CaptionChanged(CaptionText());
}

void FunctionListModel::Sort()
{
    mList->SortWithNoUpdates();
}

// An open group is counted by the deeper rows that follow it, a closed one by matching handlers in
// the manager. One open group with 2 handlers and one closed group with 3 give 5.
int FunctionListModel::Count() const
{
    if (!mEventMode)
        return mList->RowCount();
    ResourceManager *manager = resources ? resources() : nullptr;
    int count = 0;
    for (int row = 0; row < mList->RowCount(); ++row) {
        if (!std::dynamic_pointer_cast<PluginResource>(mList->ResourceAt(row)))
            continue;
        if (mList->RowExpanded(row)) {
            for (int child = row + 1; child < mList->RowCount() && mList->RowDepth(child) > 0; ++child)
                ++count;
        } else if (manager) {
            for (const ResourcePtr &res : manager->List())
                if (const FunctionResource *handler = AsFunction(res);
                    handler && SameText(handler->className, mList->CellText(row, 0)))
                    ++count;
        }
    }
    return count;
}

QString FunctionListModel::CaptionText() const
{
    return FunctionTexts::ListCaption(mEventMode, Count());
}
