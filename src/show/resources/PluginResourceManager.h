// The device plug-ins of a show ("plugins/"): one PluginResource per folder,
// sorted by name with letter case; files beside them (the instance files) are
// not plug-ins.
#pragma once

#include "show/resources/ResourceManager.h"
#include "show/resources/StoreOutcome.h"

class PluginResourceManager : public ResourceManager
{
public:
    explicit PluginResourceManager(ShowFileHost *editorWindow, QObject *parent = nullptr);

    qint64 CompareResources(const Resource &a, const Resource &b) const override;
    ResourcePtr CreateResource(const QString &name, const QDateTime &modified, qint64 size,
                               bool isDirectory) override;
    QString ManagedFolder() const override;
    // RemoveResource, whose deletions' outcome the completion hears.
    void RemovePlugin(const ResourcePtr &resource, StoreCompletion completion);

protected:
    bool IsEntryOf(const Resource &resource, const QString &key) const override;
};
