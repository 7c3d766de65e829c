#include "device/controller/Morvantis.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Colors.h"
#include "common/values/Variant.h"
#include "common/values/VariantExtensions.h"
#include "device/DeviceExtensions.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/MorvantisRequestTypes.h"
#include "device/controller/MorvantisSettingRequests.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "transport/URLEncoding.h"
#include "transport/http/MVHTTPSocket.h"
#include "transport/multicast/DravishDatagram.h"
#include "transport/websocket/WebSocketClient.h"

using namespace MorvantisRequestTypes;

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

QByteArray Number(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray Flag(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

QByteArray IP(quint32 address)
{
    return StringConversions::IPToString(address).toLatin1();
}

// Device names, time zones and NTP sources: a blank becomes "+".
QByteArray QueryText(const QString &text)
{
    return URLEncoding::URLEncodeString(text).toLatin1();
}

// Cue stack names and variable scope lists: the standard URL-component encoding.
QByteArray Component(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// On one line: the device reads the value up to the next "&", and a line break
// would end the request line of a long password.
QByteArray Password(const QString &text)
{
    return text.toUtf8().toBase64();
}

// The request URL from the preferred address's host and port, with the query
// taken as the bytes to send ("+" for blanks, unescaped Base64, the colour key
// as given); invalid when the address or the query cannot form one.
QUrl RequestURL(const QString &address, const QString &path, const QByteArray &query)
{
    const QUrl device(QStringLiteral("http://") + address, QUrl::StrictMode);
    QUrl url;
    if (!device.isValid() || device.host().isEmpty())
        return url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(device.host());
    url.setPort(device.port());
    url.setPath(path);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QString RefusedExplanation()
{
    return QStringLiteral("A setting contains the character \"|\" or a NUL character. "
                          "Remove it and apply again.");
}

// The window title names the device, as the quit's question does.
void TellNotSent(const Device &device, const QString &what, const QString &explanation = RefusedExplanation())
{
    SystemHooks::Message message;
    message.title = device.LastReadName();
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = what;
    message.explanation = explanation;
    SystemHooks::ShowMessage(message);
}

QString NoInterfaceExplanation()
{
    return QStringLiteral("No network interface took the settings message.");
}

QString NoRequestExplanation()
{
    return QStringLiteral("The request to the controller could not be started.");
}

QString HexIP(const QVariant &value)
{
    return StringConversions::Hex32(StringConversions::StringToIP(Variant::ToString(value)));
}

QString FieldFlag(const QVariant &value)
{
    return Variant::ToBool(value) ? QStringLiteral("1") : QStringLiteral("0");
}

QString Padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QDateTime EditedTime(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QDateTime)
        throw RuntimeException(QStringLiteral("the time to set is not a date and time"));
    return value.toDateTime();
}

// "The time settings were not sent.": the members not read, and an Advanced
// source left empty.
SystemHooks::Message TimeNotSentMessage(const Device &device, const QList<ValueController::Member> &unknown,
                                        bool emptySource)
{
    const QString empty = QStringLiteral("Source is empty: type the time server's name or address");
    if (unknown.isEmpty()) {
        SystemHooks::Message message = device.NotReadMessage(
            QStringLiteral("time"), { { nullptr, QStringLiteral("Source"), RequestMember::Typed } });
        message.explanation = empty + QStringLiteral(" and apply again; the changes are still pending.");
        return message;
    }
    SystemHooks::Message message = device.NotReadMessage(QStringLiteral("time"), unknown);
    if (emptySource)
        message.explanation += QLatin1Char(' ') + empty + QLatin1Char('.');
    return message;
}

} // namespace

// ---- The common frame

bool Morvantis::StartHTTPRequest(const QString &path, const QByteArray &query, qint64 requestType,
                                 MVHTTPListener *listener, const QVariant &userData, bool statusIsError,
                                 const QString &setting)
{
    // A reading is one only when it ends whole with a 2xx status and a body:
    // a refusing page beside a body that looks like data, an empty or a cut
    // answer reaches its listener as its error and reads nothing.
    using Answer = MVHTTPListener::Answer;
    const Answer answer = path == QLatin1String("/get.cgi") ? Answer::Reading
        : statusIsError                                     ? Answer::StatusIsError
                                                            : Answer::Page;
    if (setting.isEmpty())
        return SendHTTPRequest(path, query, requestType, listener, userData, answer) != nullptr;
    return mSettingRequests->Start(setting, { path, query, requestType, answer }, listener, userData);
}

MVHTTPSocket *Morvantis::SendHTTPRequest(const QString &path, const QByteArray &query, qint64 requestType,
                                         MVHTTPListener *listener, const QVariant &userData,
                                         MVHTTPListener::Answer answer)
{
    const QString address = GetPreferredAddress();
    if (address.isEmpty())
        return nullptr;
    const QUrl url = RequestURL(address, path, query);
    if (!url.isValid()) {
        // The query may hold a password: the path alone is logged.
        DebugExtensions::Log(QStringLiteral("Not a device request: ") + path);
        return nullptr;
    }
    if (!IsReachable()) {
        if (listener)
            listener->HTTP_ReceiveResponse(QByteArray(), requestType, userData,
                                           MVHTTPListener::kReplyTimedOut);
        return nullptr;
    }
    MVHTTPSocket *socket = NextAvailableHTTPSocket();
    if (!socket) {
        DebugExtensions::Log(QStringLiteral("No HTTP Sockets Available"));
        return nullptr;
    }
    socket->SendGETRequest(url.toString(QUrl::FullyEncoded), requestType, listener, userData, answer);
    return socket;
}

void Morvantis::ReleaseHTTPSocket(MVHTTPSocket *socket)
{
    Device::ReleaseHTTPSocket(socket);
    mSettingRequests->Ended(socket);
}

// ---- Status requests

bool Morvantis::RequestCPUInfo(MVHTTPListener *listener, qint64 userData)
{
    return StartHTTPRequest(QStringLiteral("/get.cgi"), "req=cpu", kCPUInfoRequest, listener, userData);
}

bool Morvantis::RequestCueStackInfo(MVHTTPListener *listener, const QString &name, bool cueStack,
                                    const QVariant &userData)
{
    QByteArray query = cueStack ? QByteArrayLiteral("req=csi") : QByteArrayLiteral("req=pzi");
    if (!name.isEmpty())
        query += "&name=" + Component(name);
    return StartHTTPRequest(QStringLiteral("/get.cgi"), query, kCueStackInfoRequest, listener, userData);
}

bool Morvantis::RequestRecordStreamInfo(MVHTTPListener *listener)
{
    return StartHTTPRequest(QStringLiteral("/get.cgi"), "req=rs", kRecordStreamInfoRequest, listener,
                            QVariant::fromValue(qint64(0)));
}

bool Morvantis::RequestSMPTEInfo(MVHTTPListener *listener, const QVariant &userData)
{
    return StartHTTPRequest(QStringLiteral("/get.cgi"), "req=smpte", kSMPTEInfoRequest, listener, userData);
}

bool Morvantis::RequestSystemLog(MVHTTPListener *listener, const QVariant &userData, const QString &cursor)
{
    if (GetPreferredAddress().isEmpty())
        return false;
    if (Supports(WebSocketMessages::LOGR)) {
        if (!mLink->mWebSocket)
            return false;
        const QByteArray text = cursor.toUtf8();
        QByteArray message(8, '\0');
        qToBigEndian<quint32>(WebSocketMessages::RLOG, message.data());
        qToBigEndian<quint32>(quint32(8 + text.size()), message.data() + 4);
        message += text;
        mLink->Send(message);
        return true;
    }
    return StartHTTPRequest(QStringLiteral("/get.cgi"), "req=log", kSystemLogRequest, listener, userData);
}

bool Morvantis::RequestTimeInfo(MVHTTPListener *listener, const QVariant &userData)
{
    return StartHTTPRequest(QStringLiteral("/get.cgi"), "req=ti", kTimeInfoRequest, listener, userData);
}

bool Morvantis::RequestTimeStatus(MVHTTPListener *listener, const QVariant &userData)
{
    return StartHTTPRequest(QStringLiteral("/get.cgi"), "req=ts", kTimeStatusRequest, listener, userData);
}

bool Morvantis::RequestVariables(MVHTTPListener *listener, const QVariant &userData)
{
    // Asked up to once a frame while variables change.
    return StartHTTPRequest(QStringLiteral("/get.cgi"), QByteArrayLiteral("req=var&id=*"), kVariablesRequest,
                            listener, userData);
}

// ---- Settings requests

bool Morvantis::RequestSetAudioVolume(qint64 volume, MVHTTPListener *listener, qint64 userData)
{
    return StartHTTPRequest(QStringLiteral("/set.cgi"), "dst=audio&volume=" + Number(volume),
                            kSetAudioVolumeRequest, listener, userData, false,
                            QStringLiteral("audio volume"));
}

bool Morvantis::RequestSetLCDBacklight(qint64 level, MVHTTPListener *listener, qint64 userData)
{
    return StartHTTPRequest(QStringLiteral("/set.cgi"), "dst=lcd&backlight=" + Number(level),
                            kSetLCDBacklightRequest, listener, userData, false,
                            QStringLiteral("lcd backlight"));
}

bool Morvantis::RequestSetLCDField(qint64 field, qint64 item, MVHTTPListener *listener, qint64 userData)
{
    return StartHTTPRequest(QStringLiteral("/set.cgi"),
                            "dst=lcd&field=" + Number(field) + "&id=" + Number(item), kSetLCDFieldRequest,
                            listener, userData, false, QStringLiteral("lcd field ") + QString::number(field));
}

bool Morvantis::RequestSetNet(const QString &name, qint64 interfaces, quint32 gateway, quint32 ipA,
                              quint32 subA, bool dhcpA, quint32 ipB, quint32 subB, bool dhcpB, quint8 netOpt,
                              MVHTTPListener *listener, qint64 userData)
{
    const QByteArray query = "dst=net&name=" + QueryText(name) + "&interfaces=" + Number(interfaces)
        + "&gateway=" + IP(gateway) + "&ipA=" + IP(ipA) + "&subA=" + IP(subA) + "&dhcpA=" + Flag(dhcpA)
        + "&ipB=" + IP(ipB) + "&subB=" + IP(subB) + "&dhcpB=" + Flag(dhcpB) + "&netOpt=" + Number(netOpt);
    return StartHTTPRequest(QStringLiteral("/set.cgi"), query, kSetNetRequest, listener, userData, true,
                            QStringLiteral("net"));
}

bool Morvantis::RequestSetPassword(const QString &oldPassword, const QString &newPassword,
                                   MVHTTPListener *listener, qint64 userData)
{
    const QByteArray query = "dst=passwd&old=" + Password(oldPassword) + "&new=" + Password(newPassword);
    return StartHTTPRequest(QStringLiteral("/set.cgi"), query, kSetPasswordRequest, listener, userData);
}

bool Morvantis::RequestSetSDCard(qint64 mode, MVHTTPListener *listener, qint64 userData)
{
    return StartHTTPRequest(QStringLiteral("/set.cgi"), "dst=sdcard&mode=" + Number(mode), kSetSDCardRequest,
                            listener, userData);
}

bool Morvantis::RequestSetStationColor(qint64 station, qint64 button, const QString &colorKey, quint32 color,
                                       MVHTTPListener *listener, qint64 userData)
{
    QByteArray query = "dst=stcol&";
    if (station >= 0)
        query += "station=" + Number(station) + "&";
    if (button >= 1)
        query += "button=" + Number(button) + "&";
    const QString setting = QStringLiteral("stcol ") + QString::fromLatin1(query) + colorKey;
    query += colorKey.toUtf8() + "="
        + StringConversions::ColorToString(Colors::UInt32ToColor(color)).toLatin1();
    return StartHTTPRequest(QStringLiteral("/set.cgi"), query, kSetStationColorRequest, listener, userData,
                            false, setting);
}

bool Morvantis::RequestSetTimeManual(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                                     qint64 second, const QString &timezone, quint8 format,
                                     MVHTTPListener *listener, qint64 userData)
{
    const QByteArray query = "dst=time&year=" + Number(year) + "&month=" + Number(month)
        + "&day=" + Number(day) + "&hour=" + Number(hour) + "&minute=" + Number(minute)
        + "&second=" + Number(second) + "&timezone=" + QueryText(timezone) + "&format=" + Number(format);
    return StartHTTPRequest(QStringLiteral("/set.cgi"), query, kSetTimeRequest, listener, userData, true,
                            QStringLiteral("time"));
}

bool Morvantis::RequestSetTimeNTP(const QString &ntpSource, const QString &timezone, quint8 format,
                                  MVHTTPListener *listener, qint64 userData)
{
    const QByteArray query = "dst=time&ntpList=" + QueryText(ntpSource) + "&timezone=" + QueryText(timezone)
        + "&format=" + Number(format);
    return StartHTTPRequest(QStringLiteral("/set.cgi"), query, kSetTimeRequest, listener, userData, true,
                            QStringLiteral("time"));
}

bool Morvantis::RequestSetVariableScope(const QString &volatileList, const QString &nonVolatileList,
                                        MVHTTPListener *listener, qint64 userData)
{
    const QByteArray query
        = "dst=var&volatile=" + Component(volatileList) + "&nonvolatile=" + Component(nonVolatileList);
    return StartHTTPRequest(QStringLiteral("/set.cgi"), query, kSetVariableScopeRequest, listener, userData,
                            false, QStringLiteral("var scope"));
}

// ---- Applying the inspector's settings

// Counts the set.cgi requests of one Apply out and their answers in; done, when
// given, hears the outcome once every request has its answer. A refusing
// status, a failed connection or the reply timer's end is a group the
// controller did not take: its edits become pending again, as those that were
// not sent stay, and the user is told. Every Apply goes through it (the Apply
// button and leaving a device as the quit). A child of its controller.
class Morvantis::AppliedAnswers : public QObject, public MVHTTPListener
{
public:
    AppliedAnswers(Morvantis *controller, InspectorApplied done)
        : QObject(controller)
        , mController(controller)
        , mDone(std::move(done))
    { }
    // A controller removed before its answers came: whoever waits goes on.
    ~AppliedAnswers() override
    {
        for (std::function<void()> &heard : mHeard)
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(heard), Qt::QueuedConnection);
    }

    bool finished() const { return mFinished; }
    // heard comes once the answers are in and told.
    void Await(std::function<void()> heard) { mHeard.append(std::move(heard)); }

    // A request of this type went out with this as its listener, carrying the
    // edits of settings, which are about to be committed.
    void Asked(qint64 requestType, const ValueController::ItemList &settings)
    {
        // This request carries the whole group again: an earlier Apply's
        // answer for it no longer decides what the controller holds.
        for (QObject *child : mController->children())
            if (auto *earlier = dynamic_cast<AppliedAnswers *>(child); earlier && earlier != this)
                earlier->mSuperseded.insert(requestType);
        mAsked.append(requestType);
        for (const ValueController::Item &item : settings)
            if (ValueController *setting = item.controller; setting && setting->changed())
                mEdits.append({ requestType, setting, setting->value(), setting->userValue() });
    }
    // Every request is out; sent: nothing stayed pending (what was not sent is told already).
    void AllAsked(bool sent)
    {
        mAllAsked = true;
        mSent = sent;
        Finish();
    }

    // A datagram kept from a controller shown Offline: no answer was waited for.
    void NotSentOffline(qint64 requestType) { mRefused.append({ requestType, kShownOffline }); }
    // A group not sent, told once the Apply is over: the message's loop may
    // remove the controller.
    void NotSent(const SystemHooks::Message &message) { mNotSent.append(message); }

    void HTTP_ReceiveResponse(const QByteArray &, qint64 requestType, const QVariant &,
                              qint64 errorCode) override
    {
        if (!mAsked.removeOne(requestType))
            return;
        if (errorCode != 0)
            mRefused.append({ requestType, errorCode });
        Finish();
    }

private:
    struct Edit
    {
        qint64 requestType;
        ValueController *setting; // the controller's member
        QVariant previous;
        QVariant sent;
    };

    static constexpr qint64 kShownOffline = -1;

    static QString Reason(qint64 errorCode)
    {
        if (errorCode == kShownOffline)
            return Device::OfflineReason(QStringLiteral("controller"));
        if (errorCode == MVHTTPListener::kReplyTimedOut)
            return QStringLiteral("The controller did not answer in time.");
        if (errorCode >= 400)
            return QStringLiteral("The controller refused them (status %1).").arg(errorCode);
        return QStringLiteral("The connection to the controller failed (error %1).").arg(errorCode);
    }

    void Finish()
    {
        if (!mAllAsked || !mAsked.isEmpty() || std::exchange(mFinished, true))
            return;
        const InspectorApplied done = std::exchange(mDone, {});
        const QList<std::function<void()>> heard = std::exchange(mHeard, {});
        deleteLater();
        mRefused.removeIf([this](const auto &refused) { return mSuperseded.contains(refused.first); });
        const bool applied = mSent && mRefused.isEmpty();
        QList<SystemHooks::Message> messages = std::exchange(mNotSent, {});
        for (const auto &[requestType, errorCode] : std::as_const(mRefused)) {
            // Only an edit typed while the answer was on its way is newer:
            // read before any is put back, which holds its partners.
            QList<const Edit *> putBack;
            for (const Edit &edit : std::as_const(mEdits)) {
                if (edit.requestType != requestType)
                    continue;
                if (!edit.setting->changed())
                    putBack << &edit;
                // What the controller reported while the answer was awaited
                // (its running clock, a polled value) is what it holds; with
                // no report since, it still holds what it held before.
                if (VariantExtensions::StrictlyEquals(edit.setting->value(), edit.sent))
                    edit.setting->setValue(edit.previous);
            }
            // The edit stays the user's, whatever was reported.
            for (const Edit *edit : std::as_const(putBack))
                edit->setting->PutBackEdit(edit->sent);
            messages << mController->NotAppliedMessage(
                requestType == kSetNetRequest ? QStringLiteral("network") : QStringLiteral("time"),
                Reason(errorCode));
        }
        // The page shows the pending edits behind the message.
        if (!messages.isEmpty()) {
            ValueController::UpdateAllValues(mController, false, 0);
            mController->ValueCheckTouched();
        }
        // A message runs an event loop in which the controller, and this with
        // it, may go: only what is local is used from here on.
        for (const SystemHooks::Message &message : std::as_const(messages))
            SystemHooks::ShowMessage(message);
        if (done)
            done(applied);
        for (const std::function<void()> &waiting : heard)
            waiting();
    }

    Morvantis *mController;
    InspectorApplied mDone;
    QList<qint64> mAsked;
    QList<Edit> mEdits;
    QList<std::pair<qint64, qint64>> mRefused;
    QList<SystemHooks::Message> mNotSent;
    QSet<qint64> mSuperseded; // groups a later Apply sent again
    QList<std::function<void()>> mHeard;
    bool mAllAsked = false;
    bool mSent = false;
    bool mFinished = false;
};

void Morvantis::InspectorApply()
{
    // Nobody waits, but a refusal is still told and its edits kept.
    InspectorApplyThen({});
}

void Morvantis::InspectorApplyThen(InspectorApplied done)
{
    auto *answers = new AppliedAnswers(this, std::move(done));
    ApplyInspectorSettings(answers);
    answers->AllAsked(ValueController::CheckStateAll(this, 0) == 0);
}

bool Morvantis::InspectorAnswersThen(std::function<void()> heard)
{
    QList<AppliedAnswers *> awaited;
    for (QObject *child : children())
        if (auto *answers = dynamic_cast<AppliedAnswers *>(child); answers && !answers->finished())
            awaited << answers;
    if (awaited.isEmpty())
        return false;
    const auto left = std::make_shared<qsizetype>(awaited.size());
    for (AppliedAnswers *answers : std::as_const(awaited))
        answers->Await([left, heard] {
            if (--*left == 0)
                heard();
        });
    return true;
}

void Morvantis::ApplyInspectorSettings(AppliedAnswers *answers)
{
    Device::InspectorApply();
    ApplyNetworkSettings(answers);
    ApplyTimeSettings(answers);
    ValueController::UpdateAllValues(this, false, 0);
}

bool Morvantis::ApplyNetworkSettings(AppliedAnswers *answers)
{
    ValueController::ItemList settings = { deviceName,
                                           interfaceCount,
                                           gateway,
                                           ipAddressA,
                                           subnetMaskA,
                                           dhcpA,
                                           ipAddressB,
                                           subnetMaskB,
                                           dhcpB,
                                           netOptionIGMPQuerierA,
                                           netOptionIGMPQuerierB,
                                           netOptionGigabitA,
                                           netOptionGigabitB };
    if (!ValueController::IsChanged(settings))
        return true;
    // The request carries the whole group: an unedited member goes as last
    // read, and one never read is no guess. The local datagram of the first
    // generation carries LAN A and the name; a second port only with two in use.
    const bool datagram = Variant::ToString(externalAddress->value()).isEmpty();
    const bool allFields = !datagram || !DeviceExtensions::IsMorvantis1(model);
    const QVariant inUse = interfacesInUse();
    const qint64 interfaces = Variant::ToInt64(inUse);
    const bool portB = !datagram || interfaces == 2;
    // The form holds the name in 15 bytes, 63 on the third generation.
    const ValueController::Member named { deviceName.get(), QStringLiteral("Name"), RequestMember::Typed,
                                          DeviceExtensions::IsMorvantis3(model) ? 63 : 15 };
    QList<ValueController::Member> members = {
        named,
        { gateway.get(), QStringLiteral("Gateway"), RequestMember::Typed },
        { ipAddressA.get(), QStringLiteral("LAN A IP Address"), RequestMember::Typed },
        { subnetMaskA.get(), QStringLiteral("LAN A Subnet Mask"), RequestMember::Typed },
        { dhcpA.get(), QStringLiteral("LAN A Configuration") },
    };
    if (allFields && Variant::IsNil(inUse))
        members << ValueController::Member { interfaceCount.get(), QStringLiteral("Interfaces") };
    if (allFields)
        members << ValueController::Member { netOptionIGMPQuerierA.get(), QStringLiteral("IGMP Querier") }
                << ValueController::Member { netOptionIGMPQuerierB.get(), QStringLiteral("IGMP Querier") }
                << ValueController::Member { netOptionGigabitA.get(), QStringLiteral("Gigabit") }
                << ValueController::Member { netOptionGigabitB.get(), QStringLiteral("Gigabit") };
    // With one interface in use the page shows no LAN B: one not known goes
    // as the datagram's form gives it then (0.0.0.0, 0.0.0.0, 0), also by address.
    if (allFields && portB && interfaces != 1)
        members << ValueController::Member { ipAddressB.get(), QStringLiteral("LAN B IP Address"),
                                             RequestMember::Typed }
                << ValueController::Member { subnetMaskB.get(), QStringLiteral("LAN B Subnet Mask"),
                                             RequestMember::Typed }
                << ValueController::Member { dhcpB.get(), QStringLiteral("LAN B Configuration") };
    if (datagram && ShownOffline()) {
        // Told as unanswered below.
    } else if (const QList<ValueController::Member> unknown = ValueController::UnknownAmong(members);
               !unknown.isEmpty()) {
        if (answers)
            answers->NotSent(NotReadMessage(QStringLiteral("network"), unknown));
        else
            SystemHooks::ShowMessage(NotReadMessage(QStringLiteral("network"), unknown));
        return false;
    }

    // The controller's own name, longer than the request carries, would be
    // cut by an Apply of another setting: not without the user's word.
    const QString name = ValueController::CutText(Variant::ToString(deviceName->userValue()), named.bytes);
    if (const QList<ValueController::Member> cut = ValueController::CutAmong(members);
        !cut.isEmpty() && !(datagram && ShownOffline())) {
        const SystemHooks::Message message
            = CutMessage(QStringLiteral("network"), QStringLiteral("controller"), cut);
        if (answers)
            answers->NotSent(message);
        else
            SystemHooks::ShowMessage(message);
        return false;
    }

    bool requested = false;
    if (!Variant::ToString(externalAddress->value()).isEmpty()) {
        auto ip = [](const ValueControllerSlot &value) {
            return StringConversions::StringToIP(Variant::ToString(value->userValue()));
        };
        // Settings that did not leave stay pending.
        if (!RequestSetNet(name, interfaces, ip(gateway), ip(ipAddressA), ip(subnetMaskA),
                           Variant::ToBool(dhcpA->userValue()), ip(ipAddressB), ip(subnetMaskB),
                           Variant::ToBool(dhcpB->userValue()), netOptionsUserValue(), answers, 0)) {
            TellNotSent(*this, QStringLiteral("The network settings were not sent."), NoRequestExplanation());
            return false;
        }
        requested = true;
    } else if (ShownOffline()) {
        // Nothing would answer the datagram: the edits stay pending and the
        // Apply is told as an unanswered one.
        if (answers)
            answers->NotSentOffline(kSetNetRequest);
        return false;
    } else {
        QStringList fields = { serial,
                               HexIP(ipAddressA->userValue()),
                               HexIP(subnetMaskA->userValue()),
                               HexIP(gateway->userValue()),
                               FieldFlag(dhcpA->userValue()),
                               name };
        if (!DeviceExtensions::IsMorvantis1(model)) {
            const bool second = interfaces == 2;
            fields << QString::number(interfaces)
                   << (second ? HexIP(ipAddressB->userValue()) : QStringLiteral("00000000"))
                   << (second ? HexIP(subnetMaskB->userValue()) : QStringLiteral("00000000"))
                   << (second ? FieldFlag(dhcpB->userValue()) : QStringLiteral("0"))
                   << QString::number(netOptionsUserValue());
        }
        const QString text = DravishDatagram::ComposeDravishDatagram(QStringLiteral("SET"), fields);
        // A "|" would shift every later field, the address included.
        if (text.isEmpty()) {
            TellNotSent(*this, QStringLiteral("The network settings were not sent."));
            return false;
        }
        if (!DravishDatagram::SendDravishUDPMulticast(text)) {
            TellNotSent(*this, QStringLiteral("The network settings were not sent."),
                        NoInterfaceExplanation());
            return false;
        }
    }

    // The address through which the controller is reached follows its interface's edit.
    const bool viaB = pingInterface == 2;
    subnetMask->setUserValue(true, (viaB ? subnetMaskB : subnetMaskA)->userValue());
    ipAddress->setUserValue(true, (viaB ? ipAddressB : ipAddressA)->userValue());
    settings << subnetMask << ipAddress;
    if (answers && requested)
        answers->Asked(kSetNetRequest, settings);
    ValueController::CommitList(settings);
    return true;
}

void Morvantis::setTimeUserValue(const QDateTime &typed, qint64 shownAtMs)
{
    mTimeSetAt = shownAtMs > 0 ? shownAtMs : SystemHooks::NowMSecsSinceEpoch();
    time->setUserValue(true, typed);
}

QVariant Morvantis::timeUserValueNow() const
{
    if (!time->changed())
        return timeAsReadNow();
    const QVariant typed = time->userValue();
    // A time not set through setTimeUserValue has no moment: it goes as it stands.
    if (mTimeSetAt <= 0 || typed.metaType().id() != QMetaType::QDateTime)
        return typed;
    return typed.toDateTime().addMSecs(std::max<qint64>(0, SystemHooks::NowMSecsSinceEpoch() - mTimeSetAt));
}

bool Morvantis::ApplyTimeSettings(AppliedAnswers *answers)
{
    const ValueController::ItemList settings
        = { ntpInterval, ntpMode, ntpSource, time, formatDate, formatTime, timezoneLocation, timezoneRegion };
    if (!ValueController::IsChanged(settings))
        return true;

    const bool datagram = Variant::ToString(externalAddress->value()).isEmpty();
    if (datagram && ShownOffline()) {
        if (answers)
            answers->NotSentOffline(kSetTimeRequest);
        return false;
    }
    // One request carries the whole group: what the user did not edit goes as
    // the controller last told it, and nothing never read goes as a guess.
    const bool firstGeneration = DeviceExtensions::IsMorvantis1(model);
    const qint64 mode = Variant::ToInt64(ntpMode->userValue());
    const bool carriesClock = datagram || mode == 0;
    QList<ValueController::Member> members;
    if (carriesClock)
        members << ValueController::Member { time.get(), QStringLiteral("Date and Time"),
                                             RequestMember::Set };
    if (!(firstGeneration && datagram)) {
        members << ValueController::Member { ntpMode.get(), QStringLiteral("Time Source") }
                << ValueController::Member { timezoneRegion.get(), QStringLiteral("Time Zone") }
                << ValueController::Member { timezoneLocation.get(), QStringLiteral("Time Zone") }
                << ValueController::Member { formatDate.get(), QStringLiteral("Date Format") }
                << ValueController::Member { formatTime.get(), QStringLiteral("Time Format") };
        // Advanced names its server (and, in the datagram's list, its
        // interval); Automatic the public pool.
        if (mode == 2)
            members << ValueController::Member { ntpSource.get(), QStringLiteral("Source"),
                                                 RequestMember::Typed };
        if (mode == 2 && datagram)
            members << ValueController::Member { ntpInterval.get(), QStringLiteral("Max Interval") };
    }
    QList<ValueController::Member> unknown = ValueController::UnknownAmong(members);
    // Advanced with no server: none where the user chose Advanced over what
    // the device reads (the field stood empty), or one typed empty, is
    // empty, not unread.
    bool emptySource = false;
    if (mode == 2 && !(firstGeneration && datagram)) {
        const bool chosen = !VariantExtensions::StrictlyEquals(ntpMode->value(), ntpMode->userValue());
        const QVariant server = ntpSource->userValue();
        emptySource = Variant::IsNil(server) ? chosen : Variant::ToString(server).isEmpty();
        if (emptySource)
            unknown.removeIf([](const ValueController::Member &m) { return m.name == QLatin1String("Source"); });
    }
    if (!unknown.isEmpty() || emptySource) {
        const SystemHooks::Message message = TimeNotSentMessage(*this, unknown, emptySource);
        if (answers)
            answers->NotSent(message);
        else
            SystemHooks::ShowMessage(message);
        return false;
    }

    // The clock the user set goes moved on by the wait since it was set; the
    // controller's own by its report's age, so that it is not set back.
    QDate date;
    QTime clock;
    if (carriesClock) {
        const QDateTime when = EditedTime(timeUserValueNow());
        date = when.date();
        clock = when.time();
    }
    if (datagram) {
        QStringList fields = { serial,
                               Padded(date.year(), 4),
                               Padded(date.month(), 2),
                               Padded(date.day(), 2),
                               Padded(clock.hour(), 2),
                               Padded(clock.minute(), 2),
                               Padded(clock.second(), 2) };
        // The source list and the time zone go in as they stand; the source
        // list of a second-generation controller ends with a line feed.
        if (!DeviceExtensions::IsMorvantis1(model))
            fields << ntpSourceListUserValue() << timezoneUserValue()
                   << QString::number(formatFlagsUserValue());
        const QString text = DravishDatagram::ComposeDravishDatagram(QStringLiteral("TIME"), fields);
        if (text.isEmpty()) {
            TellNotSent(*this, QStringLiteral("The time settings were not sent."));
            return false;
        }
        if (!DravishDatagram::SendDravishUDPMulticast(text)) {
            TellNotSent(*this, QStringLiteral("The time settings were not sent."), NoInterfaceExplanation());
            return false;
        }
    } else {
        // Automatic is the public pool, whatever server was read before.
        const QString source = mode == 1 ? publicNTPPool() : Variant::ToString(ntpSource->userValue());
        const bool started = mode != 0
            ? RequestSetTimeNTP(source, timezoneUserValue(), formatFlagsUserValue(), answers, 0)
            : RequestSetTimeManual(date.year(), date.month(), date.day(), clock.hour(), clock.minute(),
                                   clock.second(), timezoneUserValue(), formatFlagsUserValue(), answers, 0);
        if (!started) {
            TellNotSent(*this, QStringLiteral("The time settings were not sent."), NoRequestExplanation());
            return false;
        }
        if (answers)
            answers->Asked(kSetTimeRequest, settings);
    }
    ValueController::CommitList(settings);
    return true;
}
