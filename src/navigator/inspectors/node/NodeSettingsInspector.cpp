/*
 * Lets the user edit a node's name and IP setup, with the static address fields folded away while
 * DHCP is chosen. The constructor builds the controls, and InitializeInspector later links them to
 * the values of one node. The dhcp value comes back through ValueUpdated, which sets the radio
 * group and shows or hides the static band. The band's change of height then reaches the IP
 * placard through a signal, and the placard's minimum height holds the running result.
 */
#include "navigator/inspectors/node/NodeSettingsInspector.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FittingRow.h"
#include "controls/display/RoundedPlacard.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/NodePaneParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 536;
constexpr int kPaneHeight = 262;
constexpr int kDevicePlacardHeight = 68;
constexpr int kIPPlacardHeight = 150;
// Of these 52 pixels the band's margins take 6 and 4 and the gap between label and field 4, which
// leaves 38 for a label and its field.
constexpr int kStaticBandHeight = 52;
// Three fields of 120 and two gaps of 32 need 424 pixels. At a pane width of 536 the margins of 12
// and 20 on either side leave 472, so the fields fit side by side.
constexpr int kAddressFieldWidth = 120;
// The gap between the address fields side by side, and once stacked.
constexpr int kColumnGap = 32;
constexpr int kStackedGap = 8;

CaptionLabel *SmallCaption(const QString &text, QWidget *parent)
{
    auto *label = new CaptionLabel(text, parent);
    label->setFont(NodePaneParts::SmallFont());
    return label;
}

// The caption must already exist, since the new field becomes its buddy; callers therefore create
// each label before its field.
SuperTextField *Field(const QString &text, QLabel *caption, QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->setText(text);
    caption->setBuddy(field);
    return field;
}

} // namespace

NodeSettingsInspector::NodeSettingsInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Node Settings"));
    setFocusPolicy(Qt::NoFocus);
    resize(kPaneWidth, kPaneHeight);

    auto *pane = new QVBoxLayout(this);
    pane->setContentsMargins(12, 12, 12, 12);
    pane->setSpacing(12);

    mDevicePlacard = NodePaneParts::Placard(QStringLiteral("Name"), this);
    mDevicePlacard->setMinimumHeight(kDevicePlacardHeight);
    auto *device = new QVBoxLayout(mDevicePlacard);
    device->setContentsMargins(20, 10, 20, 12);
    device->setSpacing(4);
    mDeviceNameLabel = SmallCaption(QStringLiteral("Name"), mDevicePlacard);
    mDeviceNameField = Field(QString(), mDeviceNameLabel, mDevicePlacard);
    device->addWidget(mDeviceNameLabel);
    device->addWidget(mDeviceNameField);
    pane->addWidget(mDevicePlacard);

    mIPPlacard = NodePaneParts::Placard(QStringLiteral("IP Settings"), this);
    mIPPlacard->setMinimumHeight(kIPPlacardHeight);
    auto *ip = new QVBoxLayout(mIPPlacard);
    ip->setContentsMargins(20, 12, 20, 12);
    ip->setSpacing(4);
    mIPSettingsLabel = NodePaneParts::BoldLabel(QStringLiteral("IP Settings"), mIPPlacard);
    ip->addWidget(mIPSettingsLabel);
    ip->addSpacing(8);
    mIPConfigLabel = SmallCaption(QStringLiteral("Configuration"), mIPPlacard);
    ip->addWidget(mIPConfigLabel);

    auto *choice = new QHBoxLayout;
    choice->setSpacing(12);
    mIPConfigRadioGroup = new SuperRadioGroup(this);
    mIPConfigDHCPButton = new SuperRadioButton(QStringLiteral("DHCP"), mIPPlacard);
    // The buttons carry the numbers of the dhcp value itself, 1 for DHCP and 0 for Static.
    // ValueUpdated passes that number straight to the group and tests it against 0, so both places
    // must agree.
    mIPConfigDHCPButton->selectedValue = 1;
    mIPConfigStaticButton = new SuperRadioButton(QStringLiteral("Static"), mIPPlacard);
    mIPConfigStaticButton->selectedValue = 0;
    // Agrees with the band, which starts open, until a dhcp value arrives.
    mIPConfigStaticButton->setSelected(true);
    for (SuperRadioButton *button : { mIPConfigDHCPButton, mIPConfigStaticButton }) {
        // Read on its own, "DHCP" would not tell a screen reader's user what is being chosen; the
        // name becomes "Configuration: DHCP".
        button->setAccessibleName(QStringLiteral("Configuration: ") + button->text());
        mIPConfigRadioGroup->addButton(button);
        choice->addWidget(button);
    }
    choice->addStretch(1);
    ip->addLayout(choice);

    mIPStaticGroup = new CollapseGroup(mIPPlacard);
    mIPStaticGroup->setAccessibleName(QStringLiteral("Static address"));
    auto *band = new QVBoxLayout(mIPStaticGroup);
    // Side by side the band is its designed 52 pixels high, so that folding
    // it away takes that much off the placard.
    band->setContentsMargins(0, 6, 0, 4);
    FittingRow *fields = StackingRow(mIPStaticGroup, kColumnGap, kStackedGap);
    band->addWidget(fields);
    mAddressLabel = SmallCaption(QStringLiteral("IP Address"), mIPStaticGroup);
    mSubnetLabel = SmallCaption(QStringLiteral("Subnet Mask"), mIPStaticGroup);
    mGatewayLabel = SmallCaption(QStringLiteral("Gateway"), mIPStaticGroup);
    const QString placeholder = QStringLiteral("255.255.255.255");
    mAddressField = Field(placeholder, mAddressLabel, mIPStaticGroup);
    mSubnetField = Field(placeholder, mSubnetLabel, mIPStaticGroup);
    mGatewayField = Field(placeholder, mGatewayLabel, mIPStaticGroup);
    for (const auto &[label, field] : { std::pair(mAddressLabel, mAddressField), std::pair(mSubnetLabel, mSubnetField),
                                        std::pair(mGatewayLabel, mGatewayField) }) {
        field->setFixedWidth(kAddressFieldWidth);
        auto *cell = new QVBoxLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(4);
        cell->addWidget(label);
        cell->addWidget(field);
        fields->row()->addLayout(cell);
    }
    // Takes up the spare width, so the fixed-width fields stay together at the left.
    fields->row()->addStretch(1);
    // The designed band side by side; stacked, as high as its fields.
    mIPStaticGroup->setMinimumHeight(kStaticBandHeight);
    ip->addWidget(mIPStaticGroup);
    ip->addStretch(1);
    // Connected before InitializeInspector can bring in a dhcp value, so that the first fold
    // already reaches the placard.
    connect(mIPStaticGroup, &CollapseGroup::HeightChanged, this, &NodeSettingsInspector::IPStaticGroup_HeightChanged);
    pane->addWidget(mIPPlacard);
    pane->addStretch(1);

    // Each call starts at the widget where the one before ended, because Qt builds the chain pair
    // by pair; changing the order of the calls can break the path from name to gateway.
    setTabOrder(mDeviceNameField, mIPConfigDHCPButton);
    setTabOrder(mIPConfigDHCPButton, mIPConfigStaticButton);
    setTabOrder(mIPConfigStaticButton, mAddressField);
    setTabOrder(mAddressField, mSubnetField);
    setTabOrder(mSubnetField, mGatewayField);
    FollowLayoutHeight(kPaneHeight);
}

