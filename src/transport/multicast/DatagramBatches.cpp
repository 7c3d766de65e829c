#include "transport/multicast/DatagramBatches.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <ctime>

namespace DatagramBatches {

namespace {

constexpr int kBatch = 64;

qint64 RealtimeNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

void StampArrivals(QUdpSocket *socket)
{
    if (!socket || socket->socketDescriptor() < 0)
        return;
    const int on = 1;
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

qint64 ReadWaiting(QUdpSocket *socket, qsizetype maxSize, const std::function<void(const Datagram &)> &take,
                   Answering answering)
{
    if (!socket || socket->socketDescriptor() < 0 || !socket->hasPendingDatagrams())
        return 0;
    qint64 count = 0;
    if (answering == Answering::Notifications) {
        const QNetworkDatagram first = socket->receiveDatagram(maxSize);
        if (!first.isValid())
            return 0;
        const QByteArray firstData = first.data();
        take({ QByteArrayView(firstData), first.senderAddress().toIPv4Address(),
               first.destinationAddress().toIPv4Address(), std::nullopt });
        count = 1;
    }

    // The system stamps arrivals on its real-time clock; every age counts
    // back from one reading, so that a caller's clock read with it times them all.
    const qint64 readAt = RealtimeNs();
    const int descriptor = int(socket->socketDescriptor());
    const size_t size = size_t(qMax<qsizetype>(maxSize, 1));
    const std::unique_ptr<char[]> buffer(new char[size * kBatch]);
    std::array<mmsghdr, kBatch> messages;
    std::array<iovec, kBatch> pieces;
    std::array<sockaddr_in, kBatch> senders;
    // The destination comes as IP_PKTINFO, which Qt turns on for its UDP
    // sockets; the arrival as SO_TIMESTAMPNS where StampArrivals asked for it.
    struct alignas(cmsghdr) Control
    {
        char bytes[CMSG_SPACE(sizeof(in_pktinfo)) + CMSG_SPACE(sizeof(timespec))];
    };
    std::array<Control, kBatch> controls;
    for (;;) {
        for (int i = 0; i < kBatch; ++i) {
            pieces[size_t(i)] = { buffer.get() + size * size_t(i), size };
            msghdr &header = messages[size_t(i)].msg_hdr;
            header = {};
            header.msg_name = &senders[size_t(i)];
            header.msg_namelen = sizeof(sockaddr_in);
            header.msg_iov = &pieces[size_t(i)];
            header.msg_iovlen = 1;
            header.msg_control = controls[size_t(i)].bytes;
            header.msg_controllen = sizeof(Control::bytes);
        }
        const int read = ::recvmmsg(descriptor, messages.data(), kBatch, MSG_DONTWAIT, nullptr);
        if (read < 0 && errno == EINTR)
            continue;
        // Nothing left (or an error the socket's next read reports).
        if (read <= 0)
            break;
        for (int i = 0; i < read; ++i) {
            msghdr &header = messages[size_t(i)].msg_hdr;
            Datagram datagram;
            datagram.data = QByteArrayView(static_cast<const char *>(pieces[size_t(i)].iov_base),
                                           qsizetype(qMin<size_t>(messages[size_t(i)].msg_len, size)));
            if (header.msg_namelen >= sizeof(sockaddr_in) && senders[size_t(i)].sin_family == AF_INET)
                datagram.sender = ntohl(senders[size_t(i)].sin_addr.s_addr);
            for (cmsghdr *control = CMSG_FIRSTHDR(&header); control;
                 control = CMSG_NXTHDR(&header, control)) {
                if (control->cmsg_level == IPPROTO_IP && control->cmsg_type == IP_PKTINFO) {
                    in_pktinfo info;
                    std::memcpy(&info, CMSG_DATA(control), sizeof info);
                    datagram.destination = ntohl(info.ipi_addr.s_addr);
                } else if (control->cmsg_level == SOL_SOCKET && control->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp;
                    std::memcpy(&stamp, CMSG_DATA(control), sizeof stamp);
                    datagram.ageNs = readAt - (qint64(stamp.tv_sec) * 1000000000 + stamp.tv_nsec);
                }
            }
            take(datagram);
        }
        count += read;
        if (read < kBatch)
            break;
    }
    return count;
}

} // namespace DatagramBatches
