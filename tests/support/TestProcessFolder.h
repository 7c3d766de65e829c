// One temporary folder for everything a test process makes there (its home,
// its fixtures' and peers' folders, its children's): TMPDIR points inside it.
// It goes when the process ends, however it ends (killed by a run's time-out
// too, with every process it started): a small watcher outside the process's
// tree, in a session of its own, waits until the process's end closes their
// pipe, then removes the folder, again while a peer that is still ending
// writes into it.
#pragma once

#include <QByteArray>

namespace TestProcessFolder {

// Makes the folder in the temporary folder of the environment, starts its
// watcher and points TMPDIR at it; the folder's path, or empty (and TMPDIR
// untouched) when it cannot be made. Call it first, before any thread starts.
QByteArray Make();

} // namespace TestProcessFolder
