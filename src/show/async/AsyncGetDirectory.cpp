#include "show/async/AsyncGetDirectory.h"

#include "show/async/ShowFileHost.h"

AsyncGetDirectory::AsyncGetDirectory(GetDirectoryDelegate delegate, const QString &path_,
                                     const QVariant &userData_)
    : getDirectoryDelegate(std::move(delegate))
    , path(path_)
    , userData(userData_)
{ }

QString AsyncGetDirectory::Description() const
{
    return QStringLiteral("GetDirectory ") + path;
}

bool AsyncGetDirectory::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && window->GetDirectoryListingFromPath(path, this, userData);
}

void AsyncGetDirectory::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size,
                                                  bool isDirectory, const QVariant &)
{
    if (!answering())
        return;
    if (name.isEmpty()) {
        Complete([this] {
            if (getDirectoryDelegate)
                getDirectoryDelegate(QString(), QDateTime(), 0, false, userData, -1);
        });
        return;
    }
    if (!getDirectoryDelegate)
        return;
    // The listing puts the listed folder's path in front of every entry, and
    // lists the folder itself.
    if (path == QLatin1String("/"))
        getDirectoryDelegate(name, modified, size, isDirectory, userData, 0);
    else if (name.size() > path.size())
        getDirectoryDelegate(name.mid(path.size()), modified, size, isDirectory, userData, 0);
    if (ShowFileHost *window = editorWindow())
        window->AsyncContinue(false);
}

void AsyncGetDirectory::FILE_ReceiveError(qint64 code, const QString &errorPath, const QVariant &)
{
    if (!answering())
        return;
    Complete([this, code, errorPath] {
        if (getDirectoryDelegate)
            getDirectoryDelegate(errorPath, QDateTime(), 0, false, userData, code);
    });
}
