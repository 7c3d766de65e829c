#include "device/controller/Morvantis.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "device/controller/MorvantisFileChannel.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/MorvantisLocalFolder.h"
#include "device/controller/MorvantisMonitorWindows.h"
#include "device/controller/MorvantisSettingRequests.h"
#include "device/values/ControlCharacterValidator.h"

#include <QMimeData>
#include <QUrl>

namespace {

QString &publicNTPPoolHost()
{
    static QString host = QStringLiteral("pool.ntp.org");
    return host;
}

bool IsFirmwareFile(const QString &path)
{
    const QString extension = StringExtensions::PathExtension(path);
    return extension.compare(QLatin1String("m3f"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String("m2f"), Qt::CaseInsensitive) == 0;
}

// The local files of a drag, in the drag's order.
QStringList DroppedFiles(const QMimeData *item)
{
    QStringList files;
    if (!item || !item->hasUrls())
        return files;
    for (const QUrl &url : item->urls())
        files << (url.isLocalFile() ? url.toLocalFile() : QString());
    return files;
}

const QString kShowRowType = QStringLiteral("mv2.show");
const QString kProjectType = QStringLiteral("mv2.project");

} // namespace

// ---- Object

Morvantis::Morvantis()
    : Device(RegisterOnly {})
{
    VC_VALUE(formatDate);
    VC_VALUE(formatTime);
    VC_VALUE(netOptionGigabitA);
    VC_VALUE(netOptionGigabitB);
    VC_VALUE(netOptionIGMPQuerierA);
    VC_VALUE(netOptionIGMPQuerierB);
    VC_VALUE(ntpInterval);
    VC_VALUE(ntpMode);
    VC_VALUE(ntpSource);
    VC_VALUE(statusLED);
    VC_VALUE(timezoneLocation);
    VC_VALUE(timezoneRegion);
    InitializeValues();
    // The source goes as it stands into the controller's NTP configuration
    // lines and the "#TIME|" datagram: a host name or address, nothing else.
    ntpSource->setValidationType(ValueController::IPOrFQDN);
    ntpSource->setValidator(std::make_shared<ControlCharacterValidator>());
    // A zone is its region and location; the time source is its mode, server
    // and interval: an edit of a part is the user's whole.
    ValueController::OnePendingValue({ timezoneRegion.get(), timezoneLocation.get() });
    ValueController::OnePendingValue({ ntpMode.get(), ntpSource.get(), ntpInterval.get() });
    mFiles = new MorvantisFileChannel(*this);
    mLink = new MorvantisLink(*this);
    mLocal = new MorvantisLocalFolder(this);
    mMonitors = new MorvantisMonitorWindows(*this);
    mSettingRequests = new MorvantisSettingRequests(*this);
    // Every change of the address drops the WebSocket connection and opens it at the new one.
    connect(ipAddress.get(), &ValueController::ValueChanging, this,
            [this](ValueController *controller, const QVariant &previous, const QVariant &value) {
                ipAddressChanging(controller, previous, value);
            });
}

Morvantis::~Morvantis() = default;

void Morvantis::ipAddressChanging(ValueController *, const QVariant &, const QVariant &)
{
    CloseWebSocket();
    WebSocketEstablish();
}

void Morvantis::Dispose()
{
    CloseAllWindows();
    mLink->Close(true);
    mSettingRequests->DropWaiting();
    Device::Dispose();
}

quint32 Morvantis::GetModuleDataMessageID(qint64 slot)
{
    return 0x04000000u | quint32(slot & 0xFF);
}

quint32 Morvantis::GetPlaybackDataMessageID(qint64 playback)
{
    return 0x03000000u | quint32(playback & 0xFF);
}

qint64 Morvantis::MaxPollToSeconds(qint64 exponent)
{
    if (exponent >= 7 && exponent <= 17)
        return qint64(1) << exponent;
    return 64;
}

qint64 Morvantis::SecondsToMaxPoll(qint64 seconds)
{
    for (qint64 exponent = 6; exponent < 17; ++exponent)
        if (seconds <= (qint64(1) << exponent))
            return exponent;
    return 17;
}

void Morvantis::HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &, qint64 errorCode)
{
    // No request names the object itself, and the refresh timer is never created.
    if (errorCode == 0 || errorCode == 22)
        return;
    DebugExtensions::Log(QStringLiteral("Received error ") + QString::number(errorCode)
                         + QStringLiteral(" in Morvantis HTTP_ReceiveResponse"));
}

QString Morvantis::GetPreferredAddress()
{
    return Device::GetPreferredAddress();
}

QString Morvantis::GetPreferredAddress() const
{
    return const_cast<Morvantis *>(this)->Device::GetPreferredAddress();
}

// ---- Drops

