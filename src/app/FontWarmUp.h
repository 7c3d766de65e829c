// Fills Qt's font database on a thread of its own while the start goes on: it
// is the longest single step of a start (fontconfig reads its configuration
// files and caches), and until now the first text laid out waited for all of
// it. The database is shared and locked: text laid out meanwhile waits only
// for the rest, and when it comes first it fills the database itself, as
// before, and the thread then finds it filled.
#pragma once

#include <memory>

class QThread;

class FontWarmUp
{
public:
    // Starts at once; the application object must exist.
    FontWarmUp();
    // Waits for the thread, which must not outlive the application object.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::unique_ptr<QThread> mThread;
};
