// A Python multicast peer run by a test: it prints "joined" once it has joined
// its groups, then one line of space-separated fields per datagram it hears.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

class MulticastListener
{
public:
    using LineHandler = std::function<void(const QList<QByteArray> &fields)>;

    // onLine hears the fields of every line after "joined".
    explicit MulticastListener(LineHandler onLine);
    ~MulticastListener();
    MulticastListener(const MulticastListener &) = delete;
    MulticastListener &operator=(const MulticastListener &) = delete;

    // Runs the script with Debian's python3; false when it could not start.
    bool start(const char *script, const QStringList &arguments);
    // An independent receiver of the devices' group 239.255.204.2 port 52737,
    // joined on each address given: one line "source port payload-in-hex" per
    // datagram.
    static const char *const kDravishGroupListener;
    QString errorString() const;
    QByteArray readAllStandardError();

    // Until the peer has joined or stopped; true when it joined.
    bool waitForJoined();
    // Reads lines until enough() holds or the peer stops; true when it holds
    // while the peer still runs.
    bool waitFor(const std::function<bool()> &enough);

private:
    void readLines();

    LineHandler mOnLine;
    QProcess mProcess;
    QByteArray mBuffer;
    bool mJoined = false;
};
