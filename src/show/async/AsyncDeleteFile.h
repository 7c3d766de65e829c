// Deletes a file or a folder of the show.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncDeleteFile : public AsyncItem
{
public:
    AsyncDeleteFile(DeleteFileDelegate delegate, const QString &path, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;

    DeleteFileDelegate deleteFileDelegate;
    QString path;
    QVariant userData;

protected:
    QString RequestPath() const override { return path; }
};
