#include "transport/multicast/DatagramBatches.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>

namespace DatagramBatches {

namespace {

constexpr int kBatch = 64;

} // namespace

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
               first.destinationAddress().toIPv4Address() });
        count = 1;
    }

    const int descriptor = int(socket->socketDescriptor());
    const size_t size = size_t(qMax<qsizetype>(maxSize, 1));
    const std::unique_ptr<char[]> buffer(new char[size * kBatch]);
    std::array<mmsghdr, kBatch> messages;
    std::array<iovec, kBatch> pieces;
    std::array<sockaddr_in, kBatch> senders;
    // The destination comes as IP_PKTINFO, which Qt turns on for its UDP sockets.
    struct alignas(cmsghdr) Control
    {
        char bytes[CMSG_SPACE(sizeof(in_pktinfo))];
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
