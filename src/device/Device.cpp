/*
 * Holds what the device kinds share: their registered values, the reading of discovery replies,
 * the online state, the texts for settings that could not be sent or applied, and the HTTP request
 * objects. A reply passes through UpdateFromPingString, which stores its fields and tells whether
 * something changed; MarkSeen and UpdateOnlineState turn the same contact into a state. A firmware
 * upload goes from UpdateFirmware to PostFirmwareFile, takes a slot in mHTTPSocket, and keeps it
 * until ReleaseHTTPSocket. Values have to be registered before they are initialized.
 */
#include "device/Device.h"

#include "common/DebugExtensions.h"
#include "common/LocalTime.h"
#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/text/CaptionText.h"
#include "common/text/LocaleFormat.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "device/DiscoveryReplyFields.h"
#include "device/ReplyField.h"
#include "device/values/ControlCharacterValidator.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/http/MVHTTPSocket.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

qint64 NumericValue(const QString &text)
{
    return Variant::ToInt64(QVariant(text));
}

// Accepts the ASCII digits 0 to 9 alone, so "+80", " 80" and digits of other scripts fail, and so
// does an empty text.
bool OnlyDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// Request URLs are logged without their query: password changes travel in it.
QString WithoutQuery(const QString &url)
{
    const qsizetype query = url.indexOf(QLatin1Char('?'));
    // "/set?p=1" is logged as "/set"; a URL without a question mark is logged whole.
    return query < 0 ? url : url.left(query);
}

} // namespace

// ---- Construction

Device::Device()
{
    RegisterValues();
    InitializeValues();
}

// Registers the values and stops there: InitializeValues does not run, so neither the initial
// values nor the name's validator are set by this constructor.
Device::Device(RegisterOnly)
{
    RegisterValues();
}

void Device::RegisterValues()
{
    // Its own 19 and the most a kind adds (a show controller's 12): one table
    // per device, never moved while the kinds register.
    ReserveValueMembers(32);
    // These 19 and a kind's 12 make 31 of the 32 reserved places. Whoever adds values here or to
    // the largest kind has to raise the reserve with them, or the table may move during
    // registration.
    VC_VALUE(deviceName);
    VC_VALUE(dhcp);
    VC_VALUE(dhcpA);
    VC_VALUE(dhcpB);
    VC_VALUE(editorSeconds);
    VC_VALUE(editorType);
    VC_VALUE(editorVersion);
    VC_VALUE(externalAddress);
    VC_VALUE(firmware);
    VC_VALUE(gateway);
    VC_VALUE(hasPassword);
    VC_VALUE(interfaceCount);
    VC_VALUE(ipAddress);
    VC_VALUE(ipAddressA);
    VC_VALUE(ipAddressB);
    VC_VALUE(subnetMask);
    VC_VALUE(subnetMaskA);
    VC_VALUE(subnetMaskB);
    VC_VALUE(time);
}

void Device::InitializeValues()
{
    ValueController::InitializeAllValues(this);
    // A control character in a name would break the "|"-separated datagrams and
    // the lists that show it.
    // One for every device: the test holds nothing of its own.
    static const std::shared_ptr<ValueValidator> controlCharacters
        = std::make_shared<ControlCharacterValidator>();
    deviceName->setValidator(controlCharacters);
}

Device::~Device()
{
    // The sockets are children of the device and would go in QObject's destructor anyway, but only
    // after the device's own members are gone. Deleting them here ends them while the device they
    // refer to is still whole. A free slot is null, which delete accepts.
    for (MVHTTPSocket *&socket : mHTTPSocket) {
        delete socket;
        socket = nullptr;
    }
}

// ---- Value listeners

void Device::AddValueListener(ValueDelegate *listener)
{
    if (!listener)
        return;
    // Listeners that have gone leave the list here, never during a fan-out.
    mValueListeners.removeIf([](const WeakRef<ValueDelegate> &present) { return !present; });
    for (const WeakRef<ValueDelegate> &present : std::as_const(mValueListeners))
        if (present.refersTo(listener))
            return;
    // Reached only when the listener is not yet in the list, so adding it twice still gives it one
    // call for each update. The list holds weak references and owns no listener.
    mValueListeners.append(listener);
}

