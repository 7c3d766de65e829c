#include "show/archive/LibArchive.h"

#include <dlfcn.h>

namespace LibArchive {

namespace {

struct Loaded
{
    Functions functions;
    QString failure;
};

Loaded Load()
{
    Loaded loaded;
    // Local: nothing else in the program resolves to it by accident.
    void *library = dlopen(OV_LIBARCHIVE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.failure = QStringLiteral("libarchive could not be loaded: ") + QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    Functions functions;
    QString missing;
#define OV_LIBARCHIVE_RESOLVE(name)                                                                            \
    functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                               \
    if (!functions.name && missing.isEmpty())                                                                  \
        missing = QStringLiteral(#name);
    OV_LIBARCHIVE_FUNCTIONS(OV_LIBARCHIVE_RESOLVE)
#undef OV_LIBARCHIVE_RESOLVE
    if (!missing.isEmpty()) {
        // All or nothing: a half table would crash at its first gap.
        dlclose(library);
        loaded.failure = QStringLiteral("libarchive lacks ") + missing;
        return loaded;
    }
    // Stays loaded for the program's life: its objects may outlive any caller.
    loaded.functions = functions;
    return loaded;
}

// Made once, by whichever thread asks first.
const Loaded &Shared()
{
    static const Loaded loaded = Load();
    return loaded;
}

} // namespace

bool Available(QString *failure)
{
    const Loaded &loaded = Shared();
    if (!loaded.failure.isEmpty() && failure)
        *failure = loaded.failure;
    return loaded.failure.isEmpty();
}

const Functions &Api()
{
    return Shared().functions;
}

} // namespace LibArchive
