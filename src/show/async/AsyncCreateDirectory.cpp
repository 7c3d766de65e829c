#include "show/async/AsyncCreateDirectory.h"

#include "show/async/ShowFileHost.h"

AsyncCreateDirectory::AsyncCreateDirectory(CreateDirectoryDelegate delegate, const QString &path_,
                                           const QVariant &userData_)
    : createDirectoryDelegate(std::move(delegate))
    , path(path_)
    , userData(userData_)
{ }

QString AsyncCreateDirectory::Description() const
{
    return QStringLiteral("Create Directory ") + path;
}

bool AsyncCreateDirectory::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && window->RequestCreateDirectory(path, this, QVariant());
}

void AsyncCreateDirectory::FILE_ReceiveACK(const QString &ackPath, qint64, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, ackPath] {
        if (createDirectoryDelegate)
            createDirectoryDelegate(ackPath, userData, 0);
    });
}

void AsyncCreateDirectory::FILE_ReceiveError(qint64 code, const QString &errorPath, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, code, errorPath] {
        if (createDirectoryDelegate)
            createDirectoryDelegate(errorPath, userData, code);
    });
}
