// Preloaded into a test process by the harness tests: sends the process the
// signal OV_SIGNAL_AT_FOLDER names (INT, TERM, HUP) right after its first
// mkdtemp, as a Ctrl-C that comes while the process makes its folder. Built
// without the sanitizers: it is loaded before their runtime.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

extern "C" char *mkdtemp(char *name)
{
    using Make = char *(*)(char *);
    static const Make next = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "mkdtemp"));
    static bool sent = false;
    char *made = next(name);
    const char *which = std::getenv("OV_SIGNAL_AT_FOLDER");
    if (made && which && !sent) {
        sent = true;
        const int signal = std::strcmp(which, "TERM") == 0 ? SIGTERM
            : std::strcmp(which, "HUP") == 0               ? SIGHUP
                                                           : SIGINT;
        ::raise(signal);
    }
    return made;
}
