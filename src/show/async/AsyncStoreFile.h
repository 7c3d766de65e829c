// Stores bytes as a file of the show; the bytes are those given at creation,
// or those of sourceFile, read while they are sent.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncStoreFile : public AsyncItem
{
public:
    AsyncStoreFile(const QByteArray &data, const QString &dstPath, StoreFileDelegate delegate,
                   const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;

    QByteArray data;
    QString dstPath;
    QString sourceFile;
    StoreFileDelegate storeFileDelegate;
    QVariant userData;

protected:
    QString RequestPath() const override { return dstPath; }
};
