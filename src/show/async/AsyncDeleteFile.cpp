#include "show/async/AsyncDeleteFile.h"

#include "show/async/ShowFileHost.h"

AsyncDeleteFile::AsyncDeleteFile(DeleteFileDelegate delegate, const QString &path_, const QVariant &userData_)
    : deleteFileDelegate(std::move(delegate))
    , path(path_)
    , userData(userData_)
{ }

QString AsyncDeleteFile::Description() const
{
    return QStringLiteral("Delete ") + path;
}

bool AsyncDeleteFile::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && window->RequestDeletePath(path, this, userData);
}

void AsyncDeleteFile::FILE_ReceiveACK(const QString &ackPath, qint64, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, ackPath] {
        if (deleteFileDelegate)
            deleteFileDelegate(ackPath, 0, userData);
    });
}

void AsyncDeleteFile::FILE_ReceiveError(qint64 code, const QString &errorPath, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, code, errorPath] {
        if (deleteFileDelegate)
            deleteFileDelegate(errorPath, code, userData);
    });
}
