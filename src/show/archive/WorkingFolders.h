// The working folders of show archives opened for editing: each opening gets
// a fresh folder of its own in the program's temporary folder, named after the
// archive with a unique suffix, so that two archives of one file name never
// share one and nothing is deleted by name.
#pragma once

#include <QString>

namespace WorkingFolders {

// A new empty folder "<archive file name>-XXXXXX"; throws RuntimeException
// when none can be made.
QString Create(const QString &archivePath);

// The editor window's close routine for an archive: packs the folder back
// when changed; deletes the folder after a successful pack or when unchanged.
// A failed pack keeps the folder (it may hold the only copy of the edits),
// says so and returns false.
bool Finish(const QString &workingFolder, const QString &bundlePath, bool changed);

} // namespace WorkingFolders
