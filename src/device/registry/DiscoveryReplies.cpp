#include "device/registry/DiscoveryReplies.h"

#include "common/DebugExtensions.h"
#include "common/text/IntegerExtensions.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "device/Device.h"
#include "device/DeviceExtensions.h"
#include "device/DiscoveryReplyFields.h"
#include "device/UnknownDevice.h"
#include "device/registry/DeviceFactory.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DeviceNoticeHook.h"
#include "device/registry/DiscoveryText.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QNetworkReply>

namespace {

// The index's key of an address text that is no MAC address of six hex pairs:
// its case folded one character for one, as SameText compares it. An upper
// case made "ß" and "ss" one key, and "ẞ" and "ß" two.
QString ListedKey(const QString &mac)
{
    return StringExtensions::FoldCase(mac);
}

// "XX:XX:XX:XX:XX:XX" in hex digits of either case as its 48 bits; -1 for
// any other text.
qint64 MACNumber(const QString &mac)
{
    if (mac.size() != 17)
        return -1;
    qint64 number = 0;
    for (qsizetype i = 0; i < 17; ++i) {
        if (i % 3 == 2) {
            if (mac[i] != u':')
                return -1;
            continue;
        }
        const int digit = IntegerExtensions::HexDigitValue(mac[i]);
        if (digit < 0)
            return -1;
        number = number << 4 | digit;
    }
    return number;
}

const QString kPingMarker = QStringLiteral("#PING");
constexpr quint16 kARPReply = LintraDefinitions::MessageCode('A', 'R');

qint64 NumericValue(const QString &text)
{
    return Variant::ToInt64(QVariant(text));
}

QString TextValue(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

bool SameText(const QString &a, const QString &b)
{
    return StringExtensions::EqualsIgnoringCase(a, b);
}

QString MACFromSerial(const QString &serial)
{
    const QString digits = serial.toUpper().remove(QLatin1Char('-'));
    QStringList pairs;
    for (int position = 0; position <= 10; position += 2)
        pairs.append(digits.mid(position, 2));
    return pairs.join(QLatin1Char(':'));
}

QString AddressOf(const QString &urlRest)
{
    const qsizetype slash = urlRest.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : urlRest.left(slash);
}

} // namespace

DiscoveryReplies::DiscoveryReplies(DeviceManager &registry)
    : mRegistry(registry)
{ }

// ---- Text discovery

void DiscoveryReplies::TextDatagram(const QByteArray &datagram, const QString &senderAddress)
{
    const DiscoveryText::Datagram text = DiscoveryText::Parse(datagram, senderAddress);
    if (text.kind == DiscoveryText::Kind::Reply) {
        ProcessPingReply(text.fields, text.lanIndex, QString());
    } else if (text.kind == DiscoveryText::Kind::FactoryNotice) {
        if (const std::shared_ptr<Device> device = mRegistry.GetDeviceByMACAddress(text.macAddress)) {
            device->postFactoryLockoutTime = SystemHooks::Now().addSecs(5);
            mRegistry.NotifyDeviceUpdated(device.get());
        }
    }
}

void DiscoveryReplies::ProcessPingReply(const QStringList &fields, qint64 portIndex, const QString &address)
{
    using namespace DiscoveryReply;
    if (fields.isEmpty())
        return;
    const QString serial = fields[kSerial];
    const qsizetype count = fields.size();
    const qint64 model = count >= Reaching(kModel) ? NumericValue(fields[kModel]) : -1;

    // The MAC address of the port the reply came through, or the only one.
    QString mac;
    bool unknownModel = false;
    if (DeviceExtensions::IsMorvantis(model)) {
        if (count >= Reaching(kMACAddressB))
            mac = (portIndex == 2 ? fields[kMACAddressB] : fields[kMACAddressA]).toUpper();
        if (mac.isEmpty())
            mac = MACFromSerial(serial);
    } else if (DeviceExtensions::IsVeyra(model) || DeviceExtensions::IsQuelbox(model)) {
        // Cut before its MAC address: no reading, as by address; the device
        // listed under its serial gave nothing now.
        if (count < Reaching(kPanelMACAddress)) {
            ForgetReadingOf(serial, model);
            return;
        }
        mac = fields[kPanelMACAddress].toUpper();
    } else if (model == 0) {
        if (count >= Reaching(kMACAddressB)) {
            mac = (portIndex == 2 ? fields[kMACAddressB] : fields[kMACAddressA]).toUpper();
        } else if (count >= Reaching(kPanelMACAddress)) {
            mac = fields[kPanelMACAddress].toUpper();
        } else {
            DebugExtensions::Log(QStringLiteral("Can't determine unknown device's MAC Address; Dropping"));
            return;
        }
        unknownModel = true;
    } else {
        DebugExtensions::Log(QStringLiteral("Dropping Unknown Device Model Responded to PING Request"));
        return;
    }

    // A device added by address that now names its model takes that kind.
    if (!address.isEmpty() && model > 0) {
        for (qsizetype i = 0; i < mRegistry.devices.size(); ++i) {
            const std::shared_ptr<Device> placeholder = mRegistry.devices[i];
            if (!dynamic_cast<UnknownDevice *>(placeholder.get())
                || !SameText(TextValue(placeholder->externalAddress), address))
                continue;
            mRegistry.ReplacePlaceholder(*placeholder, model, mac, serial, address);
            break;
        }
    }

    if (const std::shared_ptr<Device> device = ListedDevice(mac)) {
        const bool changed = device->UpdateFromPingString(fields, mac, portIndex, address);
        device->MarkSeen();
        mRegistry.RecomputeState(*device);
        if (changed)
            mRegistry.NotifyDeviceUpdated(device.get());
        if (unknownModel)
            device->autoRemoveWhenOffline = true;
        return;
    }

    if (mRegistry.internalStagedMode)
        return;
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(model == 0 ? -1 : model);
    if (!device)
        return;
    const qsizetype before = mRegistry.devices.size();
    mRegistry.ListDiscovered(device, false,
                             [&] { device->UpdateFromPingString(fields, mac, portIndex, address); });
    NoteAppended(device, before);
}

const DiscoveryReplies::Listed *DiscoveryReplies::FindListed(const QString &mac) const
{
    if (const qint64 number = MACNumber(mac); number >= 0) {
        const auto found = mListedByNumber.constFind(quint64(number));
        return found == mListedByNumber.constEnd() ? nullptr : &*found;
    }
    const auto found = mListedByText.constFind(ListedKey(mac));
    return found == mListedByText.constEnd() ? nullptr : &*found;
}

DiscoveryReplies::Listed &DiscoveryReplies::ListedEntry(const QString &mac)
{
    if (const qint64 number = MACNumber(mac); number >= 0)
        return mListedByNumber[quint64(number)];
    return mListedByText[ListedKey(mac)];
}

qsizetype DiscoveryReplies::ListedPositionOrAppend(const std::shared_ptr<Device> &device)
{
    QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    if (IndexIsStale())
        IndexListedDevices();
    // The entry is made here when the address is new, and filled below.
    Listed &entry = ListedEntry(device->macAddress);
    if (entry.device) {
        const qsizetype at = entry.position;
        if (at < devices.size() && devices[at].get() == entry.device
            && SameText(devices[at]->macAddress, device->macAddress))
            return at;
        // An entry the list no longer holds: the index made again decides.
        const qsizetype found = ListedPosition(device->macAddress);
        if (found >= 0)
            return found;
        const qsizetype before = devices.size();
        devices.append(device);
        NoteAppended(device, before);
        return -1;
    }
    entry = { device.get(), devices.size() };
    devices.append(device);
    NoteIndexedWhole();
    return -1;
}

void DiscoveryReplies::NoteAppended(const std::shared_ptr<Device> &device, qsizetype before)
{
    // Added at the end, as listing does, while nothing else changed the list.
    const QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    if (mIndexedCount == before && devices.size() == before + 1 && devices.last() == device) {
        ListedEntry(device->macAddress) = { device.get(), before };
        NoteIndexedWhole();
    } else {
        mIndexedCount = -1;
    }
}

void DiscoveryReplies::NoteReplaced(qsizetype position)
{
    const QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    if (mIndexedCount != devices.size() || position < 0 || position >= devices.size()) {
        mIndexedCount = -1;
        return;
    }
    const Device *device = devices[position].get();
    ListedEntry(device->macAddress) = { device, position };
    if (position == 0)
        mIndexedFirst = device;
    if (position == devices.size() - 1)
        mIndexedLast = device;
}

void DiscoveryReplies::ReserveListed(qsizetype count)
{
    // Made current first: indexing anew starts from an empty index.
    if (IndexIsStale())
        IndexListedDevices();
    mListedByNumber.reserve(count);
}

bool DiscoveryReplies::IndexIsStale() const
{
    const QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    if (devices.size() != mIndexedCount)
        return true;
    return !devices.isEmpty() && (devices.first().get() != mIndexedFirst || devices.last().get() != mIndexedLast);
}

void DiscoveryReplies::IndexListedDevices()
{
    const QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    mListedByNumber.clear();
    mListedByText.clear();
    mListedByNumber.reserve(devices.size());
    // The first of two devices with one address is the one found, as a walk of the list finds it.
    for (qsizetype i = devices.size() - 1; i >= 0; --i)
        ListedEntry(devices[i]->macAddress) = { devices[i].get(), i };
    NoteIndexedWhole();
}

void DiscoveryReplies::NoteIndexedWhole()
{
    // The list's length and ends as indexed: a change by others shows in them.
    const QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    mIndexedCount = devices.size();
    mIndexedFirst = devices.isEmpty() ? nullptr : devices.first().get();
    mIndexedLast = devices.isEmpty() ? nullptr : devices.last().get();
}

std::shared_ptr<Device> DiscoveryReplies::ListedDevice(const QString &mac)
{
    const qsizetype at = ListedPosition(mac);
    return at < 0 ? nullptr : mRegistry.devices[at];
}

qsizetype DiscoveryReplies::ListedPosition(const QString &mac)
{
    const QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
    if (IndexIsStale())
        IndexListedDevices();
    // A device moved or replaced within the list has the index made again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Listed *found = FindListed(mac);
        if (!found)
            return -1;
        const qsizetype at = found->position;
        if (at < devices.size() && devices[at].get() == found->device && SameText(devices[at]->macAddress, mac))
            return at;
        IndexListedDevices();
    }
    return -1;
}

