// Installs a device plug-in from a package (".m2p") or a folder: a working
// copy in the program's temporary folder, the checks of its "meta.json", the
// question (always: the package is code that runs on the controller), the
// upload through the window's queue onto "plugins/<name>/", and, only when
// that succeeded, the reload command and a new listing. The working copy is
// removed however the installation ends. Qt Core and the show layer only.
#pragma once

#include <QString>

class EditorHost;
class QWidget;

namespace PluginInstaller {

// What a working copy's "meta.json" says.
struct Package
{
    QString name;
    QString version;
    QString author;
};

// The Dravish texts of a plug-in change, the name escaped as a JavaScript string.
QString ReloadCommand(const QString &name);
QString RemovedCommand(const QString &name);

// A name that may be a folder under "plugins/" and an argument of those
// commands: an acceptable file name, no "'" and no leading ".".
bool IsAcceptablePluginName(const QString &name);

// Reads and checks working/meta.json; false when missing, unreadable, not an
// object or with a refused name, with the user's sentence saying which in *why.
bool ReadPackage(const QString &working, Package &package, QString *why = nullptr);

// The question before an install: the action button, the message and its
// explanation. installedVersion is null when no plug-in of the name exists.
struct Question
{
    QString action;
    QString text;
    QString explanation;
};
Question QuestionFor(const Package &package, const QString &installedName, const QString &installedVersion,
                     bool installed);

// The whole installation of a chosen or dropped item; false when it stopped
// before anything was queued (refused, failed or cancelled).
bool Install(EditorHost *host, const QString &item);

} // namespace PluginInstaller
