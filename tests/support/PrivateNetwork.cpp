/*
 * Gives the calling thread a network namespace of its own with unshare(), then brings up lo and
 * adds veth pairs there through ioctl, the ip program and /proc/sys. A descriptor opened on the
 * old namespace beforehand is the way back, handed to setns() at destruction. Namespaces belong to
 * threads here, so one object is built, used and destroyed in one thread. A failing step puts its
 * reason in mError, and a later success does not clear it.
 */
#include "PrivateNetwork.h"
#include "ProgramWait.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so it has to be called before another system call, close() included, can overwrite
// it.
QString SystemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// lo starts down in a new namespace, and without the multicast flag.
QString BringLoopbackUp()
{
    // The socket carries no traffic: interface ioctls need one, and they act on the namespace it
    // was created in, so this runs after unshare().
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return SystemError("socket");
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    QString failure;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) < 0) {
        failure = SystemError("SIOCGIFFLAGS lo");
    } else {
        // Adds two flags to those just read, because SIOCSIFFLAGS sets the whole word and would
        // otherwise clear the rest.
        request.ifr_flags = short(request.ifr_flags | IFF_UP | IFF_MULTICAST);
        if (::ioctl(fd, SIOCSIFFLAGS, &request) < 0)
            failure = SystemError("SIOCSIFFLAGS lo");
    }
    ::close(fd);
    return failure;
}

struct NamespaceID
{
    dev_t device = 0;
    ino_t inode = 0;
};
NamespaceID gShared;

NamespaceID CallingThreadsNamespace()
{
    struct stat status {};
    // On failure both numbers stay 0, which InSharedNamespace() never takes for a match.
    if (::stat("/proc/thread-self/ns/net", &status) != 0)
        return {};
    return { status.st_dev, status.st_ino };
}

} // namespace

PrivateNetwork::PrivateNetwork()
{
    // Opened before unshare(), after which the same path names the new namespace. Off the main
    // thread, /proc/self would show the main thread's namespace instead.
    mOriginal = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (mOriginal < 0) {
        mError = SystemError("open /proc/thread-self/ns/net");
        return;
    }
    if (::unshare(CLONE_NEWNET) < 0) {
        mError = SystemError("unshare(CLONE_NEWNET)");
        ::close(mOriginal);
        mOriginal = -1;
        return;
    }
    // A failure here keeps mOriginal open, as the thread has already moved and the destructor must
    // still bring it back.
    mError = BringLoopbackUp();
}

PrivateNetwork::~PrivateNetwork()
{
    if (mOriginal >= 0) {
        ::setns(mOriginal, CLONE_NEWNET);
        ::close(mOriginal);
    }
}

bool PrivateNetwork::ip(const QStringList &arguments)
{
    // With folders given, findExecutable() searches these and not PATH. The program starts from
    // this thread and so inherits its namespace.
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("ip"),
        { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin") });
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ran = process.waitForFinished(TestSupport::kProgramWaitMs);
    if (ran && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    mError = QStringLiteral("ip %1: %2")
                 .arg(arguments.join(QLatin1Char(' ')),
                      QString::fromLocal8Bit(process.readAll()) + process.errorString());
    return false;
}

bool PrivateNetwork::addVethPair(const QString &nameA, const QString &addressA, const QString &nameB,
                                 const QString &addressB)
{
    if (!ip({ QStringLiteral("link"), QStringLiteral("add"), nameA, QStringLiteral("type"),
              QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), nameB }))
        return false;
    // The pair exists from here on; a step that fails returns at once and leaves it in place.
    for (const auto &[name, address] : { std::pair(nameA, addressA), std::pair(nameB, addressB) }) {
        if (!address.isEmpty()
            && !ip({ QStringLiteral("addr"), QStringLiteral("add"), address, QStringLiteral("dev"), name }))
            return false;
        if (!ip({ QStringLiteral("link"), QStringLiteral("set"), name, QStringLiteral("multicast"),
                  QStringLiteral("on"), QStringLiteral("up") }))
            return false;
        // Both ends live here: what one sends arrives at the other from a local
        // address, which the kernel drops as martian unless told otherwise.
        if (!setInterfaceOption(name, QStringLiteral("accept_local"), "1")
            || !setInterfaceOption(name, QStringLiteral("rp_filter"), "0"))
            return false;
    }
    return true;
}

bool PrivateNetwork::setInterfaceOption(const QString &interface, const QString &option,
                                        const QByteArray &value)
{
    // /proc/sys/net shows the namespace of the thread that opens it.
    QFile file(QStringLiteral("/proc/sys/net/ipv4/conf/%1/%2").arg(interface, option));
    if (file.open(QIODevice::WriteOnly) && file.write(value) == value.size())
        return true;
    mError = file.fileName() + QStringLiteral(": ") + file.errorString();
    return false;
}

void PrivateNetwork::NoteSharedNamespace()
{
    gShared = CallingThreadsNamespace();
}

bool PrivateNetwork::InSharedNamespace()
{
    // An inode of 0 means nothing was noted.
    if (gShared.inode == 0)
        return false;
    const NamespaceID now = CallingThreadsNamespace();
    return now.inode == gShared.inode && now.device == gShared.device;
}

QNetworkInterface PrivateNetwork::loopback()
{
    return QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
}
