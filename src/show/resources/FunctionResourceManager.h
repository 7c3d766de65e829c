// The functions ("functions/") or, in event mode, the event handlers
// ("handlers/") of a show: one FunctionResource per ".code" file, sorted by
// name with letter case.
#pragma once

#include "show/resources/ResourceManager.h"

class FunctionResourceManager : public ResourceManager
{
public:
    FunctionResourceManager(ShowFileHost *editorWindow, bool eventMode, QObject *parent = nullptr);

    qint64 CompareResources(const Resource &a, const Resource &b) const override;
    ResourcePtr CreateResource(const QString &name, const QDateTime &modified, qint64 size,
                               bool isDirectory) override;
    QString ManagedFolder() const override;

    bool mEventMode = false;
};