// ---- Lintra

void DiscoveryReplies::LintraDatagram(const QByteArray &datagram)
{
    using LintraDefinitions::LintraARPReplyMessage;
    using LintraDefinitions::LintraPacketHeader;
    if (datagram.size() < LintraPacketHeader::Size)
        return;
    LintraPacketHeader header;
    header.SetStringValue(true, datagram);
    const bool addressed = header.targetID() != LintraDefinitions::LintraNoID;
    if (header.magic() != LintraDefinitions::LintraMagic)
        return;
    const QByteArray payload = datagram.mid(LintraPacketHeader::Size);
    const bool isReply = header.messageCode() == kARPReply && payload.size() >= LintraARPReplyMessage::Size;

    // An answer to the query sent for a device added by address.
    if ((header.targetID() & DeviceManager::kPlaceholderIDMask) == DeviceManager::kPlaceholderID) {
        const QString placeholderMAC
            = StringConversions::UInt64ToMACString(0xFE0000000000ULL + (header.targetID() & 0xFFFF));
        for (qsizetype i = 0; i < mRegistry.devices.size(); ++i) {
            const std::shared_ptr<Device> placeholder = mRegistry.devices[i];
            if (!dynamic_cast<UnknownDevice *>(placeholder.get())
                || !SameText(placeholder->macAddress, placeholderMAC))
                continue;
            if (!isReply)
                return;
            LintraARPReplyMessage reply;
            reply.SetStringValue(true, payload);
            QStringList bytes;
            for (int b = 0; b < LintraARPReplyMessage::MacLength; ++b)
                bytes.append(StringConversions::Hex8(reply.macAddress(b)));
            if (!mRegistry.ReplacePlaceholder(*placeholder, reply.modelID(), bytes.join(QLatin1Char(':')),
                                              QString::number(header.senderID()),
                                              placeholder->externalAddress->value()))
                return;
            break;
        }
    }

    const QString sender = QString::number(header.senderID());
    for (qsizetype i = 0; i < mRegistry.devices.size(); ++i) {
        const std::shared_ptr<Device> device = mRegistry.devices[i];
        if (!SameText(device->serial, sender))
            continue;
        device->MarkSeen(addressed);
        mRegistry.RecomputeState(*device);
        const QString before = device->macAddress;
        device->HandleLintraMessage(header, payload);
        // A node's answer may give it its MAC address: the index is made again.
        if (device->macAddress != before)
            mIndexedCount = -1;
        return;
    }

    if (mRegistry.internalStagedMode || !isReply)
        return;
    LintraARPReplyMessage reply;
    reply.SetStringValue(true, payload);
    // Only a node takes its identity from the reply; any other kind would stay
    // without a serial and be added again with every datagram.
    if (!DeviceExtensions::IsQuelbox(reply.modelID()))
        return;
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(reply.modelID());
    if (!device)
        return;
    mRegistry.ListDiscovered(device, addressed, [&] { device->HandleLintraMessage(header, payload); });
}

