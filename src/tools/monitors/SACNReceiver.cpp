/*
 * Finds the sACN universes in a range and follows the sources of one of them. A few universes at a
 * time are probed on a discovery socket; one that is heard moves to a holding socket and is
 * listed, and Tick ends probes and holds that stay quiet. The displayed universe has a socket of
 * its own, read when the owner calls ReadDisplayed, and its packets update the sources and the
 * rate. mProbeTicks, mHeldOn and mHeardAt are indexed by universe number, and a universe is either
 * probed, held or neither. Start makes the sockets and these lists, so it must come first.
 */
#include "tools/monitors/SACNReceiver.h"

#include "common/files/PreferencesModule.h"
#include "transport/multicast/DatagramBatches.h"
#include "transport/multicast/MulticastSockets.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>

using SACNProtocol::SACNPacket;

namespace {

constexpr quint32 kRootVectorData = 4;
constexpr quint32 kFramingVectorData = 2;
constexpr quint8 kDMPVector = 2;
// The smallest data packet: 125 bytes ahead of the property values and one value, the start code.
constexpr int kHeaderSize = 126;

// Counts from the first call, so only differences between two readings mean anything.
double MonotonicMicros()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1000.0;
}

} // namespace

SACNReceiver::Settings SACNReceiver::Settings::FromPreferences()
{
    Settings settings;
    if (const PreferencesModule::Prefs *prefs = PreferencesModule::Preferences()) {
        const qint64 first = prefs->IntegerValue(QStringLiteral("SACNFirstUniverse"), 1);
        const qint64 last = prefs->IntegerValue(QStringLiteral("SACNLastUniverse"), 32);
        // The first universe is settled before the last is clamped against it, so the range is
        // never empty: first 40 and last 32 become 40 to 40.
        settings.firstUniverse = std::clamp<qint64>(first, 1, 63999);
        settings.lastUniverse = std::clamp<qint64>(last, settings.firstUniverse, 63999);
        const QString name = prefs->StringValue(QStringLiteral("SACNInterface"), QString());
        // A name that matches no interface gives an invalid one, and Join and Leave then let the
        // system choose.
        if (!name.isEmpty())
            settings.interface = QNetworkInterface::interfaceFromName(name);
    }
    return settings;
}

SACNReceiver::SACNReceiver(const Settings &settings, Namer namer, QObject *parent)
    : QObject(parent)
    , mSettings(settings)
    , mNamer(std::move(namer))
{
    if (!mSettings.clock)
        mSettings.clock = MonotonicMicros;
    // Settings filled in by hand may have the bounds reversed; the list sizes and range loops rely
    // on last not being below first.
    mSettings.lastUniverse = qMax(mSettings.firstUniverse, mSettings.lastUniverse);
}

SACNReceiver::~SACNReceiver() = default;

QString SACNReceiver::GroupOf(qint64 universe)
{
    // The high and low byte of the number: universe 300 is 1 * 256 + 44 and gives 239.255.1.44.
    return QStringLiteral("239.255.%1.%2").arg((universe >> 8) & 0xFF).arg(universe & 0xFF);
}

// A socket comes back even if binding fails; joining a group on it then returns false.
QUdpSocket *SACNReceiver::MakeSocket()
{
    auto *socket = new QUdpSocket(this);
    // No proxy carries multicast; a proxy set for the program would leave it unbound.
    socket->setProxy(QNetworkProxy::NoProxy);
    // The discovery, holding and display sockets all use this one port, so each must share it. The
    // options below need a bound socket.
    if (socket->bind(QHostAddress::AnyIPv4, kPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBuffer);
        // Each socket hears only the groups it joined itself.
        MulticastSockets::SetMulticastAll(socket, false);
    }
    return socket;
}

bool SACNReceiver::Join(QUdpSocket *socket, qint64 universe)
{
    const QHostAddress group(GroupOf(universe));
    if (mSettings.interface.isValid())
        return socket->joinMulticastGroup(group, mSettings.interface);
    return socket->joinMulticastGroup(group);
}

void SACNReceiver::Leave(QUdpSocket *socket, qint64 universe)
{
    const QHostAddress group(GroupOf(universe));
    if (mSettings.interface.isValid())
        socket->leaveMulticastGroup(group, mSettings.interface);
    else
        socket->leaveMulticastGroup(group);
}

