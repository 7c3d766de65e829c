/*
 * Puts its own bind() in front of the C library's to notice discovery ports bound in the shared
 * network namespace. Install() records that namespace and the reporter; each later bind is checked
 * against both and then passed on unchanged.
 */
#include "DiscoveryPortGuard.h"

#include "PrivateNetwork.h"
#include "device/registry/DiscoverySockets.h"
#include "transport/lintra/LintraDefinitions.h"

#include <cstdio>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// Null until Install() runs; until then binds pass through unreported.
void (*gReport)(const char *message) = nullptr;

// The port in host byte order. The length is checked before the cast so that a short address is
// never read past its end; other families, such as Unix sockets, give 0.
quint16 PortOf(const sockaddr *address, socklen_t length)
{
    if (address && address->sa_family == AF_INET && length >= socklen_t(sizeof(sockaddr_in)))
        return ntohs(reinterpret_cast<const sockaddr_in *>(address)->sin_port);
    if (address && address->sa_family == AF_INET6 && length >= socklen_t(sizeof(sockaddr_in6)))
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(address)->sin6_port);
    return 0;
}

} // namespace

namespace DiscoveryPortGuard {

void Install(void (*report)(const char *message))
{
    // Noted before the reporter is set, since a bind is compared with this namespace as soon as
    // gReport is non-null.
    PrivateNetwork::NoteSharedNamespace();
    gReport = report;
}

} // namespace DiscoveryPortGuard

// Defined in the test program, it stands before the C library's for every
// library the program loads (Qt's sockets too), and hands each call on to it.
extern "C" int bind(int fd, const sockaddr *address, socklen_t length) noexcept
{
    using Bind = int (*)(int, const sockaddr *, socklen_t);
    // RTLD_NEXT finds the definition after this one; a plain call to bind would recurse. Looked up
    // once, at the first call.
    static const Bind next = reinterpret_cast<Bind>(::dlsym(RTLD_NEXT, "bind"));
    const quint16 port = PortOf(address, length);
    if (gReport && (port == DiscoverySockets::kTextPort || port == LintraDefinitions::LintraPort)
        && PrivateNetwork::InSharedNamespace()) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "UDP port %u bound in the network namespace every case shares: give the case "
                      "a PrivateNetwork before its first socket",
                      unsigned(port));
        gReport(message);
    }
    // Called last, so that errno is still the real bind's when the caller reads it, whatever the
    // reporter did.
    return next(fd, address, length);
}