NodeSettingsInspector::~NodeSettingsInspector() = default;

void NodeSettingsInspector::InitializeInspector(Device *device)
{
    // Null or a device of another type leaves mNode null, and nothing is linked or refreshed.
    mNode = qobject_cast<Node *>(device);
    if (!mNode)
        return;
    Link(mNode->deviceName, mDeviceNameField, mDeviceNameLabel, ValueController::CString64NZ);
    Link(mNode->ipAddress, mAddressField, mAddressLabel, ValueController::IPAddress);
    Link(mNode->subnetMask, mSubnetField, mSubnetLabel, ValueController::IPAddress);
    Link(mNode->gateway, mGatewayField, mGatewayLabel, ValueController::IPAddress);
    // The group is linked as a whole, so the two buttons act as one control for one number.
    Link(mNode->dhcp, mIPConfigRadioGroup, mIPConfigLabel);
    mNode->setTouchedDelegate(this);
    // Comes last, so that the refresh finds the five links and the delegate in place.
    ValueController::UpdateAllValues(mNode, false, 0);
}

void NodeSettingsInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

void NodeSettingsInspector::ValueUpdated(ValueController *controller)
{
    // A null root object fails the cast as well, so only values that belong to a node get past
    // here.
    if (!controller || !dynamic_cast<Node *>(controller->rootObject()))
        return;
    // Only dhcp changes the layout of the pane; the other values end here.
    if (controller->name().compare(QLatin1String("dhcp"), Qt::CaseInsensitive) != 0)
        return;
    // 0 opens the static band; 1, or any other number, folds it.
    const qint64 value = Variant::ToInt64(controller->userValue());
    mIPConfigRadioGroup->setValue(value);
    // Unchanged, the band keeps its state: the box never shrinks twice.
    mIPStaticGroup->setVisible(value == 0);
}

void NodeSettingsInspector::IPStaticGroup_HeightChanged(qint64 change)
{
    // The change is signed and is added to the current minimum: a fold of -52 takes 150 down to
    // 98, and opening the band by 52 restores 150. Each change must arrive exactly once, or the
    // placard's height drifts.
    mIPPlacard->setMinimumHeight(mIPPlacard->minimumHeight() + int(change));
}