void SACNReceiver::Start()
{
    mTimer = new QTimer(this);
    mTimer->setInterval(kTickMs);
    connect(mTimer, &QTimer::timeout, this, &SACNReceiver::Tick);
    if (mSettings.runTimer)
        mTimer->start();
    mDiscoverySocket = MakeSocket();
    connect(mDiscoverySocket, &QUdpSocket::readyRead, this, &SACNReceiver::DiscoveryPacketsReceived);
    // One entry more than the last universe, so that the number itself is the index. The lists
    // must exist before AddNextUniverse, which reads and writes them.
    mProbeTicks = QList<qint64>(mSettings.lastUniverse + 1, 0);
    mHeldOn = QList<int>(mSettings.lastUniverse + 1, -1);
    mHeardAt = QList<qint64>(mSettings.lastUniverse + 1, 0);
    const qint64 range = mSettings.lastUniverse - mSettings.firstUniverse + 1;
    for (qint64 i = 0; i < qMin<qint64>(kProbes, range); ++i)
        AddNextUniverse();
    mUniverseSocket = MakeSocket();
    // The arrival times let ReadDisplayed tell packets apart that waited together for a frame.
    DatagramBatches::StampArrivals(mUniverseSocket);
}

bool SACNReceiver::probing(qint64 universe) const
{
    // The bounds are checked because the number may come straight from a packet.
    return universe >= 0 && universe < mProbeTicks.size() && mProbeTicks[universe] > 0;
}

bool SACNReceiver::holding(qint64 universe) const
{
    return universe >= 0 && universe < mHeldOn.size() && mHeldOn[universe] >= 0;
}

int SACNReceiver::probeCount() const
{
    return int(std::count_if(mProbeTicks.cbegin(), mProbeTicks.cend(), [](qint64 ticks) { return ticks > 0; }));
}

// Puts the universe on the first holding socket with room, or on a new one. mGroupsOn runs
// parallel to mHoldingSockets, so both grow together. A failed join marks that socket full, which
// makes the second attempt pick another. After two failures the universe stays unheld and can be
// probed again.
bool SACNReceiver::Hold(qint64 universe)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        int at = 0;
        while (at < mHoldingSockets.size() && mGroupsOn[at] >= kGroupsPerSocket)
            ++at;
        if (at == mHoldingSockets.size()) {
            // Never answered as data comes: read at the tick.
            mHoldingSockets.append(MakeSocket());
            mGroupsOn.append(0);
        }
        if (Join(mHoldingSockets[at], universe)) {
            ++mGroupsOn[at];
            mHeldOn[universe] = at;
            // Counted as heard now, so it has a full kProbeTicks before Tick may let it go.
            mHeardAt[universe] = mTicks;
            return true;
        }
        // The system holds fewer groups on a socket than we thought: this one is full.
        mGroupsOn[at] = kGroupsPerSocket;
    }
    return false;
}

void SACNReceiver::LetGo(qint64 universe)
{
    const int at = mHeldOn.value(universe, -1);
    if (at < 0)
        return;
    Leave(mHoldingSockets[at], universe);
    // Frees one place, also on a socket that Hold marked full after a failed join. The socket
    // itself is kept for later universes.
    --mGroupsOn[at];
    mHeldOn[universe] = -1;
}

void SACNReceiver::ReadHeld()
{
    // A held universe only needs to be heard: each datagram's head is read
    // (the system drops the rest), its vectors checked and its universe taken.
    for (QUdpSocket *socket : std::as_const(mHoldingSockets)) {
        DatagramBatches::ReadWaiting(socket, kHeaderSize, [this](const DatagramBatches::Datagram &datagram) {
            const char *head = datagram.data.data();
            if (datagram.data.size() < kHeaderSize || qFromBigEndian<quint32>(head + 18) != kRootVectorData
                || qFromBigEndian<quint32>(head + 40) != kFramingVectorData || quint8(head[117]) != kDMPVector)
                return;
            const quint16 universe = qFromBigEndian<quint16>(head + 113);
            // Checking holding first also keeps the index within mHeardAt, as the field can carry
            // any 16-bit number.
            if (holding(universe) && SentToItsGroup(datagram.destination, universe))
                mHeardAt[universe] = mTicks;
        }, DatagramBatches::Answering::None);
    }
}

