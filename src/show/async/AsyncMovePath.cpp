#include "show/async/AsyncMovePath.h"

#include "common/DebugExtensions.h"
#include "show/async/ShowFileHost.h"

AsyncMovePath::AsyncMovePath(const QString &srcPath_, const QString &dstPath_, MovePathDelegate delegate,
                             const QVariant &userData_)
    : dstPath(dstPath_)
    , srcPath(srcPath_)
    , movePathDelegate(std::move(delegate))
    , userData(userData_)
{ }

QString AsyncMovePath::Description() const
{
    return QStringLiteral("Move ") + srcPath + QStringLiteral(" -> ") + dstPath;
}

bool AsyncMovePath::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && window->RequestMoveFile(srcPath, dstPath, this, QVariant());
}

void AsyncMovePath::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{
    if (answering())
        Finish(0);
}

void AsyncMovePath::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    if (!answering())
        return;
    DebugExtensions::Log(Description() + QStringLiteral(" failed: ") + QString::number(code));
    Finish(code);
}

void AsyncMovePath::Finish(qint64 status)
{
    Complete([this, status] {
        if (movePathDelegate)
            movePathDelegate(srcPath, dstPath, status, userData);
    });
}
