// The program's maker of web page views: the first view loads the web-view
// plug-in (and with it the web engine) from the first folder that has it; the
// start itself never loads either.
#pragma once

#include <QStringList>

namespace HTMLViewPlugin {

// Before the application object: pages reach screen readers, and as root
// the web engine's sandbox cannot start. Answers whether the sandbox was
// turned off. (The OpenGL context the web engine shares its own with is made
// when the plug-in first loads.)
bool PrepareWebEngine();

// Beside the program, then its installed place.
QStringList ProgramFolders();
void Install(const QStringList &folders = ProgramFolders());

} // namespace HTMLViewPlugin
