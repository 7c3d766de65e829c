// Held while the application object is made. Where Qt can start none of its
// platforms (no display named, or one that cannot be opened) it would abort
// (status 134, "Reinstalling the application may fix this problem", a core);
// the watch ends the start instead with the program's own line saying that no
// display was found and how to give one, or, where the platform asked for
// (QT_QPA_PLATFORM, or Qt's -platform, which wins) is none installed, that it
// is not available and which are, and status 1. Qt's messages meanwhile
// are held: given on once the platform stands, left out when it failed
// (QT_DEBUG_PLUGINS=1 gives them before the line).
#pragma once

#include <QStringList>

class DisplayWatch
{
public:
    // qtArguments: the application object's arguments (for -platform).
    explicit DisplayWatch(const QStringList &qtArguments = {});
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

    // The application object stands: the held messages go on, and Qt's
    // messages go where they went before.
    void Release();

    // The line, for the display variables as they are set.
    static const char *NoDisplayLine();
    // The line when none of the platforms asked for is installed, else empty:
    // asked as QT_QPA_PLATFORM or -platform holds them ("wayland;xcb", each
    // maybe with its options after ":"), installed as Qt's plug-ins name them.
    static QByteArray UnavailablePlatformLine(const QString &asked, bool askedByArgument,
                                              const QStringList &installed);
    // The platforms' names in Qt's platform plug-in folders, sorted.
    static QStringList InstalledPlatforms();
};
