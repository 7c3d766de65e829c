#pragma once

#include <functional>

class QWidget;

// Ending the program as desktop programs do: every window is closed as its
// user closes it; a window that refuses its close cancels the quit (it stays
// open on what it refused), one that defers its close (it closes itself once
// its stores are done) makes the quit wait, and the program ends once every
// window has closed. The menu's Quit and the navigator's close both end here.
namespace QuitWhenClosed {

void Quit();

// The program's main window closes after every other window has closed, so
// it stays when another refuses (it is the way back to everything else).
void ClosesLast(QWidget *window);

// Called by a window's closeEvent as it ignores the close because it closes
// itself later; a quit under way then waits for it.
void Deferred(QWidget *window);

// Called by a window that deferred its close and then kept itself open (its
// user chose to stay on its edits): a quit waiting for it stops.
void Refused(QWidget *window);

// True from a Quit until it ends the program or a window cancels it.
bool Quitting();

// How the program ends once every window has closed (the event loop's exit);
// tests install a recorder, an empty function puts the exit back.
using Ending = std::function<void()>;
void SetEnding(Ending ending);

} // namespace QuitWhenClosed
