// A network namespace of the test's own, holding only lo (up, multicast on)
// and whatever the test adds: whatever a test sends inside it stays there.
// The calling thread enters it on construction and returns to the namespace it
// came from on destruction; programs started meanwhile run inside it.
#pragma once

#include <QNetworkInterface>
#include <QString>

class PrivateNetwork
{
public:
    PrivateNetwork();
    ~PrivateNetwork();
    PrivateNetwork(const PrivateNetwork &) = delete;
    PrivateNetwork &operator=(const PrivateNetwork &) = delete;

    // Empty when the namespace is in place; otherwise why it is not.
    QString error() const { return mError; }

    // Runs `ip` with the arguments inside the namespace; false (and error())
    // when it fails.
    bool ip(const QStringList &arguments);
    // A veth pair, both ends up with multicast on; an empty address leaves
    // that end without one.
    bool addVethPair(const QString &nameA, const QString &addressA, const QString &nameB,
                     const QString &addressB);

    // Writes /proc/sys/net/ipv4/conf/<interface>/<option> of this namespace.
    bool setInterfaceOption(const QString &interface, const QString &option, const QByteArray &value);

    static QNetworkInterface loopback();

    // The namespace a test process starts in is the one it shares with every
    // process started beside it (ctest's other cases). The program's start
    // notes it, before anything runs; InSharedNamespace() tells whether the
    // calling thread is still in it (false until it is noted).
    static void NoteSharedNamespace();
    static bool InSharedNamespace();

private:
    int mOriginal = -1;
    QString mError;
};
