// The viewport size chooser as the station panel sees it. The chooser window
// lives in tools/ (same rank as editors/), so app/ installs the opener that
// shows it. Until then the stand-in records each opening and answers with the
// next scripted size (nothing when none, as a cancelled chooser).
#pragma once

#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace ViewportChooserHook {

// Runs once for a chosen width and height.
using Chosen = std::function<void(qint64 width, qint64 height)>;
using Opener = std::function<void(QWidget *over, Chosen chosen)>;

void SetOpener(Opener opener);
void Open(QWidget *over, Chosen chosen);

// ---- The stand-in (the opener until one is set)
void Script(const QSize &size);
// "Viewport chooser" for each opening.
QStringList Recorded();
void ResetAll();

} // namespace ViewportChooserHook