// Stops at the first match, which is enough because AddValueListener admits no duplicates. A
// listener that is not in the list is ignored.
void Device::RemoveValueListener(ValueDelegate *listener)
{
    for (qsizetype i = 0; i < mValueListeners.size(); ++i) {
        if (mValueListeners[i].refersTo(listener)) {
            mValueListeners.removeAt(i);
            return;
        }
    }
}

void Device::ValueUpdated(ValueController *controller)
{
    // The size is read again at each step: a listener that removes itself makes
    // the walk pass over the one after it this time.
    for (qsizetype i = 0; i < mValueListeners.size(); ++i) {
        // The reference is resolved at its turn, not before the walk: an earlier listener may have
        // destroyed this one while it handled the update.
        if (ValueDelegate *listener = mValueListeners[i].get())
            listener->ValueUpdated(controller);
    }
    DeviceServices::NavigatorValueUpdated(controller);
}

void Device::ValueTouched(qint64) { }

ValueDelegate *Device::touchedDelegate() const
{
    return mTouchedDelegate.get();
}

void Device::setTouchedDelegate(ValueDelegate *delegate)
{
    mTouchedDelegate = delegate;
}

// Hands the delegate the current result of CheckStateAll, where 0 means that nothing is pending.
// Without a delegate the check is not run at all.
void Device::ValueCheckTouched()
{
    ValueDelegate *delegate = touchedDelegate();
    if (!delegate)
        return;
    delegate->ValueTouched(ValueController::CheckStateAll(this, 0));
}

// ---- Hooks of the device kinds

void Device::Dispose() { }

void Device::DragItemDropped(const QMimeData *) { }

bool Device::DragItemIsValid(const QMimeData *)
{
    return false;
}

// Gives the local path of a dropped firmware file, or an empty string when the drop does not
// qualify. Only the first URL is judged: with onlyOne false, a drop of two files yields the first
// and ignores the second; with onlyOne true it is refused. The extension is compared without
// regard to case and must have the form that PathExtension returns.
QString Device::DroppedFirmwareFile(const QMimeData *item, bool onlyOne, QLatin1String extension)
{
    if (!item || !item->hasUrls())
        return {};
    const QList<QUrl> urls = item->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile() || (onlyOne && urls.size() != 1))
        return {};
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || StringExtensions::PathExtension(path).compare(extension, Qt::CaseInsensitive) != 0)
        return {};
    return path;
}

QString Device::GetInspectorIcon()
{
    return QStringLiteral("Unknown_48H");
}

QString Device::GetListIcon()
{
    return QStringLiteral("Unknown_24H");
}

QString Device::GetLastSeenString()
{
    if (!lastSeen.isValid())
        return QStringLiteral("Never");
    const QLocale locale = LocaleFormat::Current();
    const QDateTime seen = lastSeen.toLocalTime();
    // Calendar days on the local clock decide the wording, not elapsed hours: a device seen at
    // 23:59 reads as "Yesterday" at 00:01, two minutes later. A date after today falls through to
    // the form with the full date.
    const QDate today = SystemHooks::Now().toLocalTime().date();
    const QString time = locale.toString(seen.time(), QLocale::ShortFormat);
    if (seen.date() == today)
        return QStringLiteral("Last Seen at ") + time;
    if (seen.date() == today.addDays(-1))
        return QStringLiteral("Last Seen Yesterday at ") + time;
    return QStringLiteral("Last Seen on ") + locale.toString(seen.date(), QLocale::ShortFormat)
        + QStringLiteral(" at ") + time;
}

// The external address wins over the device's own whenever it is not empty. This reads value(),
// whereas OpenWebAddress makes the same choice from userValue().
QString Device::GetPreferredAddress()
{
    const QString external = Variant::ToString(externalAddress->value());
    return external.isEmpty() ? Variant::ToString(ipAddress->value()) : external;
}

