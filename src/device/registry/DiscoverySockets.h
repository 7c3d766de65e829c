// The device registry's discovery sockets: for every network interface with an
// IPv4 address one text discovery socket (port 52737, group 239.255.204.2) and
// one Lintra socket (port 52738, group 239.255.205.0, LintraInterfaceSockets),
// each joined on its own interface and hearing only that interface. Queries go out
// through every socket of a kind; every datagram that arrives is handed on
// with the interface it came in on.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QObject>
#include <functional>
#include <utility>

class LintraInterfaceSockets;
class QUdpSocket;

class DiscoverySockets : public QObject
{
    Q_OBJECT
public:
    using InterfaceLister = std::function<QList<QNetworkInterface>()>;

    static constexpr quint16 kTextPort = 52737;
    static constexpr const char *kTextGroup = "239.255.204.2";
    static constexpr const char *kQuery = "#PING#";
    // Room for a whole network of replies to one query.
    static constexpr int kReceiveBufferSize = 256 * 1024;

    // Builds nothing yet: the first CheckInterfaces does.
    explicit DiscoverySockets(QObject *parent = nullptr);
    // Leaves the text group on every interface, last to first.
    ~DiscoverySockets() override;

    // The system's interface list by default; tests list their own.
    void setInterfaceLister(InterfaceLister lister);

    // Rebuilds both lists, all sockets anew, when the (interface, IPv4 address)
    // pairs differ from those of the last build; true when it rebuilt.
    bool CheckInterfaces();

    // One datagram through every socket of the kind to its group; a failed
    // send is logged and the others still go. Returns how many went.
    int SendDiscoveryQuery();
    int SendText(const QByteArray &datagram);
    int SendLintra(const QByteArray &datagram);
    // The 16-byte "A?" query to every Lintra device.
    static QByteArray LintraDiscoveryQuery(quint32 sourceID);

    // In the order of the interface list, one per interface.
    const QList<QUdpSocket *> &textSockets() const { return mMorvantisDiscoverySockets; }
    const QList<QUdpSocket *> &lintraSockets() const;

signals:
    // interfaceIndex: the system's index of the interface the datagram came in on.
    void TextDatagramReceived(uint interfaceIndex, const QHostAddress &sender, const QByteArray &data);
    void LintraDatagramReceived(uint interfaceIndex, const QHostAddress &sender, const QByteArray &data);

private:
    using InterfaceAddresses = QList<std::pair<int, quint32>>;
    static InterfaceAddresses AddressesOf(const QList<QNetworkInterface> &interfaces);
    void Build(const QList<QNetworkInterface> &interfaces);
    void Release();
    void ReadPending(QUdpSocket *socket, uint interfaceIndex, bool lintra);
    int Send(const QList<QUdpSocket *> &sockets, const QByteArray &datagram, const QHostAddress &group,
             quint16 port);

    InterfaceLister mInterfaceLister;
    InterfaceAddresses mLastAddresses;
    bool mBuilt = false;
    QList<QUdpSocket *> mMorvantisDiscoverySockets;
    LintraInterfaceSockets *mLintraDiscoverySockets = nullptr;
};