// ---- HTTP ping answers of devices added by address

void DiscoveryReplies::PingReplyReceived(const QString &url, int httpStatus, const QByteArray &content)
{
    // A status other than 2xx, or no body, is the ending the socket tells a
    // reading by (410 among them): one path for every way of ending.
    if (httpStatus < 200 || httpStatus >= 300) {
        PingReplyError(url, httpStatus, QString());
        return;
    }
    if (content.isEmpty()) {
        PingReplyError(url, MVHTTPListener::kReplyEmpty, QString());
        return;
    }
    const QString rest = url.mid(7);
    if (!rest.contains(QLatin1Char('/')))
        return;
    const QString address = AddressOf(rest);
    QStringList fields = QString::fromUtf8(content).split(QLatin1Char('|'));
    // The marker and the fields up to a touchscreen's or node's MAC address.
    if (fields.size() < 1 + DiscoveryReply::Reaching(DiscoveryReply::kPanelMACAddress)
        || !SameText(fields[0], kPingMarker)) {
        DebugExtensions::Log(QStringLiteral("PING answered with no reply by ") + address);
        ForgetReadingAt(address);
        return;
    }
    fields.removeFirst();
    ProcessPingReply(fields, 0, address);
}

void DiscoveryReplies::RemoveGoneAt(const QString &address)
{
    // What the user typed for them and never got applied goes with them: said in the notice.
    QStringList discarded;
    bool unnamed = false;
    try {
        QList<std::shared_ptr<Device>> &devices = mRegistry.devices;
        for (qsizetype i = devices.size() - 1; i >= 0; --i) {
            if (i >= devices.size())
                continue;
            const std::shared_ptr<Device> device = devices[i];
            if (SameText(TextValue(device->ipAddress), address)
                || SameText(TextValue(device->externalAddress), address)) {
                for (const QString &name : ValueController::PendingFieldNames(device.get(), 0))
                    if (!discarded.contains(name))
                        discarded.append(name);
                unnamed = unnamed || ValueController::CheckStateAll(device.get(), 0) != 0;
                // Disposed too: a controller's connection and timers go with its row.
                mRegistry.RemoveDevice(device.get());
            }
        }
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("HandlePingReplyReceived: ") + QString::fromUtf8(error.what()));
    }
    ShowNoLongerAvailable(address, discarded, unnamed && discarded.isEmpty());
}

