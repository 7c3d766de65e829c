// What the transfer windows read of local files and how they tell the
// device's file-system litter from a show's own files.
#pragma once

#include "common/files/FileExtensions.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace TransferFiles {

// The whole file, or false with the reason in error.
inline bool ReadWholeFile(const QString &path, QByteArray *data, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        *data = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    *error = file.errorString();
    return false;
}

// Whether the file opens for reading (a regular file only), or false with the
// reason in error: what is checked before a file is sent, read while it goes.
inline bool CanRead(const QString &path, QString *error)
{
    QFile file(path);
    return FileExtensions::OpenForReading(file, error);
}

// "._" and ".DS_" files, letter case ignored: what other desktops leave in a
// show folder, never part of the show.
inline bool IsSystemLitter(const QString &name)
{
    return name.startsWith(QLatin1String("._"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String(".DS_"), Qt::CaseInsensitive);
}

} // namespace TransferFiles
