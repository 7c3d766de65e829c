// Moves or renames a file or folder of the show. A failed move is logged; the
// optional delegate hears both outcomes.
#pragma once

#include "show/async/AsyncItem.h"

class AsyncMovePath : public AsyncItem
{
public:
    AsyncMovePath(const QString &srcPath, const QString &dstPath, MovePathDelegate delegate,
                  const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;

    QString dstPath;
    QString srcPath;
    MovePathDelegate movePathDelegate;
    QVariant userData;

protected:
    QString RequestPath() const override { return srcPath + QLatin1Char(',') + dstPath; }

private:
    void Finish(qint64 status);
};