QString Device::GetTagIcon()
{
    switch (tag) {
    case 1:
        return QStringLiteral("Tag_Red");
    case 2:
        return QStringLiteral("Tag_Orange");
    case 3:
        return QStringLiteral("Tag_Yellow");
    case 4:
        return QStringLiteral("Tag_Green");
    case 5:
        return QStringLiteral("Tag_Blue");
    case 6:
        return QStringLiteral("Tag_Purple");
    case 7:
        return QStringLiteral("Tag_Gray");
    // Covers 0 and whatever else lies outside 1 to 7, so an unknown tag still has an icon.
    default:
        return QStringLiteral("Tag_None");
    }
}

void Device::HandleBecameUnreachableLocally() { }

void Device::HandleLintraMessage(const LintraDefinitions::LintraPacketHeader &, const QByteArray &) { }

void Device::InspectorApply() { }

// Takes the name last read from the device, so a message does not call the device by a new name
// that is still pending.
QString Device::LastReadName() const
{
    return Variant::ToString(deviceName->lastReadValue());
}

SystemHooks::Message Device::NotAppliedMessage(const QString &group, const QString &why) const
{
    SystemHooks::Message message;
    // Which device, as the quit's question names it.
    message.title = LastReadName();
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("The %1 settings were not applied.").arg(group);
    // The second sentence is appended as it stands, so why has to be a complete sentence with its
    // full stop, as OfflineReason returns it.
    message.explanation = why + QStringLiteral(" They are still pending: apply them again or discard them.");
    return message;
}

