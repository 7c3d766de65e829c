/*
 * Has a worker thread ask Qt for its font families, joined on destruction.
 */
#include "app/FontWarmUp.h"

#include <QFontDatabase>
#include <QThread>

FontWarmUp::FontWarmUp()
    : mThread(QThread::create([] { QFontDatabase::families(); }))
{
    mThread->start();
}

FontWarmUp::~FontWarmUp()
{
    mThread->wait();
}
