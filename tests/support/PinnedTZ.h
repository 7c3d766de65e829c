// Sets TZ for one test or benchmark and puts back what was there; a null zone
// leaves TZ as it is.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <time.h>

class PinnedTZ
{
public:
    explicit PinnedTZ(const char *zone)
        : mSet(zone != nullptr)
        , mHad(qEnvironmentVariableIsSet("TZ"))
        , mOld(qgetenv("TZ"))
    {
        if (mSet) {
            qputenv("TZ", zone);
            tzset();
        }
    }
    ~PinnedTZ()
    {
        if (!mSet)
            return;
        if (mHad)
            qputenv("TZ", mOld);
        else
            qunsetenv("TZ");
        tzset();
    }
    PinnedTZ(const PinnedTZ &) = delete;
    PinnedTZ &operator=(const PinnedTZ &) = delete;

private:
    bool mSet;
    bool mHad;
    QByteArray mOld;
};