SystemHooks::Message Device::NotReadMessage(const QString &group,
                                            const QList<ValueController::Member> &unknown) const
{
    SystemHooks::Message message;
    message.title = LastReadName();
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("The %1 settings were not sent.").arg(group);
    // A field is typed, the clock set through its sheet, a menu, button or
    // box chosen: the words name each way the members ask for, in that order.
    QStringList ways;
    const struct
    {
        RequestMember::Entry entry;
        const char *verb;
    } kWays[] = { { RequestMember::Typed, "type" },
                  { RequestMember::Set, "set" },
                  { RequestMember::Chosen, "choose" } };
    for (const auto &way : kWays)
        if (std::any_of(unknown.cbegin(), unknown.cend(),
                        [&](const auto &m) { return m.entry == way.entry; }))
            ways << QLatin1String(way.verb);
    // Joins the ways for the sentence: one gives "type", two give "type or choose", three give
    // "type, set or choose". With none, value(0) yields an empty string where constLast() would
    // fail.
    QString verb = ways.size() > 1
        ? ways.mid(0, ways.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + ways.constLast()
        : ways.value(0);
    // CutMessage calls this method with an empty list, which leaves the verb empty; there is then
    // no first letter to raise.
    if (!verb.isEmpty())
        verb[0] = verb[0].toUpper();
    message.explanation
        = QStringLiteral("%1 could not be read from the device, and these settings "
                         "are sent together. %2 %3 and apply again; the changes are still pending.")
              .arg(CaptionText::Listed(ValueController::Names(unknown)), verb,
                   unknown.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    return message;
}

// Makes one sentence for each member that is too long, quoting the text as given and as it would
// be cut, so the user sees what would be lost. An empty list gives an empty string.
QString Device::CutExplanation(const QString &kind, const QList<ValueController::Member> &cut)
{
    QStringList sentences;
    for (const ValueController::Member &member : cut) {
        const QString given = Variant::ToString(member.controller->userValue());
        // The five texts go in with a single arg call, which replaces them in one pass: a "%1"
        // typed into the setting is shown as typed and not filled in again.
        sentences.append(
            QStringLiteral("The %1's %2 \"%3\" is longer than the %4 bytes these settings carry, "
                           "and they are sent together: it would be cut to \"%5\".")
                .arg(kind, member.name.toLower(), given, QString::number(member.bytes),
                     ValueController::CutText(given, member.bytes)));
    }
    return sentences.join(QLatin1Char(' '));
}

SystemHooks::Message Device::CutMessage(const QString &group, const QString &kind,
                                        const QList<ValueController::Member> &cut) const
{
    // Borrows the title, icon and first line from NotReadMessage; the explanation built there for
    // an empty list makes no sense and is replaced below, so this call must come first.
    SystemHooks::Message message = NotReadMessage(group, {});
    QStringList names;
    for (const ValueController::Member &member : cut)
        names.append(member.name.toLower());
    message.explanation = CutExplanation(kind, cut)
        + QStringLiteral(" Type a shorter %1 and apply again; the changes are still pending.")
              .arg(CaptionText::Listed(names));
    return message;
}

// Carries the last clock reading forward by the time passed since it came: a reading of 12:00:00
// asked for 90,000 ms later gives 12:01:30. The stored value itself is not changed.
QVariant Device::timeAsReadNow() const
{
    const QVariant stored = time->value();
    // Without a recorded reading, or when the clock is not known, there is nothing to count from
    // and the stored value is returned as it is.
    if (mTimeReadAt <= 0 || stored.metaType().id() != QMetaType::QDateTime)
        return stored;
    // Held at 0 or more: if the computer's clock was set back since the reading, the device's time
    // stays put and does not run backwards.
    const qint64 age = std::max<qint64>(0, SystemHooks::NowMSecsSinceEpoch() - mTimeReadAt);
    return stored.toDateTime().addMSecs(age);
}

QString Device::OfflineReason(const QString &kind)
{
    return QStringLiteral("The %1 is offline and did not answer.").arg(kind);
}

void Device::InspectorApplyThen(InspectorApplied done)
{
    // This version calls done before it returns, so a caller must be ready for the answer inside
    // its own call. A kind whose apply finishes later needs its own version, because the check
    // below looks at the pending state right after InspectorApply.
    InspectorApply();
    // What was not sent stays pending, and the kind has said why.
    done(ValueController::CheckStateAll(this, 0) == 0);
}

bool Device::InspectorAnswersThen(std::function<void()>)
{
    return false;
}

void Device::InspectorCancel()
{
    ValueController::RevertAllValues(this);
    // The page and Apply/Cancel show the revert now, not at the device's next report.
    ValueController::UpdateAllValues(this, true, 0);
}

bool Device::IsConnected()
{
    // Old firmware and first generation devices count as connected too: they answer, though in a
    // state of their own.
    return onlineState == kStateOnline || onlineState == kStateFirmwareTooOld
        || onlineState == kStateFirstGeneration;
}

bool Device::IsReachable()
{
    return true;
}

bool Device::MenuEnableIdentify()
{
    return false;
}

bool Device::MenuEnableOpenWeb()
{
    return false;
}

bool Device::MenuEnableReboot()
{
    return false;
}

bool Device::MenuEnableSendCommand()
{
    return false;
}

bool Device::MenuEnableSetPassword()
{
    return false;
}

bool Device::MenuEnableUpdateFirmware()
{
    return false;
}

void Device::OpenEditorWindow() { }

QUrl Device::WebPageUrl(const QString &address)
{
    // host, or host:port; the host an IPv4 address or a host name.
    QString host = address;
    // QUrl takes -1 as no port given, so an address without a colon keeps the scheme's default.
    int port = -1;
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = address.left(colon);
        const QString digits = address.mid(colon + 1);
        const qint64 number = NumericValue(digits);
        // "panel:8080" passes with port 8080; "panel:", "panel:0", "panel:+80" and "panel:70000"
        // give an empty URL. The digits are tested separately so that the result does not depend
        // on how the number conversion treats signs, spaces or other text.
        if (digits.isEmpty() || digits.size() > 5 || !OnlyDigits(digits) || number < 1 || number > 65535)
            return {};
        port = int(number);
    }
    if (host.isEmpty() || !ValueController::ValidateIPOrFQDN(QVariant(host)))
        return {};
    // The URL is put together from its checked parts and not parsed from the address, so nothing
    // but a host and a port can come in through it. Callers add the path themselves.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    return url.isValid() ? url : QUrl();
}

void Device::OpenWebAddress()
{
    QString address = Variant::ToString(externalAddress->userValue());
    if (address.isEmpty())
        address = Variant::ToString(ipAddress->userValue());
    // An empty address ends quietly, since there is nothing to open; a malformed one is logged
    // below.
    if (address.isEmpty())
        return;
    const QUrl url = WebPageUrl(address);
    if (url.isEmpty()) {
        DebugExtensions::Log(QStringLiteral("OpenWebAddress: not a web address: ") + address);
        return;
    }
    SystemHooks::OpenUrl(url);
}

void Device::Reboot(bool, bool) { }

// The order of the tests is the rank of the states: not known comes before ping disabled, and both
// come before the timeout. A device with stateUnknown set stays unknown even while refreshTimeout
// is above 0, which is why MarkSeen clears that flag.
qint64 Device::UpdateOnlineState()
{
    if (stateUnknown)
        onlineState = kStateUnknown;
    else if (pingDisabled)
        onlineState = kStatePingDisabled;
    else if (refreshTimeout > 0)
        onlineState = kStateOnline;
    else
        onlineState = kStateOffline;
    return onlineState;
}

// Records a contact but leaves onlineState alone until UpdateOnlineState runs next. The unicast
// counter is refilled only for an addressed contact; otherwise it keeps its count.
void Device::MarkSeen(bool addressed)
{
    stateUnknown = false;
    refreshTimeout = kRefreshTimeout;
    if (addressed)
        unicastSuccessCounter = kUnicastSuccessCount;
}

// ---- Discovery reply

bool Device::UpdatePingParam(const QStringList &fields, qint64 index, bool &changed, bool current,
                             const QString &trueText)
{
    // A missing field reads as false, and the number and text forms below likewise fall back to 0
    // and to an empty text. In these helpers changed is only ever raised, never cleared, so one
    // flag can be passed through a whole series of calls.
    bool result = false;
    if (index >= 0 && index < fields.size())
        result = fields[index].compare(trueText, Qt::CaseInsensitive) == 0;
    if (result != current)
        changed = true;
    return result;
}

qint64 Device::UpdatePingParam(const QStringList &fields, qint64 index, bool &changed, qint64 current)
{
    qint64 result = 0;
    if (index >= 0 && index < fields.size())
        result = NumericValue(fields[index]);
    if (result != current)
        changed = true;
    return result;
}

QString Device::UpdatePingParam(const QStringList &fields, qint64 index, bool &changed,
                                const QString &current)
{
    QString result;
    if (index >= 0 && index < fields.size())
        result = fields[index];
    // A difference in case alone is not a change, yet the reply's spelling is what is returned:
    // "abc" against a current "ABC" gives "abc" and leaves changed as it was.
    if (result.compare(current, Qt::CaseInsensitive) != 0)
        changed = true;
    return result;
}

QString Device::UpdatePingParamUpper(const QStringList &fields, qint64 index, bool &changed,
                                     const QString &current)
{
    const QString result = index >= 0 && index < fields.size() ? fields[index].toUpper() : QString();
    // The comparison is exact, so current is expected in upper case already: a current "ab" and a
    // field "ab" give "AB" and count as a change.
    if (result != current)
        changed = true;
    return result;
}

bool Device::UpdateFromPingString(const QStringList &fields, const QString &macAddressArgument,
                                  qint64 portIndex, const QString &address)
{
    // Has to be a named local, so that it lasts until the method returns and covers the stores
    // below; a temporary would end on this very line.
    const ValueController::NotTheUser report;
    bool changed = false;
    using namespace DiscoveryReply;
    serial = UpdatePingParam(fields, kSerial, changed, serial);
    // Each setting is the reply's reading of it or not known (ReplyField):
    // never a default, so that a request that carries it sends no guess. An
    // address field that is no IPv4 address is logged: it would be the host
    // of the device's requests.
    const QVariant addressA = ReplyField::Address(fields, kAddressA);
    if (Variant::IsNil(addressA) && !fields.value(kAddressA).trimmed().isEmpty())
        DebugExtensions::Log(QStringLiteral("Discovery reply from ") + address
                             + QStringLiteral(" ignored its address field: not an IPv4 address"));
    // The |= matters here and below: it runs Store even when changed is already true, whereas a
    // short-circuiting || would skip the remaining settings after the first change.
    changed |= ReplyField::Store(*ipAddressA, addressA);
    // In staged mode the firmware and the name keep the values they have; the reply's other fields
    // are still stored.
    if (!DeviceServices::InternalStagedMode()) {
        changed |= ReplyField::Store(*firmware, ReplyField::Version(fields, kFirmware));
        changed |= ReplyField::Store(*deviceName, ReplyField::Filled(fields, kDeviceName));
    }
    changed |= ReplyField::Store(*subnetMaskA, ReplyField::Address(fields, kSubnetMaskA));
    changed |= ReplyField::Store(*gateway, ReplyField::Address(fields, kGateway));
    changed |= ReplyField::Store(*dhcpA,
                                 ReplyField::Flag(fields, kDHCPA, QStringLiteral("1"), QStringLiteral("0")));
    model = UpdatePingParam(fields, kModel, changed, model);

    // A touchscreen's reply gives no clock of its own. Any other's clock
    // absent, empty or unreadable is not known.
    if (!DeviceExtensions::IsVeyra(qint64(model))) {
        const QVariant reading = ReplyField::Clock(fields, kDateTime);
        if (Variant::IsNil(reading)) {
            changed |= ReplyField::Store(*time, reading);
        } else {
            const QDateTime when = reading.toDateTime();
            // Compared to the second, on the local clock, as the reply gives it.
            const auto sameSecond = [](const QDateTime &a, const QDateTime &b) {
                const QTime x = a.time();
                const QTime y = b.time();
                return a.date() == b.date() && x.hour() == y.hour() && x.minute() == y.minute()
                    && x.second() == y.second();
            };
            const QVariant stored = time->value();
            // Set even when the stored clock already shows this second: timeAsReadNow adds the
            // time since this moment, and the latest reply is the one that showed the clock at
            // that value.
            mTimeReadAt = SystemHooks::NowMSecsSinceEpoch();
            // The nil test comes first, as a value that is not known has no time to compare.
            // Fractions are left out: a stored 12:00:05.700 matches a reply of 12:00:05 and is not
            // written again.
            if (Variant::IsNil(stored) || !sameSecond(LocalTime::ToLocal(stored.toDateTime()), when)) {
                time->setValue(when);
                changed = true;
            }
        }
    }
    if (pingInterface != portIndex) {
        pingInterface = portIndex;
        changed = true;
    }
    if (macAddress.compare(macAddressArgument, Qt::CaseInsensitive) != 0) {
        macAddress = macAddressArgument;
        changed = true;
    }
    if (Variant::ToString(externalAddress->value()).compare(address, Qt::CaseInsensitive) != 0) {
        externalAddress->setValue(address);
        changed = true;
    }
    const QDateTime now = SystemHooks::LocalNow();
    // Moves with every reply but does not raise changed, so a reply that only repeats what is
    // known returns false. The end of the lockout below is not reported either.
    lastSeen = now;
    if (postFactoryLockoutTime.isValid() && now > postFactoryLockoutTime)
        postFactoryLockoutTime = QDateTime();
    return changed;
}

bool Device::ForgetPingReading()
{
    const ValueController::NotTheUser report;
    const bool changed = ForgetPingFields();
    // Runs after the fields are cleared, so that the controllers show the settings as not known.
    ValueController::UpdateAllValues(this, false, 0);
    return changed;
}

// Stores an empty QVariant, meaning not known, in the settings listed. The firmware, the external
// address, the model and the serial stay, and mTimeReadAt may stay too: timeAsReadNow returns a
// clock that is not known unchanged.
bool Device::ForgetPingFields()
{
    bool changed = false;
    for (ValueController *setting : { ipAddressA.get(), deviceName.get(), subnetMaskA.get(), gateway.get(),
                                      dhcpA.get(), time.get() })
        changed |= ReplyField::Store(*setting, QVariant());
    return changed;
}

// ---- HTTP request objects and firmware upload

MVHTTPSocket *Device::NextAvailableHTTPSocket()
{
    // Takes the lowest free slot. The device keeps ownership of the socket: the caller gives it
    // back through ReleaseHTTPSocket and does not delete it. When every slot is busy the result is
    // null, and the caller has to handle that.
    for (int slot = 0; slot < kHTTPSocketCount; ++slot) {
        if (mHTTPSocket[slot])
            continue;
        auto *socket = new MVHTTPSocket(this);
        socket->setParent(this);
        socket->setIndex(slot);
        mHTTPSocket[slot] = socket;
        return socket;
    }
    DebugExtensions::Log(QStringLiteral("No HTTP Sockets"));
    // No slot can be null here, since the loop above would have returned with the first free one.
    for (int slot = 0; slot < kHTTPSocketCount; ++slot)
        DebugExtensions::Log(QStringLiteral("  s(") + QString::number(slot) + QStringLiteral(") = ")
                             + WithoutQuery(mHTTPSocket[slot]->url()));
    return nullptr;
}

void Device::ReleaseHTTPSocket(MVHTTPSocket *socket)
{
    for (MVHTTPSocket *&slot : mHTTPSocket) {
        if (slot && slot == socket) {
            // The slot is free at once, so a new request can take it before the old object is
            // deleted on a later turn of the event loop. A null or unknown socket matches no slot
            // and ends in the log line below.
            slot = nullptr;
            // The socket is still on the call stack.
            socket->deleteLater();
            return;
        }
    }
    DebugExtensions::Log(
        QStringLiteral("Somehow a non-existent socket is being released by ReleaseHTTPSocket()"));
}

void Device::FirmwareUploadNotStarted(MVHTTPListener *listener)
{
    if (!listener)
        return;
    // A firmware window prepares itself after UpdateFirmware returns, so it hears
    // the refusal on the next turn of the event loop.
    QTimer::singleShot(0, this, [held = WeakRef<MVHTTPListener>(listener)] {
        // The window may have closed in the meantime, which the weak reference shows. The timer is
        // bound to the device, so if the device goes first the call is dropped.
        if (MVHTTPListener *alive = held.get())
            alive->HTTP_ReceiveResponse(QByteArray(), 0, QVariant(), kFirmwareUploadNotStarted);
    });
}

void Device::UpdateFirmware(const QString &file, MVHTTPListener *listener)
{
    // Always the device's local address, never the preferred one: an IPv4
    // address (with a port at most), the host of the upload's URL.
    const QString address = Variant::ToString(ipAddress->value());
    if (address.isEmpty()) {
        DebugExtensions::Log(QStringLiteral("UpdateFirmware: the device has no IP address"));
        FirmwareUploadNotStarted(listener);
        return;
    }
    QUrl url = WebPageUrl(address);
    // WebPageUrl also accepts host names, so the host is tested once more against the narrower
    // rule for an upload.
    if (url.isEmpty() || !ValueController::ValidateIPAddress(QVariant(url.host()))) {
        DebugExtensions::Log(QStringLiteral("UpdateFirmware: not an IPv4 address: ") + address);
        FirmwareUploadNotStarted(listener);
        return;
    }
    url.setPath(QStringLiteral("/cgi-bin/mvupload.cgi"));
    PostFirmwareFile(url.toString(), file, listener);
}

void Device::PostFirmwareFile(const QString &url, const QString &file, MVHTTPListener *listener)
{
    // The image streams from the file while it is sent: a read error ends the
    // upload as a failed one.
    auto input = std::make_unique<QFile>(file);
    QString reason;
    // The file is opened before a slot is taken, so one that cannot be read occupies no socket.
    if (!FileExtensions::OpenForReading(*input, &reason)) {
        DebugExtensions::Log(QStringLiteral("UpdateFirmware: cannot read the firmware file: ") + reason);
        FirmwareUploadNotStarted(listener);
        return;
    }
    MVHTTPSocket *socket = NextAvailableHTTPSocket();
    if (!socket) {
        DebugExtensions::Log(QStringLiteral("No HTTP Sockets Available"));
        FirmwareUploadNotStarted(listener);
        return;
    }
    // The open file passes to the socket here, as the upload reads from it after this method has
    // returned. On the early returns above it is still held locally and closes by itself. Only the
    // bare file name is given, without its folder.
    socket->UploadFormFile(url, QStringLiteral("mvfile"), QFileInfo(file).fileName(), std::move(input),
                           listener);
}
