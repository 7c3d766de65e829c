#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FittingRow.h"
#include "controls/display/RoundedPlacard.h"
#include "device/Touchscreen.h"
#include "device/values/ValueController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 536;
constexpr int kPaneHeight = 371;
// The gap between the fields of a row, and between them once stacked.
constexpr int kColumnGap = 32;
constexpr int kStackedGap = 8;

RoundedPlacard *MakePlacard(const QString &name, QWidget *parent)
{
    auto *placard = new RoundedPlacard(parent);
    placard->setAccessibleName(name);
    return placard;
}

// A field's caption in the small system font; the field is its buddy.
CaptionLabel *MakeCaption(const QString &text, QWidget *parent)
{
    auto *label = new CaptionLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    return label;
}

QLabel *MakeHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

SuperTextField *MakeField(const QString &text, CaptionLabel *caption, int width, QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->setText(text);
    caption->setBuddy(field);
    if (width > 0)
        field->setFixedWidth(width);
    field->setMinimumHeight(22);
    return field;
}

// A caption over its field, as one cell of a form row.
QVBoxLayout *Stacked(QWidget *caption, QWidget *field)
{
    auto *cell = new QVBoxLayout;
    cell->setContentsMargins(0, 0, 0, 0);
    cell->setSpacing(4);
    cell->addWidget(caption);
    cell->addWidget(field);
    return cell;
}

} // namespace

VeyraSettingsInspector::VeyraSettingsInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Touchscreen Settings"));

    // ---- Name
    mDevicePlacard = MakePlacard(QStringLiteral("Device"), this);
    mDevicePlacard->setMinimumHeight(68);
    mDeviceNameLabel = MakeCaption(QStringLiteral("Name"), mDevicePlacard);
    mDeviceNameField = MakeField(QString(), mDeviceNameLabel, 0, mDevicePlacard);
    {
        auto *column = new QVBoxLayout(mDevicePlacard);
        column->setContentsMargins(20, 10, 20, 14);
        column->addLayout(Stacked(mDeviceNameLabel, mDeviceNameField));
    }

    // ---- Station
    mStationPlacard = MakePlacard(QStringLiteral("Station"), this);
    mStationPlacard->setMinimumHeight(98);
    mStationHeader = MakeHeading(QStringLiteral("Station"), mStationPlacard);
    mHostAddressLabel = MakeCaption(QStringLiteral("Host Address"), mStationPlacard);
    mHostAddressField = MakeField(QStringLiteral("255.255.255.255"), mHostAddressLabel, 120, mStationPlacard);
    mStationNumberLabel = MakeCaption(QStringLiteral("Station Number"), mStationPlacard);
    mStationNumberField = MakeField(QStringLiteral("100"), mStationNumberLabel, 80, mStationPlacard);
    {
        FittingRow *row = StackingRow(mStationPlacard, kColumnGap, kStackedGap);
        row->row()->addLayout(Stacked(mHostAddressLabel, mHostAddressField));
        row->row()->addLayout(Stacked(mStationNumberLabel, mStationNumberField));
        row->row()->addStretch(1);
        auto *column = new QVBoxLayout(mStationPlacard);
        column->setContentsMargins(20, 10, 20, 16);
        column->setSpacing(10);
        column->addWidget(mStationHeader);
        column->addWidget(row);
    }

    // ---- Network port
    mIPPlacard = MakePlacard(QStringLiteral("IP Settings"), this);
    mIPSettingsLabel = MakeHeading(QStringLiteral("IP Settings"), mIPPlacard);
    mIPSettingsLabel->setMinimumHeight(20);
    mIPLabel = MakeCaption(QStringLiteral("Configuration"), mIPPlacard);
    auto *choice = new QWidget(mIPPlacard);
    choice->setAccessibleName(QStringLiteral("Configuration"));
    choice->setMinimumHeight(20);
    mIPRadioGroup = new SuperRadioGroup(this);
    mIPDHCPButton = new SuperRadioButton(QStringLiteral("DHCP"), choice);
    mIPDHCPButton->selectedValue = 1;
    mIPStaticButton = new SuperRadioButton(QStringLiteral("Static"), choice);
    mIPStaticButton->selectedValue = 0;
    mIPRadioGroup->addButton(mIPDHCPButton);
    mIPRadioGroup->addButton(mIPStaticButton);
    mIPRadioGroup->setValue(0);
    {
        auto *row = new QHBoxLayout(choice);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(mIPDHCPButton);
        row->addWidget(mIPStaticButton);
        row->addStretch(1);
    }
    mIPStaticGroup = new CollapseGroup(mIPPlacard);
    mIPStaticGroup->setAccessibleName(QStringLiteral("Static address"));
    mIPAddressLabel = MakeCaption(QStringLiteral("IP Address"), mIPStaticGroup);
    mIPAddressField = MakeField(QStringLiteral("255.255.255.255"), mIPAddressLabel, 120, mIPStaticGroup);
    mIPSubnetLabel = MakeCaption(QStringLiteral("Subnet Mask"), mIPStaticGroup);
    mIPSubnetField = MakeField(QStringLiteral("255.255.255.255"), mIPSubnetLabel, 120, mIPStaticGroup);
    mGatewayLabel = MakeCaption(QStringLiteral("Gateway"), mIPStaticGroup);
    mGatewayField = MakeField(QStringLiteral("255.255.255.255"), mGatewayLabel, 120, mIPStaticGroup);
    {
        auto *band = new QVBoxLayout(mIPStaticGroup);
        band->setContentsMargins(0, 6, 0, 4);
        FittingRow *fields = StackingRow(mIPStaticGroup, kColumnGap, kStackedGap);
        fields->row()->addLayout(Stacked(mIPAddressLabel, mIPAddressField));
        fields->row()->addLayout(Stacked(mIPSubnetLabel, mIPSubnetField));
        fields->row()->addLayout(Stacked(mGatewayLabel, mGatewayField));
        fields->row()->addStretch(1);
        band->addWidget(fields);
        auto *column = new QVBoxLayout(mIPPlacard);
        column->setContentsMargins(20, 12, 20, 11);
        column->setSpacing(0);
        column->addWidget(mIPSettingsLabel);
        column->addSpacing(10);
        column->addWidget(mIPLabel);
        column->addSpacing(3);
        column->addWidget(choice);
        column->addSpacing(5);
        column->addWidget(mIPStaticGroup);
    }

    // Drawn Device, Station, IP; typed through Device, IP, Station.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(mDevicePlacard);
    layout->addWidget(mStationPlacard);
    layout->addWidget(mIPPlacard);
    layout->addStretch(1);
    setTabOrder(mDeviceNameField, mIPAddressField);
    setTabOrder(mIPAddressField, mIPSubnetField);
    setTabOrder(mIPSubnetField, mGatewayField);
    setTabOrder(mGatewayField, mIPDHCPButton);
    setTabOrder(mIPDHCPButton, mIPStaticButton);
    setTabOrder(mIPStaticButton, mHostAddressField);
    setTabOrder(mHostAddressField, mStationNumberField);
    resize(kPaneWidth, kPaneHeight);
    FollowLayoutHeight(kPaneHeight);
}

