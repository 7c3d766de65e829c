// The network side of the sACN monitor: discovery sockets that probe the
// universes of the probed range a few at a time, and a universe socket on the
// displayed universe's group whose senders become source records (one per
// address and priority) with start codes and an update rate. Only valid E1.31
// data packets of the socket's own universe count; the discovery socket's
// waiting datagrams are read at each notification, the universe socket's in
// its owner's frames (ReadDisplayed), each timed at its arrival, so that the
// rate stays the sender's. A universe found by its probe is held: joined on
// a holding socket while it is live, so that the probes pass it over instead
// of leaving and joining again at its every packet. A holding socket is read
// once a tick (its notifications are never answered, so after its first
// datagrams it no longer wakes the program), a held universe is let go once it has been quiet for
// a probe's length, still listed as found until its next probe runs out. A
// holding socket joins at most kGroupsPerSocket groups (the system allows 20
// by default), so many live universes take a few.
#pragma once

#include "transport/SACNPacket.h"

#include <QList>
#include <QNetworkInterface>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QHostAddress;
class QTimer;
class QUdpSocket;

struct SACNSource
{
    SACNProtocol::SACNPacket packet;
    quint32 ipAddress = 0;
    std::array<bool, 256> startCode {};
    qint64 lastSequence = 0;
    double lastTime = 0;
    std::array<double, 16> samples {};
    qint64 sampleIndex = 0;
    qint64 sampleWindow = 0;
    // The list's cells: address (with the device's name), priority, sequence, source name.
    QString displayName;
};

struct SACNUniverse
{
    qint64 number = 0;
    bool active = false;
};

class SACNReceiver : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kPort = 5568;
    static constexpr int kReceiveBuffer = 256 * 1024;
    static constexpr int kProbes = 8;
    static constexpr int kProbeTicks = 3;
    static constexpr int kTickMs = 1000;
    static constexpr int kGroupsPerSocket = 16;

    struct Settings
    {
        qint64 firstUniverse = 1;
        qint64 lastUniverse = 32;
        // Groups are joined here; an invalid interface leaves the choice to the system.
        QNetworkInterface interface;
        // Off in tests, which step the probes themselves.
        bool runTimer = true;
        // Microseconds of a monotonic clock; a packet read late is timed this
        // clock's reading at the read less the age the system stamped on it.
        std::function<double()> clock;

        // "SACNFirstUniverse", "SACNLastUniverse" and "SACNInterface" (a name).
        static Settings FromPreferences();
    };
    // What a source's name is, from its address (the shell's device list).
    using Namer = std::function<std::optional<QString>(const QString &address)>;

    SACNReceiver(const Settings &settings, Namer namer, QObject *parent = nullptr);
    ~SACNReceiver() override;

    // Timer, both sockets and the first probes.
    void Start();
    // The probe clock's tick: counts every probe down and starts the next.
    void Tick();
    // Joins the universe's group (0: none) and empties the sources.
    void DisplayUniverse(qint64 universe);
    // Takes what the universe socket heard since the last call: its
    // notifications are never answered, so it wakes nobody as packets come.
    void ReadDisplayed();
    // The row whose statistics are kept and shown; resets them.
    void DisplaySource(int row);

    qint64 displayedUniverse() const { return mDisplayedUniverse; }
    int displayedSource() const { return mDisplayedSource; }
    const QList<SACNUniverse> &universes() const { return mUniverses; }
    const QList<SACNSource> &sources() const { return mSources; }
    bool probing(qint64 universe) const;
    // Found, and joined while it is live.
    bool holding(qint64 universe) const;
    // The record of a valid E1.31 data packet; none for anything else.
    static std::optional<SACNProtocol::SACNPacket> ReadPacket(const QByteArray &datagram);
    static QString GroupOf(qint64 universe);
    // The universe of an E1.31 group address; -1 for any other address.
    static qint64 UniverseOfGroup(const QHostAddress &address);
    // The four cells of a source's row.
    static QStringList Cells(const SACNSource &source);
    static QString StartCodesString(const std::array<bool, 256> &flags);
    static void ResetStatistics(SACNSource &source);
    // Takes one packet into the rate; the average when a window turn completed.
    static std::optional<double> UpdateRate(SACNSource &source, double now);
    static QString RateText(double average);
    QUdpSocket *discoverySocket() const { return mDiscoverySocket; }
    const QList<QUdpSocket *> &holdingSockets() const { return mHoldingSockets; }
    QUdpSocket *universeSocket() const { return mUniverseSocket; }

signals:
    void UniversesChanged();
    void SourcesChanged();
    void SourceUpdated(int row);
    // The displayed source's latest packet; a rate text when a window turn completed.
    void DisplayedSourceData(const SACNSource &source, const QString &rate, bool startCodesChanged);

private:
    QUdpSocket *MakeSocket();
    bool Join(QUdpSocket *socket, qint64 universe);
    void Leave(QUdpSocket *socket, qint64 universe);
    // Joins the universe's group on a holding socket with room; false when none could.
    bool Hold(qint64 universe);
    void LetGo(qint64 universe);
    // What the holding sockets heard since the last tick.
    void ReadHeld();
    void AddNextUniverse();
    int probeCount() const;
    void TimeoutUniverse(qint64 universe);
    void FoundUniverse(qint64 universe);
    void AddToList(qint64 universe);
    void DiscoveryPacketsReceived();
    // destination: the IPv4 address a datagram was sent to.
    static bool SentToItsGroup(quint32 destination, quint16 universe);
    // address: the sender's IPv4 address; arrival: on the settings' clock.
    void TakePacket(const SACNProtocol::SACNPacket &packet, quint32 address, double arrival);
    void ShowSourceData(SACNSource &source, double now);

    Settings mSettings;
    Namer mNamer;
    QTimer *mTimer = nullptr;
    QUdpSocket *mDiscoverySocket = nullptr;
    QList<QUdpSocket *> mHoldingSockets;
    QList<int> mGroupsOn; // by holding socket
    QUdpSocket *mUniverseSocket = nullptr;
    QList<qint64> mProbeTicks; // by universe number
    QList<int> mHeldOn;        // by universe number: the holding socket, or -1
    QList<qint64> mHeardAt;    // by universe number: the tick its last packet was read at
    qint64 mTicks = 0;
    qint64 mDiscoveryUniverse = 0;
    qint64 mDisplayedUniverse = 0;
    int mDisplayedSource = -1;
    QList<SACNUniverse> mUniverses;
    QList<SACNSource> mSources;
};
