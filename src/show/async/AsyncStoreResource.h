// Stores a resource as its record file; the bytes are taken when it runs.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncStoreResource : public AsyncItem
{
public:
    AsyncStoreResource(const ResourcePtr &res, StoreResourceDelegate delegate, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;

    ResourcePtr res;
    StoreResourceDelegate storeResourceDelegate;
    QVariant userData;
    // The path the answer named: the old file when a renumbering's deletion
    // of it was refused, else the record's own.
    QString answeredPath;

protected:
    QString RequestPath() const override { return res ? res->Path() : QString(); }
};