void SACNReceiver::AddNextUniverse()
{
    // The next universe that is neither probed nor held; none while all are.
    const qint64 range = mSettings.lastUniverse - mSettings.firstUniverse + 1;
    // The search goes on from the universe last tried and wraps: with a range of 1 to 32, 33
    // becomes 1. Each universe is tried at most once, so it ends even when all are taken.
    for (qint64 tried = 0; tried < range; ++tried) {
        ++mDiscoveryUniverse;
        if (mDiscoveryUniverse > mSettings.lastUniverse || mDiscoveryUniverse < mSettings.firstUniverse)
            mDiscoveryUniverse = mSettings.firstUniverse;
        if (probing(mDiscoveryUniverse) || holding(mDiscoveryUniverse))
            continue;
        Join(mDiscoverySocket, mDiscoveryUniverse);
        mProbeTicks[mDiscoveryUniverse] = kProbeTicks;
        return;
    }
}

void SACNReceiver::Tick()
{
    if (!mDiscoverySocket)
        return;
    ++mTicks;
    // Read before the loop, so that packets already waiting count before a held universe is judged
    // quiet.
    ReadHeld();
    for (qint64 u = mSettings.firstUniverse; u <= mSettings.lastUniverse; ++u) {
        if (mProbeTicks[u] > 0) {
            // A probe that runs down to 0 heard nothing, since FoundUniverse clears the count of
            // one that did.
            if (--mProbeTicks[u] == 0)
                TimeoutUniverse(u);
        } else if (holding(u) && mTicks - mHeardAt[u] >= kProbeTicks) {
            // Quiet for a probe's length: let go, still listed as found; its
            // next probe tells whether it is.
            LetGo(u);
        }
    }
    // Probes that found nothing to start while every other universe was taken.
    const qint64 range = mSettings.lastUniverse - mSettings.firstUniverse + 1;
    // An unchanged count after the call means no universe was free, and trying on would loop
    // forever.
    for (int running = probeCount(); running < qMin<qint64>(kProbes, range); ++running) {
        AddNextUniverse();
        if (probeCount() == running)
            break;
    }
}

void SACNReceiver::TimeoutUniverse(qint64 universe)
{
    // Left before the next probe starts, because in a small range that next one may be this same
    // universe, joined anew.
    Leave(mDiscoverySocket, universe);
    mProbeTicks[universe] = 0;
    AddNextUniverse();
    // A universe once found stays in the list and only turns inactive. One that was never found
    // has no entry, and nothing is signalled.
    for (SACNUniverse &entry : mUniverses) {
        if (entry.number == universe) {
            entry.active = false;
            emit UniversesChanged();
            return;
        }
    }
}

void SACNReceiver::FoundUniverse(qint64 universe)
{
    // More packets of the same universe may already be waiting on the discovery socket. They come
    // here with the probe over, and must not hold it or start another probe again.
    if (probing(universe)) {
        // Held from here on (joined before the probe leaves, so nothing goes unheard).
        Hold(universe);
        Leave(mDiscoverySocket, universe);
        mProbeTicks[universe] = 0;
        AddNextUniverse();
    }
    AddToList(universe);
}

void SACNReceiver::AddToList(qint64 universe)
{
    for (SACNUniverse &entry : mUniverses) {
        if (entry.number == universe) {
            // Signals only a change, as this runs for every valid packet the discovery socket
            // delivers.
            if (!entry.active) {
                entry.active = true;
                emit UniversesChanged();
            }
            return;
        }
    }
    // Sorted by number: 2 before 10.
    const auto at = std::lower_bound(mUniverses.begin(), mUniverses.end(), universe,
                                     [](const SACNUniverse &entry, qint64 number) { return entry.number < number; });
    mUniverses.insert(at, SACNUniverse { universe, true });
    emit UniversesChanged();
}

std::optional<SACNPacket> SACNReceiver::ReadPacket(const QByteArray &datagram)
{
    if (datagram.size() < kHeaderSize)
        return std::nullopt;
    SACNPacket packet;
    // Cut or padded with zeros to the packet's full size, so every field can be read. The checks
    // below therefore use the datagram's own size, not the padded one.
    packet.SetStringValue(false, datagram.left(SACNPacket::Size).leftJustified(SACNPacket::Size, '\0'));
    const qsizetype size = qMin<qsizetype>(datagram.size(), SACNPacket::Size);
    // Sync and discovery packets have other vectors; a length past the datagram is a broken one.
    if (packet.rootVector() != kRootVectorData || packet.framingVector() != kFramingVectorData
        || packet.dmpVector() != kDMPVector)
        return std::nullopt;
    // The low 12 bits are a length counted from where that layer begins, at 16, 38 and 115. A
    // packet of 512 channels has 513 values and 638 bytes, so its lengths are 622, 600 and 523.
    if ((packet.rootFlagsAndLength() & 0x0FFF) + 16 > size || (packet.framingFlagsAndLength() & 0x0FFF) + 38 > size
        || (packet.dmpFlagsAndLength() & 0x0FFF) + 115 > size || packet.propertyValueCount() < 1
        || packet.propertyValueCount() + 125 > size)
        return std::nullopt;
    return packet;
}

