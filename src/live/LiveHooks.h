// What the live views ask of the tools folder, which they may not include: the
// debug-category window of the system log view and the module monitor's
// receive-threshold dialog. The application installs the real answers at
// start-up; until then the stand-ins write what was asked to the debug log and
// to Recorded() and open nothing; the threshold's stand-in answers with the
// next scripted value.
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
// Asks for a receive threshold of 0 to 4095 window-modally over anchor's
// window, starting at start; done runs at most once, with the value set.
using ThresholdOpener = std::function<void(QWidget *anchor, Morvantis *device, qint64 start,
                                           std::function<void(qint64 threshold)> done)>;
void SetThresholdOpener(ThresholdOpener opener);
// Back to the stand-ins (and an empty record).
void ResetAll();

void OpenLogDebugWindow(QWidget *window, Morvantis *device, qint64 flags);
void OpenThresholdWindow(QWidget *anchor, Morvantis *device, qint64 start, std::function<void(qint64)> done);
// The stand-in's answer to its next opening ("Threshold 1800" is recorded);
// without one it answers nothing, as a cancelled dialog.
void ScriptThreshold(qint64 threshold);

// What the stand-ins were asked, one line each ("Log debug 5", "Threshold 1800").
QStringList &Recorded();

} // namespace LiveHooks
