// Reading every datagram waiting on a UDP socket, many per system call: a
// monitor hearing dozens of universes at a sender's rate spent a third of its
// time taking them one call (and one peek) each.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <functional>
#include <optional>

class QUdpSocket;

namespace DatagramBatches {

struct Datagram
{
    // Its first bytes, at most the size asked for; valid during the call only.
    QByteArrayView data;
    // IPv4 addresses in host order: where it came from, and where it was sent
    // (a group's address for multicast; 0 when the system did not say).
    quint32 sender = 0;
    quint32 destination = 0;
    // How long before the read began the system received it, in nanoseconds
    // (below 0 for one that came during the read), on a socket that stamps its
    // arrivals; none without a stamp (one read through Qt has none).
    std::optional<qint64> ageNs;
};

// Has the system stamp each datagram's arrival on the socket, so that one read
// late (at a frame) still tells when it came.
void StampArrivals(QUdpSocket *socket);

enum class Answering {
    // Read at the socket's readyRead: the first datagram goes through Qt,
    // which answers the socket's next notification only after a read of its own.
    Notifications,
    // Read when the caller chooses (at a timer's tick): nothing goes through
    // Qt, so the socket's notifications, left unanswered, stop waking the program.
    None,
};

// Hands each datagram waiting on the bound IPv4 socket to take, in order, and
// returns how many there were. take may join or leave groups on the socket,
// never delete it.
qint64 ReadWaiting(QUdpSocket *socket, qsizetype maxSize, const std::function<void(const Datagram &)> &take,
                   Answering answering = Answering::Notifications);

} // namespace DatagramBatches
