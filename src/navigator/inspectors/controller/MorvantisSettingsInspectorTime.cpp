// The settings pane's date, time and time zone: the time source, the clock
// text in the controller's formats, the Set… dialog, the time-information
// reply and the two time-zone menus.
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/ListBoxExtensions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioGroup.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "device/DeviceExtensions.h"
#include "device/ReplyField.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/controller/SetTimeWindow.h"
#include "navigator/inspectors/controller/TimeZoneList.h"

#include <QDateTime>
#include <QLocale>

namespace {

int RowWithText(const SuperPopupMenu *menu, const QString &text)
{
    for (int row = 0; row < menu->count(); ++row)
        if (menu->itemText(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// What a menu or the radio group shows of a setting: nothing known is no
// choice (-1 selects none), so that a press on any is the user's edit.
qint64 ShownChoice(const QVariant &value)
{
    return Variant::IsNil(value) ? -1 : Variant::ToInt64(value);
}

// A user value that equals the device value as text is the device value
// itself, so that it leaves no pending edit (an unset setting reads as "").
void SetTextUserValue(const ValueControllerSlot &setting, const QString &text)
{
    const QVariant device = setting->value();
    setting->setUserValue(true, Variant::ToString(device) == text ? device : QVariant(text));
}

} // namespace

// ---- Clock text

QString MorvantisSettingsInspector::ClockText(const QVariant &time, qint64 formatDate, qint64 formatTime)
{
    if (time.metaType().id() != QMetaType::QDateTime || !time.toDateTime().isValid())
        return QStringLiteral("n/a");
    static const char *const datePatterns[] = { "M/d/yy",     "d/M/yy",   "dd/MM/yyyy", "dd.MM.yyyy",
                                                "dd-MM-yyyy", "yyyy/M/d", "yyyy.MM.dd", "yyyy-MM-dd" };
    // One locale for every machine: the marker reads "AM" or "PM".
    const QLocale locale = QLocale::c();
    const QDateTime when = time.toDateTime();
    const QString date = formatDate >= 0 && formatDate < 8
        ? locale.toString(when, QLatin1String(datePatterns[formatDate]))
        : QString();
    const QString clock
        = locale.toString(when, formatTime > 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("h:mm:ss AP"));
    return date + QStringLiteral(" @ ") + clock;
}

void MorvantisSettingsInspector::UpdateClock(Morvantis &m)
{
    mDate.DateCurrentCaption->setText(
        ClockText(m.time->userValue(), DisplayedDateFormat(m), DisplayedTimeFormat(m)));
    const qint64 appearance = m.time->changed() ? ValueController::Changed : ValueController::Normal;
    mDate.DateCurrentCaption->setValueAppearance(appearance);
    mDate.DateCurrentLabel->setValueAppearance(appearance);
}

// ---- Time source and formats

qint64 MorvantisSettingsInspector::DisplayedDateFormat(const Morvantis &m)
{
    // A format not read is written year first, which no reader takes for
    // another order; the menu shows no choice.
    const QVariant format = m.formatDate->userValue();
    return Variant::IsNil(format) ? 7 : Variant::ToInt64(format);
}

qint64 MorvantisSettingsInspector::DisplayedTimeFormat(const Morvantis &m)
{
    // Nor is a clock not read a 12-hour one: the hours read whole.
    const QVariant format = m.formatTime->userValue();
    return Variant::IsNil(format) ? 1 : Variant::ToInt64(format);
}

void MorvantisSettingsInspector::NtpModeUpdated(Morvantis &m)
{
    // Manual offers Set…, Advanced the time server and its interval,
    // Automatic neither; a source not read is none of them until the user
    // chooses one. The first generation's clock row always has its Set….
    // The datagram carries the clock under every source: one not known is
    // set here too.
    const qint64 mode = ShownChoice(m.ntpMode->userValue());
    mDate.SetDateRadioGroup->setValue(mode);
    mDate.DateSourceGroup->setVisible(mode == 2);
    const bool datagram = Variant::ToString(m.externalAddress->value()).isEmpty();
    mDate.DateSetButton->setVisible(mode == 0 || (mode == -1 && DeviceExtensions::IsMorvantis1(m.model))
                                    || (datagram && !m.time->valueKnown()));
}

void MorvantisSettingsInspector::FormatsUpdated(Morvantis &m)
{
    mDate.FormatDateMenu->setItemIndex(ShownChoice(m.formatDate->userValue()));
    mDate.FormatTimeMenu->setItemIndex(ShownChoice(m.formatTime->userValue()));
    UpdateClock(m);
}

void MorvantisSettingsInspector::FormatTimeMenu_UserChanged()
{
    if (Morvantis *m = mMorvantis.data()) {
        m->formatTime->setUserValue(true, mDate.FormatTimeMenu->itemIndex());
        m->formatTime->UpdateValue();
    }
}

void MorvantisSettingsInspector::FormatDateMenu_UserChanged()
{
    if (Morvantis *m = mMorvantis.data()) {
        m->formatDate->setUserValue(true, mDate.FormatDateMenu->itemIndex());
        m->formatDate->UpdateValue();
    }
}

void MorvantisSettingsInspector::DateSetButton_Pressed()
{
    if (!mMorvantis)
        return;
    // The dialog leaves its time as the pending edit of the device's time.
    auto *dialog = new SetTimeWindow(mMorvantis.data(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// ---- Time zones

const TimeZoneList &MorvantisSettingsInspector::timeZones() const
{
    return mTimeZones ? *mTimeZones : TimeZoneList::Shared();
}

void MorvantisSettingsInspector::BuildRegionMenu()
{
    SuperPopupMenu *menu = mDate.TimeZoneRegionMenu;
    menu->clear();
    for (const QString &region : timeZones().Regions())
        menu->AddRow(region);
}

void MorvantisSettingsInspector::BuildLocationMenu(const QString &region)
{
    SuperPopupMenu *menu = mDate.TimeZoneLocationMenu;
    menu->clear();
    for (const QString &location : timeZones().Locations(region))
        menu->AddRow(location);
}

void MorvantisSettingsInspector::RegionUpdated(Morvantis &m)
{
    BuildLocationMenu(Variant::ToString(m.timezoneRegion->userValue()));
    SuperPopupMenu *menu = mDate.TimeZoneLocationMenu;
    // A location the region lists stays. Otherwise a region the user chose
    // starts at its first location, and the controller's own region keeps
    // the controller's own location, so that binding or a reply adds no edit.
    const QString current = Variant::ToString(m.timezoneLocation->userValue());
    const int listed = current.isEmpty() ? -1 : RowWithText(menu, current);
    if (listed >= 0)
        SetTextUserValue(m.timezoneLocation, menu->itemText(listed));
    else if (Variant::ToString(m.timezoneRegion->userValue()) != Variant::ToString(m.timezoneRegion->value()))
        SetTextUserValue(m.timezoneLocation, menu->count() > 0 ? menu->itemText(0) : QString());
    else
        m.timezoneLocation->setUserValue(true, m.timezoneLocation->value());
    // The rebuilt menu shows the location again.
    m.timezoneLocation->setNeedsUpdate(true);
    m.timezoneLocation->UpdateValue();
}

// ---- Time-information reply

void MorvantisSettingsInspector::HTTP_ReceiveResponse(const QByteArray &reply, qint64,
                                                      const QVariant &userData, qint64 errorCode)
{
    // Refused, cut or unreadable: the controller gave nothing now, so what
    // an earlier build read is not known any more, and an Apply sends none
    // of it as a guess. Not reached, it stays as last read.
    auto *device = qobject_cast<Morvantis *>(userData.value<QPointer<QObject>>().data());
    if (errorCode != 0) {
        DebugExtensions::Log(QStringLiteral("Received error ") + QString::number(errorCode)
                             + QStringLiteral(" in MorvantisSettingsInspector HTTP_ReceiveResponse"));
        if (device && MVHTTPListener::AnsweredWithoutReading(errorCode))
            device->ForgetTimeInformation();
        return;
    }
    if (!device)
        return;
    const std::optional<ReplyField::TimeInformation> answer = ReplyField::ReadTimeInformation(reply);
    if (!answer) {
        device->ForgetTimeInformation();
        return;
    }
    ApplyTimeInfo(*device, answer->sources, answer->zone);
}

void MorvantisSettingsInspector::ApplyTimeInfo(Morvantis &m, const QString &ntpSources,
                                               const QVariant &zoneName)
{
    // Read at each build of the page: what the controller holds, never over
    // what the user chose.
    const ValueController::NotTheUser answer;
    m.setNtpSourceListValue(ntpSources);
    // The location is everything after the first "/": "America/Argentina/Buenos_Aires"
    // is in America, at "Argentina/Buenos Aires".
    const auto [region, location] = TimeZoneList::SplitZoneName(Variant::ToString(zoneName));
    // A zone the menus do not offer ("UTC", "") cannot be shown: it is not
    // known as a value an Apply may send back unedited.
    if (!region.isEmpty() && timeZones().Locations(region).contains(location, Qt::CaseInsensitive)) {
        m.timezoneRegion->setValue(region);
        m.timezoneLocation->setValue(location);
    } else {
        m.timezoneRegion->forgetValue();
        m.timezoneLocation->forgetValue();
    }
    if (&m != mMorvantis.data())
        return; // the pane shows another controller now: the answer is only this one's

    // The menus show the user's choice where one is pending, else the
    // controller's; nothing where neither is known.
    SuperPopupMenu *regions = mDate.TimeZoneRegionMenu;
    if (const int row = RowWithText(regions, Variant::ToString(m.timezoneRegion->userValue())); row >= 0)
        regions->setItemIndex(regions->RowTag(row));
    else
        regions->setItemIndex(-1);
    BuildLocationMenu(regions->currentIndex() >= 0 ? regions->currentText() : QString());

    SuperPopupMenu *locations = mDate.TimeZoneLocationMenu;
    if (const int row = RowWithText(locations, Variant::ToString(m.timezoneLocation->userValue())); row >= 0)
        locations->setItemIndex(locations->RowTag(row));
    else
        locations->setItemIndex(-1);
    // The rebuilt menu shows the location again.
    m.timezoneLocation->setNeedsUpdate(true);
    ValueController::UpdateAllValues(&m, false, 0);
}
