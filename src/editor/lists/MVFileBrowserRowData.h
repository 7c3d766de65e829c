// The record of one row of the device file browser: the entry's path relative
// to the show (a folder's ends with "/"), its depth and what its listing said.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <memory>

struct MVFileBrowserRowData
{
    bool dirty = false;
    qint64 fileSize = 0;
    qint64 indentLevel = 0;
    bool isDirectory = false;
    QDateTime lastModified;
    QString path;
    bool visited = false;
};

using MVFileBrowserRowDataRef = std::shared_ptr<MVFileBrowserRowData>;
Q_DECLARE_METATYPE(MVFileBrowserRowDataRef)
