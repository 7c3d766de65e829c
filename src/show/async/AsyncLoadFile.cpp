#include "show/async/AsyncLoadFile.h"

#include "show/async/ShowFileHost.h"

AsyncLoadFile::AsyncLoadFile(LoadFileDelegate delegate, const QString &srcPath_, const QVariant &userData_)
    : loadFileDelegate(std::move(delegate))
    , srcPath(srcPath_)
    , userData(userData_)
{ }

QString AsyncLoadFile::Description() const
{
    return QStringLiteral("Load ") + srcPath;
}

bool AsyncLoadFile::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && window->RequestLoadFile(srcPath, this, userData);
}

void AsyncLoadFile::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, code] {
        if (loadFileDelegate)
            loadFileDelegate(srcPath, QByteArray(), userData, code);
    });
}

void AsyncLoadFile::FILE_ReceiveObjectData(const QVariant &data, const QVariant &)
{
    if (!answering())
        return;
    const QByteArray bytes = data.toByteArray();
    Complete([this, bytes] {
        if (loadFileDelegate)
            loadFileDelegate(srcPath, bytes, userData, 0);
    });
}