VeyraSettingsInspector::~VeyraSettingsInspector() = default;

void VeyraSettingsInspector::InitializeInspector(Device *device)
{
    mTouchscreen = qobject_cast<Touchscreen *>(device);
    Touchscreen *screen = mTouchscreen;
    if (!screen)
        return;
    Link(screen->deviceName, mDeviceNameField, mDeviceNameLabel, ValueController::CString15NZ);
    Link(screen->targetIP, mHostAddressField, mHostAddressLabel, ValueController::IPAddress);
    Link(screen->stationID, mStationNumberField, mStationNumberLabel, ValueController::Integer1to999);
    Link(screen->ipAddressA, mIPAddressField, mIPAddressLabel, ValueController::IPAddress);
    Link(screen->subnetMaskA, mIPSubnetField, mIPSubnetLabel, ValueController::IPAddress);
    Link(screen->gateway, mGatewayField, mGatewayLabel, ValueController::IPAddress);
    Link(screen->dhcpA, mIPRadioGroup, mIPLabel);
    screen->setTouchedDelegate(this);
    ValueController::UpdateAllValues(screen, false, 0);
}

void VeyraSettingsInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

void VeyraSettingsInspector::ValueUpdated(ValueController *controller)
{
    auto *screen = controller ? dynamic_cast<Touchscreen *>(controller->rootObject()) : nullptr;
    if (!screen)
        return;
    const auto named = [&](QLatin1String name) { return controller->name().compare(name, Qt::CaseInsensitive) == 0; };
    if (!named(QLatin1String("dhcpA")) && !named(QLatin1String("ipAddressA"))
        && !named(QLatin1String("subnetMaskA")) && !named(QLatin1String("gateway")))
        return;
    // Not read is neither choice: the user's press on either is the choice.
    const QVariant shown = screen->dhcpA->userValue();
    const qint64 choice = Variant::IsNil(shown) ? -1 : Variant::ToInt64(shown);
    mIPRadioGroup->setValue(choice);
    // DHCP, or a value the device should not hold, hides the address fields;
    // Static shows them, and so does a choice not read, for the user to see
    // what was read of them. An address the datagram carries and the
    // touchscreen did not give is typed here, DHCP or not (the field stays
    // while typed into).
    const bool unknown
        = !screen->ipAddressA->valueKnown() || !screen->subnetMaskA->valueKnown() || !screen->gateway->valueKnown();
    mIPStaticGroup->setVisible(choice == 0 || choice == -1 || unknown);
}
