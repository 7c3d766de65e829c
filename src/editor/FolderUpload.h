// The folder upload of an editor window's queue: a local tree stored under
// ".TEMP_<leaf>/" beside its destination, then moved onto it only when every
// step went well; after a failure the temporary folder is deleted instead and
// the user told which file failed. done hears 0 on success, else the failing
// status, and runs last.
#pragma once

#include "show/async/AsyncItem.h"

class QObject;

namespace FolderUpload {

// host: the window's queue, also a QObject (steps run only while it lives).
void Queue(ShowFileHost *host, const QString &localPath, const QString &remotePath,
           AsyncItem::CallbackDelegate done);

// Names an upload leaves out: resource forks, Finder records, broken names.
bool Skipped(const QString &name);

} // namespace FolderUpload
