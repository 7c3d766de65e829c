// Lists a folder of the show: one delegate call per entry (the name without the
// listed path; the folder's own entry is skipped), then the end with status -1,
// or one call with the failure code.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncGetDirectory : public AsyncItem
{
public:
    AsyncGetDirectory(GetDirectoryDelegate delegate, const QString &path, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size,
                                   bool isDirectory, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;

    GetDirectoryDelegate getDirectoryDelegate;
    QString path;
    QVariant userData;

protected:
    QString RequestPath() const override { return path; }
};
