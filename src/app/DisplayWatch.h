// Held while the application object is made. Where Qt can start none of its
// platforms (no display named, or one that cannot be opened) it would abort
// (status 134, "Reinstalling the application may fix this problem", a core);
// the watch ends the start instead with the program's own line saying that no
// display was found and how to give one, and status 1. Qt's messages meanwhile
// are held: given on once the platform stands, left out when it failed
// (QT_DEBUG_PLUGINS=1 gives them before the line).
#pragma once

class DisplayWatch
{
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

    // The application object stands: the held messages go on, and Qt's
    // messages go where they went before.
    void Release();

    // The line, for the display variables as they are set.
    static const char *NoDisplayLine();
};
