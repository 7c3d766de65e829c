// A second process for the HTTP socket's end: a program that ends through its
// application object's normal end while one request is still in flight, its
// socket held by a device that outlives the application object (one that goes
// with the exit handlers, as a static device does). The device it asks is its
// own listening socket, which reads the request and never answers; once the
// request has arrived the program quits. After the application object has gone
// it waits (up to 30 s, a bound only a broken build meets) for that connection
// to end, and prints "ended: 1" when the application's end closed it, else
// "ended: 0". It ends with 0 when the connection was closed, 3 when it was not,
// and 2 when the listening socket could not be made.
//   ov-http-end
#include "transport/http/MVHTTPSocket.h"
#include "transport/http/MVHTTPSocketOwner.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <arpa/inet.h>
#include <cstdio>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A device whose pool is emptied only when the exit handlers run.
class LateDevice : public MVHTTPSocketOwner
{
public:
    ~LateDevice() override
    {
        for (MVHTTPSocket *socket : mSockets)
            delete socket;
    }
    MVHTTPSocket *NextSocket()
    {
        mSockets.push_back(new MVHTTPSocket(this));
        return mSockets.back();
    }
    void ReleaseHTTPSocket(MVHTTPSocket *) override { }

private:
    std::vector<MVHTTPSocket *> mSockets;
};

LateDevice &device()
{
    static LateDevice late;
    return late;
}

} // namespace

int main(int argc, char *argv[])
{
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listening < 0 || ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listening, 1) != 0
        || ::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        std::perror("ov-http-end: listening socket");
        return 2;
    }
    int connection = -1;
    {
        QCoreApplication application(argc, argv);
        MVHTTPSocket *socket = device().NextSocket();
        // Only the application's end may end the request.
        socket->setReplyTimeout(600000);
        socket->SendGETRequest(QStringLiteral("http://127.0.0.1:%1/hang").arg(ntohs(address.sin_port)), 1,
                               nullptr, {});

        QByteArray request;
        std::unique_ptr<QSocketNotifier> reading;
        QSocketNotifier accepting(listening, QSocketNotifier::Read);
        QObject::connect(&accepting, &QSocketNotifier::activated, [&] {
            accepting.setEnabled(false);
            connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                std::perror("ov-http-end: accept");
                QCoreApplication::exit(2);
                return;
            }
            reading = std::make_unique<QSocketNotifier>(connection, QSocketNotifier::Read);
            QObject::connect(reading.get(), &QSocketNotifier::activated, [&] {
                char bytes[4096];
                const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
                if (got > 0)
                    request.append(bytes, got);
                // The whole head is in: the request is in flight, unanswered.
                if (got <= 0 || request.contains("\r\n\r\n")) {
                    reading->setEnabled(false);
                    QCoreApplication::quit();
                }
            });
        });
        if (QCoreApplication::exec() != 0)
            return 2;
    }
    // The application object has gone; the exit handlers have not run yet.
    pollfd closed { connection, POLLIN, 0 };
    char byte = 0;
    const bool ended = ::poll(&closed, 1, 30000) == 1 && ::recv(connection, &byte, 1, 0) <= 0;
    std::printf("ended: %d\n", ended ? 1 : 0);
    std::fflush(stdout);
    ::close(connection);
    ::close(listening);
    return ended ? 0 : 3;
}
