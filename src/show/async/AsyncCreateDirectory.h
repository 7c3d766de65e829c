// Creates a folder of the show.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncCreateDirectory : public AsyncItem
{
public:
    AsyncCreateDirectory(CreateDirectoryDelegate delegate, const QString &path, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;

    CreateDirectoryDelegate createDirectoryDelegate;
    QString path;
    QVariant userData;

protected:
    QString RequestPath() const override { return path; }
};