void DiscoveryReplies::ForgetReadingAt(const QString &address)
{
    // A copy: a listener told of the update may change the list.
    const QList<std::shared_ptr<Device>> devices = mRegistry.devices;
    for (const std::shared_ptr<Device> &device : devices)
        if (SameText(TextValue(device->externalAddress), address) && device->ForgetPingReading())
            mRegistry.NotifyDeviceUpdated(device.get());
}

void DiscoveryReplies::ForgetReadingOf(const QString &serial, qint64 model)
{
    if (serial.isEmpty())
        return;
    const QList<std::shared_ptr<Device>> devices = mRegistry.devices;
    for (const std::shared_ptr<Device> &device : devices)
        if (SameText(device->serial, serial)
            && DeviceExtensions::IsVeyra(device->model) == DeviceExtensions::IsVeyra(model)
            && DeviceExtensions::IsQuelbox(device->model) == DeviceExtensions::IsQuelbox(model)
            && device->ForgetPingReading())
            mRegistry.NotifyDeviceUpdated(device.get());
}

void DiscoveryReplies::ShowNoLongerAvailable(const QString &address, const QStringList &discarded, bool unnamed)
{
    const QString message = QStringLiteral("The Morvantis located at \"") + address
        + QStringLiteral("\" is no longer available.");
    QString explanation
        = QStringLiteral("This unit will automatically be removed from your list of remote devices.");
    if (const QString sentence = ValueController::DiscardedSentence(discarded, unnamed); !sentence.isEmpty())
        explanation += QLatin1Char(' ') + sentence;
    DeviceNoticeHook *hook = mRegistry.noticeHook();
    if (!hook) {
        DebugExtensions::Log(message);
        return;
    }
    // One notice per address while it is open, not one per pending reply.
    const QString key = address.toLower();
    if (mOpenNotices->contains(key))
        return;
    mOpenNotices->insert(key);
    hook->ShowDeviceNotice(message, explanation, [open = std::weak_ptr(mOpenNotices), key] {
        if (const std::shared_ptr<QSet<QString>> notices = open.lock())
            notices->remove(key);
    });
}

void DiscoveryReplies::PingReplyError(const QString &url, qint64 errorNumber, const QString &message)
{
    const QString rest = url.mid(7);
    const QString address = rest.contains(QLatin1Char('/')) ? AddressOf(rest) : QString();
    if (errorNumber == 410) {
        if (!address.isEmpty())
            RemoveGoneAt(address);
        return;
    }
    // Refused (a 500 or 404 page, whatever its body holds), cut, empty or
    // past the size bound: nothing of it is the device's, and the device
    // gave nothing now, so what an earlier reply read is not known any more.
    if (MVHTTPListener::AnsweredWithoutReading(errorNumber)) {
        DebugExtensions::Log(QStringLiteral("PING answered without a reading (") + QString::number(errorNumber)
                             + QStringLiteral(") by ") + address);
        if (!address.isEmpty())
            ForgetReadingAt(address);
        return;
    }
    // A device that does not answer, or one that wants a password, is no
    // news: it keeps what it gave, and is shown offline in time.
    switch (errorNumber) {
    case 22:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::AuthenticationRequiredError:
    case MVHTTPListener::kReplyTimedOut:
        return;
    default:
        DebugExtensions::Log(QStringLiteral("Unexpected PING Error ") + QString::number(errorNumber)
                             + QStringLiteral(": ") + message);
    }
}
