// What several fuzz targets share: an application object (the replay program
// makes one; a libFuzzer binary does not) and the check that stops a run.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace FuzzSupport {

// An abort, not an exception: libFuzzer records the input that broke the promise.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Files written past this size fail as on a full disk: an archive target's
// campaign must not fill a shared disk with what a small input unpacks to.
inline void BoundWrittenFiles()
{
    static const bool bounded = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(16) << 20);
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }();
    Check(bounded);
}

// A temporary folder removed by its bytes at the end: Qt's removal passes over
// names that are no UTF-8, which an archive may well hold.
class Sandbox
{
public:
    Sandbox() { mFolder.setAutoRemove(false); }
    ~Sandbox()
    {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(mFolder.path()).toStdString(), ignored);
    }
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    bool isValid() const { return mFolder.isValid(); }
    QString path() const { return mFolder.path(); }
    QString filePath(const QString &name) const { return mFolder.filePath(name); }

private:
    QTemporaryDir mFolder;
};

} // namespace FuzzSupport
