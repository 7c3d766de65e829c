// One open show editor window, keyed by the controller's serial number and
// the path the show was asked for (an archive's own path, never its working
// folder).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

struct NavigatorEditorWindowListItem
{
    QPointer<QObject> editorWindow;
    qint64 pingInterface = 0;
    QString serialNumber;
    QString showPath;
    // Offline shows: the device and inode of the archive or folder, so that
    // two paths naming one file are one show; 0 when unknown.
    quint64 fileDevice = 0;
    quint64 fileInode = 0;
};
