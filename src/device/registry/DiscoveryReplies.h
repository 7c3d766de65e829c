// What the registry hears from the network, read: text discovery replies and
// factory notices, the HTTP ping answers of devices added by address, and
// Lintra datagrams. Each finds or makes the device it names and updates it;
// the list itself and its listeners stay the registry's.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class Device;
class DeviceManager;

class DiscoveryReplies
{
public:
    explicit DiscoveryReplies(DeviceManager &registry);

    // fields: the reply split at "|", its "#PING" marker removed; address: the
    // polled address of an HTTP reply, empty for a multicast one.
    void ProcessPingReply(const QStringList &fields, qint64 portIndex, const QString &address);
    // One datagram of a text discovery socket, with its sender's address.
    void TextDatagram(const QByteArray &datagram, const QString &senderAddress);
    void LintraDatagram(const QByteArray &datagram);
    void PingReplyReceived(const QString &url, int httpStatus, const QByteArray &content);
    void PingReplyError(const QString &url, qint64 errorNumber, const QString &message);

    // The place in the list of the first device with this MAC address
    // (ignoring case), or -1: the registry's adding finds it without a walk.
    qsizetype ListedPosition(const QString &mac);
    // ListedPosition of the device's MAC address; when none is listed, -1
    // with the device appended to the registry's list and indexed. One
    // look-up of the index where the two took two: the read of a long device
    // list adds every record so.
    qsizetype ListedPositionOrAppend(const std::shared_ptr<Device> &device);
    // The list grew by device at its end, from before entries.
    void NoteAppended(const std::shared_ptr<Device> &device, qsizetype before);
    // The device at position was put in place of the one found there.
    void NoteReplaced(qsizetype position);
    // Room in the index for this many listed devices: a long list read at once
    // grows it once.
    void ReserveListed(qsizetype count);

private:
    // discarded: the settings whose unapplied edits went with the removed
    // devices; unnamed: edits went that no page named.
    // The devices asked at this address gave no reading now (ForgetPingReading).
    void ForgetReadingAt(const QString &address);
    // The same for the touchscreen or node listed under the serial, of the model's kind.
    void ForgetReadingOf(const QString &serial, qint64 model);
    // The device at this address answered 410: every device listed there goes, told once.
    void RemoveGoneAt(const QString &address);
    void ShowNoLongerAvailable(const QString &address, const QStringList &discarded, bool unnamed);
    // The listed device of a reply's MAC address, or none.
    std::shared_ptr<Device> ListedDevice(const QString &mac);
    // The index below made again from the list.
    void IndexListedDevices();
    // True when the list is no longer the one the index was made from.
    bool IndexIsStale() const;

    DeviceManager &mRegistry;
    // Addresses (lower case) whose "no longer available" notice is open;
    // shared with the notices' callbacks, which may outlive the registry.
    std::shared_ptr<QSet<QString>> mOpenNotices = std::make_shared<QSet<QString>>();
    // Every listed device by its MAC address, with its place in the list: a
    // reply finds its device, or knows it is new, without a walk of the list.
    // Only a hint, never dereferenced before the list confirms it. The list's
    // length and its ends at indexing tell when others changed the list; a MAC
    // address changes in place only through a reply read here.
    struct Listed
    {
        const Device *device = nullptr;
        qsizetype position = 0;
    };
    // A MAC address of six pairs of hex digits split by ":" is kept by its
    // 48 bits, which either case of its letters names alike; any other text
    // by its case folded as the match compares it. A number hashes and
    // compares without reading a text: a long list read at start-up looks
    // every address up once.
    QHash<quint64, Listed> mListedByNumber;
    QHash<QString, Listed> mListedByText;
    const Listed *FindListed(const QString &mac) const;
    // The entry of the address, made empty when it has none.
    Listed &ListedEntry(const QString &mac);
    // The index holds every device of the list as it is now.
    void NoteIndexedWhole();
    qsizetype mIndexedCount = -1;
    const Device *mIndexedFirst = nullptr;
    const Device *mIndexedLast = nullptr;
};
