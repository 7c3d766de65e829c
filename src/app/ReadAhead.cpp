/*
 * Gives each of two slow Qt lookups its own thread and drops the results, since the filled caches
 * inside Qt are what counts.
 */
#include "app/ReadAhead.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QThread>

ReadAhead::ReadAhead()
{
    mThreads.emplace_back(QThread::create([] { QFontDatabase::families(); }));
    mThreads.emplace_back(QThread::create([] { QImageReader::supportedImageFormats(); }));
    for (const std::unique_ptr<QThread> &thread : mThreads)
        thread->start();
}

ReadAhead::~ReadAhead()
{
    for (const std::unique_ptr<QThread> &thread : mThreads)
        thread->wait();
}
