// Preloaded into the program by a test: names on standard error each change of
// the environment, and whether a thread had been started before it. glibc's
// getenv takes no lock, so a thread reading the environment meanwhile (as
// fontconfig does) may read freed memory. Built without the sanitizers: it is
// loaded before their runtime.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>

namespace {

std::atomic<int> gThreads { 0 };

template<typename Function> Function Next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The name only: a value may be a secret.
void Note(const char *call, const char *name, size_t length)
{
    std::fprintf(stderr, "environment-guard: %s %.*s%s\n", call, int(length), name,
                 gThreads.load() ? " with threads" : "");
}

} // namespace

extern "C" {

int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*routine)(void *), void *argument)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Create next = Next<Create>("pthread_create");
    ++gThreads;
    return next(thread, attributes, routine, argument);
}

int setenv(const char *name, const char *value, int overwrite)
{
    using Set = int (*)(const char *, const char *, int);
    static const Set next = Next<Set>("setenv");
    Note("setenv", name, std::strlen(name));
    return next(name, value, overwrite);
}

int unsetenv(const char *name)
{
    using Unset = int (*)(const char *);
    static const Unset next = Next<Unset>("unsetenv");
    Note("unsetenv", name, std::strlen(name));
    return next(name);
}

int putenv(char *assignment)
{
    using Put = int (*)(char *);
    static const Put next = Next<Put>("putenv");
    const char *equals = std::strchr(assignment, '=');
    Note("putenv", assignment, equals ? size_t(equals - assignment) : std::strlen(assignment));
    return next(assignment);
}

int clearenv()
{
    using Clear = int (*)();
    static const Clear next = Next<Clear>("clearenv");
    Note("clearenv", "", 0);
    return next();
}

} // extern "C"
