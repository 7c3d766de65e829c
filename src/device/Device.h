// One device on the network, of any kind: its identity, the settings of its two
// network ports, firmware, clock and colour tag as value controllers, its online
// state, the last-seen text, a pool of eight HTTP request objects and the
// listeners told when a setting is refreshed. The subclasses (Morvantis,
// Touchscreen, Node, UnknownDevice) fill the hooks that are empty here.
//
// The device registry owns device objects (shared); a device owns its
// controllers and pool objects. Listeners are held, never owned.
#pragma once

#include "common/WeakRef.h"
#include "device/values/RequestMember.h"
#include "device/values/ValueCheckTouchedDelegate.h"
#include "device/values/ValueDelegate.h"
#include "device/values/ValueWalkable.h"
#include "transport/http/MVHTTPSocketOwner.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

class MVHTTPListener;
class MVHTTPSocket;
class QMimeData;
class ValueController;
namespace SystemHooks {
struct Message;
}
namespace LintraDefinitions {
struct LintraPacketHeader; // the 16-byte header of a Lintra datagram, in transport
}

class Device : public QObject,
               public ValueWalkable,
               public ValueCheckTouchedDelegate,
               public ValueDelegate,
               public MVHTTPSocketOwner
{
    Q_OBJECT

public:
    // The online state; 1, 3 and 8 count as connected.
    enum OnlineState : qint64 {
        kStateNotComputed = 0,
        kStateOnline = 1,
        kStateLiveConnectionClosed = 2,
        kStateFirmwareTooOld = 3,
        kStatePingDisabled = 4,
        kStateOffline = 5,
        kStateUnknown = 7,
        kStateFirstGeneration = 8,
    };
    static constexpr int kHTTPSocketCount = 8;
    // Discovery ticks a device stays online without news, and ticks a direct
    // answer keeps unicast to it in use.
    static constexpr qint64 kRefreshTimeout = 3;
    static constexpr qint64 kUnicastSuccessCount = 5;
    // The error code that a firmware upload listener hears when the upload could
    // not start: no address, no free request object or an unreadable file.
    static constexpr qint64 kFirmwareUploadNotStarted = -1;

    Device();
    ~Device() override;

    // ---- Value listeners
    void AddValueListener(ValueDelegate *listener);
    void RemoveValueListener(ValueDelegate *listener);
    void ValueCheckTouched() override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    // ---- Hooks of the device kinds
    virtual void Dispose();
    // The drag item: the dragged data (files as local URLs).
    virtual void DragItemDropped(const QMimeData *item);
    virtual bool DragItemIsValid(const QMimeData *item);
    // Picture names, which the picture registry turns into images.
    virtual QString GetInspectorIcon();
    virtual QString GetLastSeenString();
    virtual QString GetListIcon();
    virtual QString GetPreferredAddress();
    virtual QString GetTagIcon();
    virtual void HandleBecameUnreachableLocally();
    virtual void HandleLintraMessage(const LintraDefinitions::LintraPacketHeader &header,
                                     const QByteArray &payload);
    virtual void InspectorApply();
    // What the user is told when an Apply's group of settings did not reach
    // the device: "The <group> settings were not applied.", why, and that they
    // are still pending; titled with the device's name.
    SystemHooks::Message NotAppliedMessage(const QString &group, const QString &why) const;
    // A device the list shows Offline cannot answer what an Apply sends it:
    // its datagrams are not sent and the Apply is told as unanswered. The
    // reason's sentence names the device's kind (kind: "controller", ...).
    bool ShownOffline() const { return onlineState == kStateOffline; }
    // The name the device was last read to hold, a reading refused since
    // included: what names it to the user (every message window's title, the
    // inspector's heading), where the requests know it no more.
    QString LastReadName() const;
    static QString OfflineReason(const QString &kind);
    // A request that carries several settings is not made while one of them
    // is neither edited nor known from the device (names, as the page calls
    // them): "The <group> settings were not sent.", which could not be read,
    // that the user types, sets or chooses them, and that the edits are still
    // pending.
    SystemHooks::Message NotReadMessage(const QString &group,
                                        const QList<RequestMember> &unknown) const;
    // Nor while the device's own text in it is longer than the form carries
    // (ValueController::CutAmong): "The <group> settings were not sent.", the
    // <kind>'s text as given and as it would be cut, that the user types a
    // shorter one, and that the edits are still pending.
    SystemHooks::Message CutMessage(const QString &group, const QString &kind,
                                    const QList<RequestMember> &cut) const;
    // Its sentences alone: what each text is and would be cut to.
    static QString CutExplanation(const QString &kind, const QList<RequestMember> &cut);
    // The device's clock as last reported, moved on by the report's age
    // (SystemHooks' clock); as stored when no report gave it; nil when never read.
    QVariant timeAsReadNow() const;
    // As InspectorApply, then done once the device has answered what it sent:
    // true when every edit went out and was taken; false when one was not (the
    // kind has told the user why). A datagram has no answer: done comes once it
    // is sent, and may come at once.
    using InspectorApplied = std::function<void(bool applied)>;
    virtual void InspectorApplyThen(InspectorApplied done);
    // An earlier Apply's answers are still on their way: heard comes once they
    // are in (a refusal has then made its edits pending again and said so) and
    // true is returned; false when nothing is awaited (heard never comes).
    virtual bool InspectorAnswersThen(std::function<void()> heard);
    // Reverts every pending edit and shows the device's values again in every linked control.
    virtual void InspectorCancel();
    virtual bool IsConnected();
    virtual bool IsReachable();
    virtual bool MenuEnableIdentify();
    virtual bool MenuEnableOpenWeb();
    virtual bool MenuEnableReboot();
    virtual bool MenuEnableSendCommand();
    virtual bool MenuEnableSetPassword();
    virtual bool MenuEnableUpdateFirmware();
    virtual void OpenEditorWindow();
    virtual void OpenWebAddress();
    // http://host or http://host:port for an address "host" or "host:port" whose
    // host is an IPv4 address or a host name and whose port is 1 to 65535; empty
    // for any other address.
    static QUrl WebPageUrl(const QString &address);
    virtual void Reboot(bool flag, bool factoryReset);
    virtual qint64 UpdateOnlineState();
    // Heard from on the network: known again and online for kRefreshTimeout
    // ticks; addressed: it answered this program directly, so unicast to it
    // works. The caller recomputes the online state.
    void MarkSeen(bool addressed = false);

    // ---- Discovery reply
    // fields: the reply split at "|", the "#PING" marker removed. True when
    // something changed.
    virtual bool UpdateFromPingString(const QStringList &fields, const QString &macAddress, qint64 portIndex,
                                      const QString &address);
    // A reply asked for and refused (or given unreadable): the device gave
    // nothing now, so every setting that reply carries is not known until it
    // is read again (a pending edit stays); the address the device is reached
    // at stays. True when something changed.
    bool ForgetPingReading();
    virtual bool UpdatePingParam(const QStringList &fields, qint64 index, bool &changed, bool current,
                                 const QString &trueText);
    virtual qint64 UpdatePingParam(const QStringList &fields, qint64 index, bool &changed, qint64 current);
    virtual QString UpdatePingParam(const QStringList &fields, qint64 index, bool &changed,
                                    const QString &current);
    // A field kept upper-cased, compared in that stored form: a letter whose
    // upper case is longer ("ß" becomes "SS") is no change at every reply.
    QString UpdatePingParamUpper(const QStringList &fields, qint64 index, bool &changed,
                                 const QString &current);

    // ---- HTTP request objects and firmware upload
    // A new request object in the first free slot, or none when all eight are busy.
    virtual MVHTTPSocket *NextAvailableHTTPSocket();
    void ReleaseHTTPSocket(MVHTTPSocket *socket) override;
    // Posts the file to the device; the listener hears the progress lines and the
    // answer, or kFirmwareUploadNotStarted on the next turn of the event loop.
    virtual void UpdateFirmware(const QString &file, MVHTTPListener *listener);

    // ---- Settings
    ValueControllerSlot deviceName;
    ValueControllerSlot dhcp;
    ValueControllerSlot dhcpA;
    ValueControllerSlot dhcpB;
    ValueControllerSlot editorSeconds;
    ValueControllerSlot editorType;
    ValueControllerSlot editorVersion;
    ValueControllerSlot externalAddress;
    ValueControllerSlot firmware;
    ValueControllerSlot gateway;
    ValueControllerSlot hasPassword;
    ValueControllerSlot interfaceCount;
    ValueControllerSlot ipAddress;
    ValueControllerSlot ipAddressA;
    ValueControllerSlot ipAddressB;
    ValueControllerSlot subnetMask;
    ValueControllerSlot subnetMaskA;
    ValueControllerSlot subnetMaskB;
    ValueControllerSlot time;

    // ---- State
    bool autoRemoveWhenOffline = false;
    bool hasDismissedNullIP = false;
    QDateTime lastSeen; // invalid: never
    QString localFile; // empty: a live device
    QString macAddress;
    QString macAddressA;
    QString macAddressB;
    qint64 model = 0;
    qint64 nullIPCounter = 0;
    qint64 onlineState = kStateNotComputed;
    qint64 phyCount = 0;
    bool pingDisabled = false;
    qint64 pingInterface = 0;
    QDateTime postFactoryLockoutTime; // invalid: no lockout
    qint64 refreshTimeout = 0;
    qint64 remotePingTimeout = 0;
    QString serial;
    bool stateUnknown = true;
    qint64 tag = 0;
    qint64 unicastSuccessCounter = -1;

    ValueDelegate *touchedDelegate() const;
    void setTouchedDelegate(ValueDelegate *delegate);

protected:
    // For a subclass that registers settings of its own: it registers them and
    // then runs InitializeValues.
    struct RegisterOnly
    {
    };
    explicit Device(RegisterOnly);
    // The settings UpdateFromPingString reads, made not known; a kind
    // forgets its own after the common ones. True when one was known.
    virtual bool ForgetPingFields();
    // Creates every registered controller and gives the user-typed ones their tests.
    void InitializeValues();
    // An upload that cannot start: the listener hears kFirmwareUploadNotStarted on a deferred call.
    void FirmwareUploadNotStarted(MVHTTPListener *listener);
    // Posts the image at file as the form field "mvfile" to url (encoded as
    // given), streamed from the file; or tells listener it did not start.
    void PostFirmwareFile(const QString &url, const QString &file, MVHTTPListener *listener);
    // The local file a drag item carries when it is a firmware file with this
    // extension (without the dot), else the empty text; onlyOne refuses a drag
    // of several files.
    static QString DroppedFirmwareFile(const QMimeData *item, bool onlyOne, QLatin1String extension);

private:
    void RegisterValues();
    std::array<MVHTTPSocket *, kHTTPSocketCount> mHTTPSocket {};
    QString mIPAddress;
    // When a report last gave the clock (SystemHooks' clock, ms since the epoch); 0: none did.
    qint64 mTimeReadAt = 0;
    QList<WeakRef<ValueDelegate>> mValueListeners;
    WeakRef<ValueDelegate> mTouchedDelegate;
};