qint64 SACNReceiver::UniverseOfGroup(const QHostAddress &address)
{
    const quint32 ip = address.toIPv4Address();
    return (ip >> 16) == 0xEFFF ? qint64(ip & 0xFFFF) : -1;
}

bool SACNReceiver::SentToItsGroup(quint32 destination, quint16 universe)
{
    // A unicast packet names its universe only in the field.
    const QHostAddress address(destination);
    return !address.isMulticast() || UniverseOfGroup(address) == universe;
}

// Runs as data comes, so a universe is listed at its first valid packet and its probe's place is
// free for the next one at once.
void SACNReceiver::DiscoveryPacketsReceived()
{
    DatagramBatches::ReadWaiting(mDiscoverySocket, SACNPacket::Size, [this](const DatagramBatches::Datagram &datagram) {
        const std::optional<SACNPacket> packet
            = ReadPacket(QByteArray::fromRawData(datagram.data.data(), datagram.data.size()));
        // A universe outside the probed range is not ours to list.
        if (packet && packet->universe() >= mSettings.firstUniverse && packet->universe() <= mSettings.lastUniverse
            && SentToItsGroup(datagram.destination, packet->universe()))
            FoundUniverse(packet->universe());
    });
}

void SACNReceiver::ReadDisplayed()
{
    // One reading for the whole batch; each packet's age is taken off it. A packet that waited
    // 2,000,000 ns arrived 2000 microseconds before readAt. Without a stamp the reading itself has
    // to serve.
    const double readAt = mSettings.clock();
    DatagramBatches::ReadWaiting(mUniverseSocket, SACNPacket::Size, [&](const DatagramBatches::Datagram &datagram) {
        const std::optional<SACNPacket> packet
            = ReadPacket(QByteArray::fromRawData(datagram.data.data(), datagram.data.size()));
        // Packets of a universe just left may still be waiting, and are dropped here.
        if (packet && mDisplayedUniverse > 0 && packet->universe() == mDisplayedUniverse
            && SentToItsGroup(datagram.destination, packet->universe()))
            TakePacket(*packet, datagram.sender, datagram.ageNs ? readAt - double(*datagram.ageNs) / 1000.0 : readAt);
    }, DatagramBatches::Answering::None);
}

void SACNReceiver::TakePacket(const SACNPacket &packet, quint32 address, double arrival)
{
    int row = -1;
    for (int i = 0; i < mSources.size(); ++i) {
        // Address and priority together make a source, so a sender that changes its priority gets
        // a second row.
        if (mSources[i].ipAddress == address && mSources[i].packet.priority() == packet.priority()) {
            row = i;
            break;
        }
    }
    // Taken before the new source is appended, when the list can still be empty.
    const bool first = mSources.isEmpty();
    if (row < 0) {
        SACNSource source;
        source.ipAddress = address;
        const QString sender = QHostAddress(address).toString();
        const std::optional<QString> name = mNamer ? mNamer(sender) : std::nullopt;
        source.displayName = name ? sender + QStringLiteral(" (") + *name + QLatin1Char(')') : sender;
        source.packet = packet;
        mSources.append(source);
        row = int(mSources.size()) - 1;
        emit SourcesChanged();
    }
    SACNSource &source = mSources[row];
    source.packet = packet;
    if (row == mDisplayedSource)
        ShowSourceData(source, arrival);
    emit SourceUpdated(row);
    // The first source is displayed without being chosen. It was not the displayed one above, so
    // its packet is shown from here.
    if (first)
        DisplaySource(0);
}

void SACNReceiver::DisplayUniverse(qint64 universe)
{
    if (universe == mDisplayedUniverse || !mUniverseSocket)
        return;
    if (mDisplayedUniverse > 0) {
        Leave(mUniverseSocket, mDisplayedUniverse);
        // Sources go first, then the displayed row, then the signal, so that listeners find an
        // empty list and no row.
        mSources.clear();
        DisplaySource(-1);
        emit SourcesChanged();
    }
    if (universe > 0)
        Join(mUniverseSocket, universe);
    mDisplayedUniverse = universe;
}