bool Morvantis::DragItemIsValid(const QMimeData *item)
{
    if (!item || !DeviceExtensions::IsMorvantis2or3(model) || onlineState != kStateOnline)
        return false;
    if (item->hasFormat(kShowRowType))
        return true;
    // Only the first item decides.
    const QString file = DroppedFiles(item).value(0);
    if (file.isEmpty())
        return false;
    if (IsFirmwareFile(file))
        return true;
    return FileExtensions::IsValidMorvantisProject(file);
}

void Morvantis::DragItemDropped(const QMimeData *item)
{
    if (!item)
        return;
    if (item->hasFormat(kProjectType)) {
        const QString show = QString::fromUtf8(item->data(kProjectType));
        if (!show.isEmpty())
            DeviceServices::UploadShow(this, show);
    }
    for (const QString &file : DroppedFiles(item)) {
        if (file.isEmpty())
            continue;
        if (FileExtensions::IsValidMorvantisProject(file))
            DeviceServices::UploadShow(this, file);
        else if (IsFirmwareFile(file))
            DeviceServices::StartFirmwareUpdate(this, file);
    }
}

// ---- Settings values, computed

quint8 Morvantis::formatFlagsUserValue() const
{
    return quint8(Variant::ToInt64(formatDate->userValue()) + 16 * Variant::ToInt64(formatTime->userValue()))
        | mFormatFlagsOtherBits;
}

quint8 Morvantis::formatFlagsValue() const
{
    return quint8(Variant::ToInt64(formatDate->value()) + 16 * Variant::ToInt64(formatTime->value()))
        | mFormatFlagsOtherBits;
}

namespace {

quint8 PackNetOptions(qint64 querierA, qint64 querierB, qint64 gigabitA, qint64 gigabitB)
{
    return quint8((querierA > 0 ? 1 : 0) | (querierB > 0 ? 2 : 0) | (gigabitA > 0 ? 4 : 0)
                  | (gigabitB > 0 ? 8 : 0));
}

QString TimezoneText(const QVariant &region, const QVariant &location)
{
    return Variant::ToString(region) + QLatin1Char('/')
        + Variant::ToString(location).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString NTPSourceList(bool thirdGeneration, qint64 mode, const QString &source, qint64 interval)
{
    if (mode == 0)
        return {};
    if (thirdGeneration) {
        if (mode == 1)
            return Morvantis::publicNTPPool() + QStringLiteral("+4096");
        return source + QLatin1Char('+') + QString::number(Morvantis::MaxPollToSeconds(interval));
    }
    if (mode == 1)
        return QStringLiteral("server ") + Morvantis::publicNTPPool()
            + QStringLiteral(" iburst minpoll 6 maxpoll 12\n");
    const qint64 minPoll = interval < 7 ? interval - 1 : interval > 12 ? interval - 6 : 6;
    return QStringLiteral("server ") + source + QStringLiteral(" iburst minpoll ") + QString::number(minPoll)
        + QStringLiteral(" maxpoll ") + QString::number(interval) + QLatin1Char('\n');
}

} // namespace

QVariant Morvantis::interfacesInUse() const
{
    const QVariant count = interfaceCount->userValue();
    return Variant::IsNil(count) && phyCount == 1 ? QVariant(qint64(1)) : count;
}

quint8 Morvantis::netOptionsUserValue() const
{
    return PackNetOptions(Variant::ToInt64(netOptionIGMPQuerierA->userValue()),
                          Variant::ToInt64(netOptionIGMPQuerierB->userValue()),
                          Variant::ToInt64(netOptionGigabitA->userValue()),
                          Variant::ToInt64(netOptionGigabitB->userValue()))
        | mNetOptionsOtherBits;
}

quint8 Morvantis::netOptionsValue() const
{
    return PackNetOptions(
               Variant::ToInt64(netOptionIGMPQuerierA->value()), Variant::ToInt64(netOptionIGMPQuerierB->value()),
               Variant::ToInt64(netOptionGigabitA->value()), Variant::ToInt64(netOptionGigabitB->value()))
        | mNetOptionsOtherBits;
}

QString Morvantis::ntpSourceListUserValue() const
{
    return NTPSourceList(DeviceExtensions::IsMorvantis3(model), Variant::ToInt64(ntpMode->userValue()),
                         Variant::ToString(ntpSource->userValue()),
                         Variant::ToInt64(ntpInterval->userValue()));
}

QString Morvantis::ntpSourceListValue() const
{
    return NTPSourceList(DeviceExtensions::IsMorvantis3(model), Variant::ToInt64(ntpMode->value()),
                         Variant::ToString(ntpSource->value()), Variant::ToInt64(ntpInterval->value()));
}

QString Morvantis::timezoneUserValue() const
{
    return TimezoneText(timezoneRegion->userValue(), timezoneLocation->userValue());
}

QString Morvantis::timezoneValue() const
{
    return TimezoneText(timezoneRegion->value(), timezoneLocation->value());
}

QString Morvantis::publicNTPPool()
{
    return publicNTPPoolHost();
}

void Morvantis::setPublicNTPPool(const QString &host)
{
    publicNTPPoolHost() = host;
}
