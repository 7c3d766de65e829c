// Loads a file of the show. A failure gives the delegate empty data with the
// failure code: callers test the status to tell an empty file from a failure.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncLoadFile : public AsyncItem
{
public:
    AsyncLoadFile(LoadFileDelegate delegate, const QString &srcPath, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData) override;

    LoadFileDelegate loadFileDelegate;
    QString srcPath;
    QVariant userData;

protected:
    QString RequestPath() const override { return srcPath; }
};
