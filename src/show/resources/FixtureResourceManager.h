// The fixture profiles of a show ("fixtures/"): one FixtureResource per folder
// named by eight hexadecimal digits that are not all zero, sorted by identifier.
// A listed folder is matched with the profile of that folder.
#pragma once

#include "show/resources/ResourceManager.h"

class FixtureResource;

class FixtureResourceManager : public ResourceManager
{
public:
    explicit FixtureResourceManager(ShowFileHost *editorWindow, QObject *parent = nullptr);

    qint64 CompareResources(const Resource &a, const Resource &b) const override;
    ResourcePtr CreateResource(const QString &name, const QDateTime &modified, qint64 size,
                               bool isDirectory) override;
    QString ManagedFolder() const override;

    // The first listed profile with that identifier, or none.
    std::shared_ptr<FixtureResource> FixtureWithUUID(quint32 uuid) const;

protected:
    bool IsEntryOf(const Resource &resource, const QString &key) const override;
};
