// The program's start-up, in its fixed order: file types, the application
// object with its menu bar and commands, the device layer's hooks, then the
// splash as the first window and the application's opening.
#pragma once

#include <QStringList>

class App;
class DocumentForwarder;

namespace StartUp {

// File types, App, the commands and the device hooks; the caller owns App.
App *EarlyStartup();
// The editor windows' consoles: the container, its focus and the focus it
// tells the window it lost (part of EarlyStartup).
void InstallConsoleHooks();
// The splash, then App::Opening as the first work of the event loop.
void LateStartup(App *app);
// Hands each command-line item to the application: files are documents
// (kept until the launch is complete); URLs are accepted and ignored.
void HandOver(App *app, const QStringList &items);
// Lets the forwarder's documents reach the application.
void Connect(App *app, DocumentForwarder *forwarder);

} // namespace StartUp
