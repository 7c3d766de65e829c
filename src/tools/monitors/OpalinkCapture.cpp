/*
 * Each waiting datagram goes from ReadPending through Receive and Decode to Add, which stores it
 * and emits EventAdded, or stops the capture and emits ReachedLimit when the store is full.
 * Stopping is a flag, not a closed socket: reading goes on and the datagrams are dropped. Events
 * are only appended or all cleared together, so an event's position in the list can serve as its
 * index. OpalinkFilters judges one event at a time and changes nothing in the store.
 */
#include "tools/monitors/OpalinkCapture.h"

#include "common/text/StringExtensions.h"
#include "transport/multicast/MulticastSockets.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>

const char *const OpalinkCapture::kGroup = "239.255.204.3";

namespace {

// A pair that is not two hex digits, or is missing, reads as 0.
qint64 HexPair(const QByteArray &payload, int position)
{
    bool ok = false;
    const int value = payload.mid(position, 2).toInt(&ok, 16);
    return ok && payload.mid(position, 2).size() == 2 ? value : 0;
}

// Numbers are read in decimal from the start of the text; no number reads 0.
double LeadingNumber(const QString &text)
{
    qsizetype end = 0;
    const QString trimmed = text.trimmed();
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && (trimmed[end].isDigit() || trimmed[end] == QLatin1Char('.')))
        ++end;
    // " 12 left" gives 12; an empty text or a lone sign does not convert and gives 0.
    return trimmed.left(end).toDouble();
}

bool Matches(qint64 field, const QString &text)
{
    // A ticked filter with an empty field therefore matches only 0, and "1.5" matches no field.
    return double(field) == LeadingNumber(text);
}

} // namespace

QString OpalinkEvent::TimeField(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(": ");
}

OpalinkEvent OpalinkEvent::Mark(const QTime &time)
{
    // The code stays empty, and that alone is what isMark tests.
    OpalinkEvent mark;
    mark.time = TimeField(time);
    return mark;
}

QStringList OpalinkEvent::cells() const
{
    if (isMark())
        return { time, QString(), QString(), QString(), QString(), QString() };
    // The order has to match the headings of the event list; its painter treats column 1 as the
    // event.
    return { time, code + QLatin1Char('~') + label, QString::number(station), QString::number(button),
             QString::number(hubID), source };
}

bool OpalinkFilters::Shows(const OpalinkEvent &event) const
{
    // A mark has no kind or numbers to test, so no filter hides it.
    if (event.isMark())
        return true;
    const QString &code = event.code;
    if ((!press && code.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        || (!hold && code.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0)
        || (!release && code.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0))
        return false;
    if (!indicator && StringExtensions::IsANumber(code))
        return false;
    // The bare address is compared as exact text, not the "Name [address]" form shown in the list.
    // An event without a source passes.
    if (source && !event.source.isEmpty() && event.address != sourceText)
        return false;
    if (hubID && !Matches(event.hubID, hubIDText))
        return false;
    if (station && !Matches(event.station, stationText))
        return false;
    if (button && !Matches(event.button, buttonText))
        return false;
    return true;
}

OpalinkCapture::OpalinkCapture(DeviceListSource devices, QObject *parent)
    : QObject(parent)
    , mDevices(std::move(devices))
{ }

OpalinkCapture::~OpalinkCapture() = default;

void OpalinkCapture::OpenOpalinkSocket()
{
    mSocket = new QUdpSocket(this);
    // No proxy carries multicast; a proxy set for the program would leave it unbound.
    mSocket->setProxy(QNetworkProxy::NoProxy);
    connect(mSocket, &QUdpSocket::readyRead, this, &OpalinkCapture::ReadPending);
    if (!mSocket->bind(QHostAddress::AnyIPv4, kPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return;
    // Room for a burst of a whole hub's buttons (4096 bytes held two datagrams).
    mSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBuffer);
    // The port is shared with discovery (its own group): hear only this group.
    MulticastSockets::SetMulticastAll(mSocket, false);
    // Joining needs a bound socket, so it comes after bind.
    mSocket->joinMulticastGroup(QHostAddress(QLatin1String(kGroup)));
}

void OpalinkCapture::ReadPending()
{
    // Every datagram waiting, so that a burst never overflows the queue.
    while (mSocket && mSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mSocket->receiveDatagram();
        // The datagram is already taken from the queue here. Left unread, it would turn up after a
        // restart, and QUdpSocket would not announce the next one.
        if (mStopped)
            continue;
        // Going through the IPv4 number writes an IPv4-mapped sender in plain dotted form too.
        Receive(datagram.data(), QHostAddress(datagram.senderAddress().toIPv4Address()).toString(), QTime::currentTime());
    }
}

QString OpalinkCapture::SourceName(const QString &address) const
{
    const std::optional<QString> name = MonitorSources::DeviceNameAt(mDevices, address);
    return name ? *name + QStringLiteral(" [") + address + QLatin1Char(']') : address;
}

std::optional<OpalinkEvent> OpalinkCapture::Decode(const QByteArray &payload, const QString &source, const QTime &now)
{
    const QString kind = QString::fromLatin1(payload.mid(1, 2)).toUpper();
    OpalinkEvent event;
    event.time = OpalinkEvent::TimeField(now);
    // The first byte is not looked at. After it, "BD0305FF" reads as a press with station 3,
    // button 5 and hub 255; n4 is missing there and reads 0.
    const qint64 n1 = HexPair(payload, 3), n2 = HexPair(payload, 5), n3 = HexPair(payload, 7), n4 = HexPair(payload, 9);
    if (kind == QLatin1String("BD") || kind == QLatin1String("BM") || kind == QLatin1String("BU")) {
        event.code = kind == QLatin1String("BD") ? QStringLiteral("P") : kind == QLatin1String("BM") ? QStringLiteral("H") : QStringLiteral("R");
        event.label = kind == QLatin1String("BD") ? QStringLiteral("Press") : kind == QLatin1String("BM") ? QStringLiteral("Hold") : QStringLiteral("Release");
        event.station = n1;
        event.button = n2;
        event.hubID = n3;
    } else if (kind == QLatin1String("IS")) {
        // Here the first number is the indicator value and the others move up one place:
        // "IS1103050A" gives code "17", station 3, button 5, hub 10.
        event.code = QString::number(n1);
        event.label = QStringLiteral("Indicator");
        event.station = n2;
        event.button = n3;
        event.hubID = n4;
    } else {
        return std::nullopt;
    }
    event.source = source;
    return event;
}

bool OpalinkCapture::Receive(const QByteArray &payload, const QString &sender, const QTime &now)
{
    // Decoded without a source first, so the device list is searched only for a known kind.
    std::optional<OpalinkEvent> event = Decode(payload, QString(), now);
    if (!event)
        return false;
    event->source = SourceName(sender);
    event->address = sender;
    Add(*event);
    // True means the payload was understood; a full store may still have refused the event.
    return true;
}

bool OpalinkCapture::Add(const OpalinkEvent &event)
{
    // The limit is reported when an event is refused, not when the last place is filled. The flag
    // is set before the signal, so a handler already finds the capture stopped.
    if (full()) {
        mStopped = true;
        emit ReachedLimit();
        return false;
    }
    mEvents.append(event);
    emit EventAdded(event);
    return true;
}

void OpalinkCapture::Clear()
{
    // No signal is sent and the stopped flag stays as it was; the caller updates its own view.
    mEvents.clear();
}
