// Binding the settings pane to a controller, the dispatch of its value
// notifications and the name and network sections.
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"

#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/LabelTones.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"

#include <QLayout>
#include <algorithm>

namespace {

bool Named(const ValueController *controller, QLatin1String name)
{
    return controller->name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

MorvantisSettingsInspector::MorvantisSettingsInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Settings"));
    CreateControls();
    resize(kWidth, kHeight);
    // The designed height, or more where the platform's fonts or a narrow pane need it.
    FollowLayoutHeight(kHeight);
}

MorvantisSettingsInspector::~MorvantisSettingsInspector() = default;

Morvantis *MorvantisSettingsInspector::morvantis() const
{
    return mMorvantis.data();
}

void MorvantisSettingsInspector::InitializeInspector(Device *device)
{
    auto *bound = qobject_cast<Morvantis *>(device);
    mMorvantis = bound;
    if (!bound)
        return;
    Morvantis &m = *bound;

    Link(m.deviceName, mName.DeviceNameField, mName.DeviceNameLabel, ValueController::CString64NZ);
    Link(m.interfaceCount, mIP.IPModeRadioGroup, mIP.IPModeLabel);
    Link(m.ipAddressA, mIP.IPLANAAddressField, mIP.IPLANAAddressLabel, ValueController::IPAddress);
    Link(m.subnetMaskA, mIP.IPLANASubnetField, mIP.IPLANASubnetLabel, ValueController::IPAddress);
    Link(m.gateway, mIP.GatewayField, mIP.GatewayLabel, ValueController::IPAddress);
    Link(m.dhcpA, mIP.IPLANARadioGroup, mIP.IPLANALabel);
    Link(m.ipAddressB, mIP.IPLANBAddressField, mIP.IPLANBAddressLabel, ValueController::IPAddress);
    Link(m.subnetMaskB, mIP.IPLANBSubnetField, mIP.IPLANBSubnetLabel, ValueController::IPAddress);
    Link(m.dhcpB, mIP.IPLANBRadioGroup, mIP.IPLANBLabel);

    // The LAN B options follow the interface count as it is at binding.
    mDualAtBinding = Variant::ToInt64(m.interfacesInUse()) > 1;
    Link(m.netOptionIGMPQuerierA, mAdvanced.IGMPACheckbox, mAdvanced.IGMPHeading);
    Link(m.netOptionIGMPQuerierB, mAdvanced.IGMPBCheckbox, mAdvanced.IGMPHeading);
    Link(m.netOptionGigabitA, mAdvanced.GigabitACheckbox, mAdvanced.GigabitHeader);
    Link(m.netOptionGigabitB, mAdvanced.GigabitBCheckbox, mAdvanced.GigabitHeader);
    UpdateOptionBoxes(m);
    UpdateIPCollapseGroups(m);

    m.setTouchedDelegate(this);
    SetUpDateSection(m);
    // Every linked setting (and time) pushes its value, which completes the layout.
    ValueController::UpdateAllValues(&m, false, 0);
}

void MorvantisSettingsInspector::SetUpDateSection(Morvantis &m)
{
    MorvantisSettingsDateControls &c = mDate;
    // Each reply is tied to the controller it was asked of.
    const QVariant sentFor = QVariant::fromValue(QPointer<QObject>(&m));
    if (DeviceExtensions::IsMorvantis1(m.model)) {
        c.DateHideGroup1->setVisible(false);
        c.DateSourceGroup->setVisible(false);
        c.DateCurrentGroup->setVisible(true);
        c.DateDisplayGroup->setVisible(false);
        c.DateUnavailableGroup->setVisible(false);
        c.DateSetButton->setVisible(true);
        m.time->setNeedsUpdate(true);
        mAdvanced.AdvancedGroup->setVisible(false);
        m.RequestTimeInfo(this, sentFor);
        return;
    }
    if (!m.IsConnected()) {
        c.DateHideGroup1->setVisible(false);
        c.DateSourceGroup->setVisible(false);
        c.DateCurrentGroup->setVisible(false);
        c.DateDisplayGroup->setVisible(false);
        c.DateUnavailableGroup->setVisible(true);
        LabelTones::Set(c.DateUnavailableLabel, ColorExtensions::Tone::Warning);
        mAdvanced.AdvancedGroup->setVisible(false);
        return;
    }
    c.DateHideGroup1->setVisible(true);
    c.DateCurrentGroup->setVisible(true);
    c.DateDisplayGroup->setVisible(true);
    c.DateUnavailableGroup->setVisible(false);
    Link(m.ntpMode, c.SetDateRadioGroup, c.SetDateLabel);
    Link(m.ntpSource, c.DateSourceField, c.DateSourceLabel, ValueController::IPOrFQDN);
    Link(m.ntpInterval, c.DateIntervalMenu, c.DateIntervalLabel);
    // The request by address carries the server alone: an interval chosen
    // there would be told as applied and never reach the controller.
    const bool byAddress = !Variant::ToString(m.externalAddress->value()).isEmpty();
    c.DateIntervalMenu->setEnabled(!byAddress);
    c.DateIntervalMenu->setToolTip(byAddress
                                       ? QStringLiteral("Set on the local network only: a controller "
                                                        "reached by its address takes the server alone.")
                                       : QString());
    m.time->setNeedsUpdate(true);
    Link(m.timezoneRegion, c.TimeZoneRegionMenu, c.TimeZoneRegionLabel);
    Link(m.timezoneLocation, c.TimeZoneLocationMenu, c.TimeZoneLocationLabel);
    BuildRegionMenu();
    // A format not read is no row (the push does the same).
    const auto shown = [](const ValueControllerSlot &format) {
        return Variant::IsNil(format->value()) ? qint64(-1) : Variant::ToInt64(format->value());
    };
    c.FormatDateMenu->setItemIndex(shown(m.formatDate));
    Link(m.formatDate, c.FormatDateMenu, c.FormatDateLabel);
    c.FormatTimeMenu->setItemIndex(shown(m.formatTime));
    Link(m.formatTime, c.FormatTimeMenu, c.FormatTimeLabel);
    mAdvanced.AdvancedGroup->setVisible(true);
    m.RequestTimeInfo(this, sentFor);
}

void MorvantisSettingsInspector::ValueTouched(qint64 state)
{
    // Told after every push, each of which coloured its caption by itself alone.
    if (Morvantis *m = mMorvantis.data())
        ColourSharedCaptions(*m);
    PassEditState(state);
}

void MorvantisSettingsInspector::ColourSharedCaptions(Morvantis &m)
{
    const auto look = [](const ValueControllerSlot &a, const ValueControllerSlot &b) {
        if (a->holdsInvalidValue() || b->holdsInvalidValue())
            return ValueController::Invalid;
        return a->changed() || b->changed() ? ValueController::Changed : ValueController::Normal;
    };
    m.netOptionIGMPQuerierA->SetLabelChangedAppearance(mAdvanced.IGMPHeading,
                                                       look(m.netOptionIGMPQuerierA, m.netOptionIGMPQuerierB));
    m.netOptionGigabitA->SetLabelChangedAppearance(mAdvanced.GigabitHeader,
                                                   look(m.netOptionGigabitA, m.netOptionGigabitB));
}

void MorvantisSettingsInspector::ValueUpdated(ValueController *controller)
{
    // Only the bound controller's settings act on the controls.
    auto *device = controller ? dynamic_cast<Morvantis *>(controller->rootObject()) : nullptr;
    if (!device || device != mMorvantis.data())
        return;
    if (Named(controller, QLatin1String("dhcpA"))) {
        mIP.IPLANARadioGroup->setValue(Variant::ToInt64(controller->userValue()));
        UpdateIPCollapseGroups(*device);
    } else if (Named(controller, QLatin1String("dhcpB"))) {
        mIP.IPLANBRadioGroup->setValue(Variant::ToInt64(controller->userValue()));
        UpdateIPCollapseGroups(*device);
    } else if (Named(controller, QLatin1String("interfaceCount"))
               || Named(controller, QLatin1String("ipAddressA"))
               || Named(controller, QLatin1String("subnetMaskA")) || Named(controller, QLatin1String("gateway"))
               || Named(controller, QLatin1String("ipAddressB"))
               || Named(controller, QLatin1String("subnetMaskB"))) {
        UpdateIPCollapseGroups(*device);
    } else if (Named(controller, QLatin1String("netOptionIGMPQuerierB"))
               || Named(controller, QLatin1String("netOptionGigabitB"))) {
        UpdateOptionBoxes(*device);
    } else if (Named(controller, QLatin1String("formatDate"))
               || Named(controller, QLatin1String("formatTime"))) {
        FormatsUpdated(*device);
    } else if (Named(controller, QLatin1String("ntpMode"))) {
        NtpModeUpdated(*device);
    } else if (Named(controller, QLatin1String("timezoneRegion"))) {
        RegionUpdated(*device);
    } else if (Named(controller, QLatin1String("time"))) {
        UpdateClock(*device);
        // A clock not known offers Set… (the first generation's always has it).
        if (!DeviceExtensions::IsMorvantis1(device->model))
            NtpModeUpdated(*device);
    }
}

void MorvantisSettingsInspector::UpdateIPCollapseGroups(Morvantis &m)
{
    // The page offers what the network request carries: a count not known
    // is chosen here unless the controller has one port (it goes as 1), and
    // an address not known is typed here whatever the configuration. Each
    // stays while the user chooses or types it, until the device holds it.
    const QVariant inUse = m.interfacesInUse();
    mIP.IPModeGroup->setVisible(m.phyCount == 2 || (m.phyCount != 1 && !m.interfaceCount->valueKnown()));
    const bool single = Variant::ToInt64(inUse) == 1;
    const auto unknown = [](std::initializer_list<const ValueControllerSlot *> settings) {
        return std::any_of(settings.begin(), settings.end(),
                           [](const ValueControllerSlot *s) { return !(*s)->valueKnown(); });
    };
    mIP.IPLANALabel->setText(single ? QStringLiteral("Configuration")
                                    : QStringLiteral("LAN A Configuration"));
    mIP.IPLANAStaticGroup->setVisible(Variant::ToInt64(m.dhcpA->userValue()) == 0
                                      || unknown({ &m.ipAddressA, &m.subnetMaskA, &m.gateway }));
    mIP.IPLANBMainGroup->setVisible(!single);
    mIP.IPLANBStaticGroup->setVisible(
        !single && (Variant::ToInt64(m.dhcpB->userValue()) == 0 || unknown({ &m.ipAddressB, &m.subnetMaskB })));
}

void MorvantisSettingsInspector::UpdateOptionBoxes(Morvantis &m)
{
    mAdvanced.IGMPBCheckbox->setVisible(mDualAtBinding || !m.netOptionIGMPQuerierB->valueKnown());
    mAdvanced.GigabitBCheckbox->setVisible(mDualAtBinding || !m.netOptionGigabitB->valueKnown());
}
