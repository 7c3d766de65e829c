/*
 * Takes over Qt's message handler while the application object is being made, and turns a failed
 * platform start into one line of the program's own and exit status 1. The constructor reads the
 * platform options and installs Watch, which queues every message until Release puts the earlier
 * handler back and passes the queue on. A fatal message that comes before Qt has a platform name
 * ends the process there, with a line chosen from the platforms asked for and those installed. The
 * state is kept in statics because a message handler is a plain function, so one watch at a time
 * can exist.
 */
#include "app/DisplayWatch.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Qt's message context holds bare pointers that need not outlive the handler call, so the strings
// are copied. A null pointer becomes a null QByteArray, which GiveOn turns back into nullptr.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// The handler that was in place before Watch; Release installs it again.
QtMessageHandler sPrevious = nullptr;
bool sWatching = false;
std::vector<HeldMessage> sHeld;
// The -platform value of the application object's arguments; empty without one.
QString sPlatformArgument;
QString sPluginPathArgument;

// The line that ends a start whose platform did not start.
QByteArray FailureLine()
{
    const bool byArgument = !sPlatformArgument.isEmpty();
    const QString asked = byArgument ? sPlatformArgument : qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!asked.isEmpty()) {
        // The line comes back empty when at least one platform asked for is installed. The plug-in
        // is then not what is lacking, and the display line below is used.
        const QByteArray line
            = DisplayWatch::UnavailablePlatformLine(asked, byArgument, DisplayWatch::InstalledPlatforms());
        if (!line.isEmpty())
            return line;
    }
    return DisplayWatch::NoDisplayLine();
}

void GiveOn(const HeldMessage &message)
{
    const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                     message.function.isNull() ? nullptr : message.function.constData(),
                                     message.category.isNull() ? nullptr : message.category.constData());
    if (sPrevious)
        sPrevious(message.type, context, message.text);
}

void GiveOnHeld()
{
    std::vector<HeldMessage> held;
    // Emptied before the first message goes out, so no message is given on twice.
    held.swap(sHeld);
    for (const HeldMessage &message : held)
        GiveOn(message);
}

void Watch(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HeldMessage message { type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                          context.line, text };
    if (type != QtFatalMsg) {
        sHeld.push_back(std::move(message));
        return;
    }
    // Qt names its platform once one has started: a fatal message before
    // that is its account of none starting, after which it aborts.
    if (QGuiApplication::platformName().isEmpty()) {
        // Here the held messages and Qt's own fatal text come first, and the short line still ends
        // the output.
        if (qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0) {
            GiveOnHeld();
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
        std::fprintf(stderr, "%s\n", FailureLine().constData());
        // _Exit runs no destructors or exit handlers and need not flush stdio, hence the flush by
        // hand. Returning instead would let Qt abort the process.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // A platform stands, so this is an ordinary fatal message: the older ones go first to keep
    // their order, and Qt aborts once the handler returns.
    GiveOnHeld();
    GiveOn(message);
}

} // namespace

DisplayWatch::DisplayWatch(const QStringList &qtArguments)
{
    // Qt reads its options up to the web engine's; the last of each counts.
    sPlatformArgument.clear();
    sPluginPathArgument.clear();
    // An option in last place has no value and is passed over. The inner ++i steps over a value,
    // so it is not read as an option itself: "-platform xcb -platform offscreen" leaves
    // "offscreen".
    for (qsizetype i = 0; i + 1 < qtArguments.size(); ++i) {
        if (qtArguments[i] == QLatin1String("--webEngineArgs"))
            break;
        if (qtArguments[i] == QLatin1String("-platform"))
            sPlatformArgument = qtArguments[++i];
        else if (qtArguments[i] == QLatin1String("-platformpluginpath"))
            sPluginPathArgument = qtArguments[++i];
    }
    sHeld.clear();
    sWatching = true;
    // Installed last, when the queue is empty and the options are known, since Watch may be called
    // from here on.
    sPrevious = qInstallMessageHandler(&Watch);
}

DisplayWatch::~DisplayWatch()
{
    Release();
}

void DisplayWatch::Release()
{
    // The destructor calls this again after an explicit Release. Without the flag, that second
    // call would replace a handler installed in between.
    if (!sWatching)
        return;
    sWatching = false;
    // Put back before the queue goes out; a message logged after the queue was emptied would
    // otherwise be held with nobody to release it.
    qInstallMessageHandler(sPrevious);
    GiveOnHeld();
}

const char *DisplayWatch::NoDisplayLine()
{
    // The variables that chose the platform and its display, where set.
    QByteArray chosen;
    // With QT_QPA_PLATFORM=xcb and DISPLAY=:1 this gives " (QT_QPA_PLATFORM=xcb, DISPLAY=:1)";
    // with none set it stays empty.
    for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        if (const QByteArray value = qgetenv(name); !value.isEmpty())
            chosen += (chosen.isEmpty() ? " (" : ", ") + QByteArray(name) + '=' + value;
    if (!chosen.isEmpty())
        chosen += ')';
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static QByteArray line;
    line = "Ostrand Vavazi: no display was found" + chosen
        + "; set DISPLAY (or WAYLAND_DISPLAY) to one, or run --screenshot with QT_QPA_PLATFORM=offscreen.";
    return line.constData();
}

QByteArray DisplayWatch::UnavailablePlatformLine(const QString &asked, bool askedByArgument,
                                                 const QStringList &installed)
{
    QStringList names;
    for (const QString &entry : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Options after the colon are cut off for the comparison: "wayland;xcb:a=b" is looked up
        // as "wayland" and "xcb".
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name.isEmpty())
            continue;
        if (installed.contains(name, Qt::CaseInsensitive))
            return {};
        names << QLatin1Char('"') + name + QLatin1Char('"');
    }
    // A value such as ";" or ":a" names no platform, so there is nothing to report as unavailable.
    if (names.isEmpty())
        return {};
    const QString given
        = askedByArgument ? QStringLiteral("-platform ") + asked : QStringLiteral("QT_QPA_PLATFORM=") + asked;
    const QString which = names.size() == 1
        ? QStringLiteral("the platform %1 is not available").arg(names.first())
        : QStringLiteral("the platforms %1 are not available").arg(names.join(QStringLiteral(", ")));
    const QString here = installed.isEmpty()
        ? QStringLiteral("no platform is installed")
        : QStringLiteral("the ones installed are ") + installed.join(QStringLiteral(", "));
    // The three texts are put in by one arg call, so a "%1" inside the user's value is not taken
    // for a placeholder.
    return QStringLiteral("Ostrand Vavazi: %1 (%2); %3.").arg(which, given, here).toLocal8Bit();
}

QStringList DisplayWatch::InstalledPlatforms()
{
    // Where Qt looks for them: the plug-in path asked for, then each plug-in
    // folder's "platforms".
    QStringList folders;
    const QString pluginPath = !sPluginPathArgument.isEmpty()
        ? sPluginPathArgument
        : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!pluginPath.isEmpty())
        folders << pluginPath;
    for (const QString &folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    QStringList names;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            // The metadata is read without loading the plug-in. A file that is no plug-in has none
            // and adds no name.
            const QJsonObject data = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key :
                 data.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
                if (!key.toString().isEmpty() && !names.contains(key.toString(), Qt::CaseInsensitive))
                    names << key.toString();
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}
