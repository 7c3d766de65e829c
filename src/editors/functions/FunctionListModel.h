// The rows of the functions editor's list, kept in step with the resource
// manager of its folder: flat functions, or event handlers grouped under the
// plug-in (or plug-in instance) that provides their class, with one
// placeholder group for classes no plug-in provides. Rows and resources match
// by object. A handler row exists only while its group row is expanded.
// When the plug-in manager reports, the handler rows are grouped again, so
// handlers listed before the plug-ins do not stay under the placeholder.
#pragma once

#include "show/resources/ResourceManager.h"

#include <QObject>
#include <functional>
#include <memory>

class FunctionResource;
class PluginResource;
class ResourceListBox;

class FunctionListModel : public QObject
{
    Q_OBJECT

public:
    FunctionListModel(ResourceListBox *list, bool eventMode, QObject *parent = nullptr);
    ~FunctionListModel() override;

    // The managers of the panel's window, read at every use (may be none).
    std::function<ResourceManager *()> resources;
    std::function<ResourceManager *()> plugins;
    // The selected row is about to go: the code view clears.
    std::function<void()> selectedRowRemoving;

    static constexpr const char *kMissingPluginTip = "No plugin found that provides this instance";

    // The resource manager's subscriber.
    void ListDelegate(qint64 code, const ResourceManager::ResourceList *resources);
    // The plug-in manager's subscriber: groups the handlers again.
    void PluginsDelegate(qint64 code, const ResourceManager::ResourceList *resources);

    void ListAddResource(const ResourcePtr &resource);
    void ListRemoveResources(const ResourceManager::ResourceList &resources);
    void ListUpdateResources(const ResourceManager::ResourceList &resources);
    void RowExpanding(int row);
    // Builds the handler rows again under the providers the plug-in list gives now.
    void Regroup();

    // The plug-in whose class or one of whose instances is the handler's
    // class (ignoring case), or the placeholder.
    std::shared_ptr<PluginResource> ProviderOf(const FunctionResource &handler) const;
    const std::shared_ptr<PluginResource> &missingPlugin() const { return mMissingPlugin; }
    // Functions: the rows; handlers: the handlers the groups show or would show.
    int Count() const;
    QString CaptionText() const;
    bool loading() const { return mLoading; }

signals:
    void LoadingChanged(bool loading);
    void CaptionChanged(const QString &text);

private:
    void SetLoading(bool loading);
    void Sort();

    ResourceListBox *mList;
    bool mEventMode;
    std::shared_ptr<PluginResource> mMissingPlugin;
    bool mLoading = false;
};
