// What the first windows need and Qt reads on first use, read on threads of
// their own while the start goes on: the font database (fontconfig's
// configuration files and caches, the longest single step of a start) and the
// image format plug-ins (the first picture read loads every one of them).
// Both are shared and locked: a first use meanwhile waits only for the rest,
// and one that comes first reads them itself, as before, and the thread then
// finds them read.
#pragma once

#include <memory>
#include <vector>

class QThread;

class ReadAhead
{
public:
    // Starts at once; the application object must exist.
    ReadAhead();
    // Waits for the threads, which must not outlive the application object.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

private:
    std::vector<std::unique_ptr<QThread>> mThreads;
};
