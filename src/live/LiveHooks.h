// What the live views ask of the tools folder, which they may not include: the
// debug-category window of the system log view. The application installs the
// real answer at start-up; until then the stand-in writes what was asked to
// the debug log and to Recorded() and opens nothing.
#pragma once

#include <QStringList>
#include <functional>

class Morvantis;
class QWidget;

namespace LiveHooks {

// Shows the shared debug-category window modally over window, its boxes from
// flags, sending the chosen mask to device itself.
using LogDebugOpener = std::function<void(QWidget *window, Morvantis *device, qint64 flags)>;

void SetLogDebugOpener(LogDebugOpener opener);
// Back to the stand-ins (and an empty record).
void ResetAll();

void OpenLogDebugWindow(QWidget *window, Morvantis *device, qint64 flags);

// What the stand-ins were asked, one line each ("Log debug 5").
QStringList &Recorded();

} // namespace LiveHooks
