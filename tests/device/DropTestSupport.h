// Drag items for the drop tests of the device kinds.
#pragma once

#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace DropTestSupport {

// A drag of local files; the caller owns it.
inline QMimeData *Files(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

} // namespace DropTestSupport