void SACNReceiver::DisplaySource(int row)
{
    if (row == mDisplayedSource)
        return;
    // Stored before the range check, so that -1 is kept as "none displayed".
    mDisplayedSource = row;
    if (row < 0 || row >= mSources.size())
        return;
    SACNSource &source = mSources[row];
    // The rate is measured only while a source is displayed; older times and samples would count
    // the gap as well.
    ResetStatistics(source);
    ShowSourceData(source, mSettings.clock());
    // Cleared after the stored packet is shown, so the next packet's code counts as new and the
    // list is built from what arrives from here on.
    source.startCode.fill(false);
}

void SACNReceiver::ShowSourceData(SACNSource &source, double now)
{
    bool startCodesChanged = false;
    const quint8 code = source.packet.startCode();
    if (!source.startCode[code]) {
        source.startCode[code] = true;
        startCodesChanged = true;
    }
    const std::optional<double> average = UpdateRate(source, now);
    emit DisplayedSourceData(source, average ? RateText(*average) : QString(), startCodesChanged);
}

void SACNReceiver::ResetStatistics(SACNSource &source)
{
    // Sequence numbers run from 0 to 255, so -1 can stand for no packet yet.
    source.lastSequence = -1;
    source.samples.fill(-1);
    source.sampleWindow = 0;
}

// Gives the average rate in Hz once per round of the sample window, and none in between. The first
// packet after a reset only sets the starting point.
std::optional<double> SACNReceiver::UpdateRate(SACNSource &source, double now)
{
    const qint64 sequence = source.packet.sequenceNumber();
    if (source.lastSequence < 0) {
        source.lastSequence = sequence;
        source.lastTime = now;
        source.sampleWindow = 0;
        return std::nullopt;
    }
    // The number wraps after 255: from 254 to 1 is -253, plus 256 makes 3 steps. Counting steps
    // rather than packets keeps lost packets in the sender's rate.
    qint64 steps = sequence - source.lastSequence;
    if (steps < 0)
        steps += 256;
    const double elapsed = now - source.lastTime;
    source.lastSequence = sequence;
    source.lastTime = now;
    // Two packets on one clock reading give no rate.
    if (elapsed <= 0)
        return std::nullopt;
    // Times are in microseconds: 3 steps in 100,000 give 30 Hz.
    const double rate = double(steps) / elapsed * 1000000.0;
    // Faster senders are averaged over more samples, which also slows the changing text: at 25 Hz
    // the window is 12, about two averages a second.
    const qint64 window = rate < 5 ? 1 : rate < 10 ? 4 : rate < 20 ? 8 : rate < 30 ? 12 : 16;
    // Slots that a growing window takes in hold old rates or nothing, so they are marked empty:
    // from 4 to 8, slots 4 to 7.
    for (qint64 slot = source.sampleWindow; slot < window; ++slot)
        source.samples[size_t(slot)] = -1;
    source.sampleWindow = window;
    // Counts from 1 and starts over past the window, also when the window has just shrunk below
    // it.
    if (++source.sampleIndex > window)
        source.sampleIndex = 1;
    source.samples[size_t(source.sampleIndex - 1)] = rate;
    if (source.sampleIndex != window)
        return std::nullopt;
    double sum = 0;
    int count = 0;
    for (qint64 slot = 0; slot < window; ++slot) {
        // Skips empty slots and the zero rates that repeated sequence numbers give; if nothing is
        // left the result is 0.
        if (source.samples[size_t(slot)] > 0) {
            sum += source.samples[size_t(slot)];
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// The order is that of the window's source columns, which also picks cells 2 and 3 by index.
QStringList SACNReceiver::Cells(const SACNSource &source)
{
    const QByteArray name = source.packet.sourceName();
    const qsizetype end = name.indexOf('\0');
    return { source.displayName, QString::number(source.packet.priority()), QString::number(source.packet.sequenceNumber()),
             QString::fromUtf8(end < 0 ? name : name.left(end)) };
}

QString SACNReceiver::RateText(double average)
{
    QString text = QString::number(average, 'f', 1);
    // Drops a leading zero: 0.5 reads ".5 Hz", while 10.0 stays whole.
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    return text + QStringLiteral(" Hz");
}

// Lists the flagged codes in rising order: flags 0 and 221 give "0, 221".
QString SACNReceiver::StartCodesString(const std::array<bool, 256> &flags)
{
    QStringList codes;
    for (int i = 0; i < 256; ++i) {
        if (flags[size_t(i)])
            codes << QString::number(i);
    }
    return codes.join(QStringLiteral(", "));
}
