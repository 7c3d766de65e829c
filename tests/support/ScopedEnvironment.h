// Sets an environment variable for a scope and puts back what was there (or
// nothing) however the scope ends, a failed assertion's return included: a
// variable left on a folder the case removed breaks every later case of the
// same process (the test main fails a case that leaves one changed).
#pragma once

#include <QByteArray>
#include <QtGlobal>

class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char *name, const QByteArray &value)
        : mName(name)
        , mHad(qEnvironmentVariableIsSet(name))
        , mOld(qgetenv(name))
    {
        qputenv(mName, value);
    }
    ~ScopedEnvironmentVariable()
    {
        if (mHad)
            qputenv(mName, mOld);
        else
            qunsetenv(mName);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

private:
    const char *mName;
    bool mHad;
    QByteArray mOld;
};
