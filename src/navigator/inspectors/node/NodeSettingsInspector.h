// The Settings tab of a network node: its name and IPv4 settings, DHCP or a
// static address. The controls are bound to the node's settings, which judge
// every entry; Apply and Cancel are the inspector's, and choosing DHCP folds
// the static fields away and shrinks their box.
#pragma once

#include "device/node/Node.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>

// Forward declarations are enough here because the header only stores and returns pointers; code
// that calls into a control has to include that control's own header.
class CaptionLabel;
class CollapseGroup;

class QLabel;
class RoundedPlacard;
class SuperRadioButton;
class SuperRadioGroup;
class SuperTextField;

// Two bases: the pane, which brings in QObject, and the delegate interface with the value
// callbacks. The QObject side has to stay first in the list, since moc expects it there.
class NodeSettingsInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    explicit NodeSettingsInspector(QWidget *parent = nullptr);
    ~NodeSettingsInspector() override;

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    // Null until a node has been set, and null again once that node is destroyed, so a caller
    // tests the result before using it.
    Node *node() const { return mNode; }

    // ---- Controls
    RoundedPlacard *DevicePlacard() const { return mDevicePlacard; }
    // The control accessors hand out borrowed pointers; a caller must not delete what it gets
    // here.
    CaptionLabel *DeviceNameLabel() const { return mDeviceNameLabel; }
    SuperTextField *DeviceNameField() const { return mDeviceNameField; }
    RoundedPlacard *IPPlacard() const { return mIPPlacard; }
    QLabel *IPSettingsLabel() const { return mIPSettingsLabel; }
    CaptionLabel *AddressLabel() const { return mAddressLabel; }
    SuperTextField *AddressField() const { return mAddressField; }
    CaptionLabel *SubnetLabel() const { return mSubnetLabel; }
    SuperTextField *SubnetField() const { return mSubnetField; }
    CaptionLabel *IPConfigLabel() const { return mIPConfigLabel; }
    CaptionLabel *GatewayLabel() const { return mGatewayLabel; }
    SuperTextField *GatewayField() const { return mGatewayField; }
    SuperRadioGroup *IPConfigRadioGroup() const { return mIPConfigRadioGroup; }
    SuperRadioButton *IPConfigDHCPButton() const { return mIPConfigDHCPButton; }
    SuperRadioButton *IPConfigStaticButton() const { return mIPConfigStaticButton; }
    CollapseGroup *IPStaticGroup() const { return mIPStaticGroup; }

private:
    // The argument is signed, so one handler can take both a folding and an unfolding.
    void IPStaticGroup_HeightChanged(qint64 change);

    // A weak reference: the pane does not keep the node alive, and the pointer turns null instead
    // of dangling when the node goes away.
    QPointer<Node> mNode;
    // The control pointers start as null, so an accessor called before the controls exist returns
    // null and not an undefined value.
    RoundedPlacard *mDevicePlacard = nullptr;
    CaptionLabel *mDeviceNameLabel = nullptr;
    SuperTextField *mDeviceNameField = nullptr;
    RoundedPlacard *mIPPlacard = nullptr;
    QLabel *mIPSettingsLabel = nullptr;
    CaptionLabel *mAddressLabel = nullptr;
    SuperTextField *mAddressField = nullptr;
    CaptionLabel *mSubnetLabel = nullptr;
    SuperTextField *mSubnetField = nullptr;
    CaptionLabel *mIPConfigLabel = nullptr;
    CaptionLabel *mGatewayLabel = nullptr;
    SuperTextField *mGatewayField = nullptr;
    SuperRadioGroup *mIPConfigRadioGroup = nullptr;
    SuperRadioButton *mIPConfigDHCPButton = nullptr;
    SuperRadioButton *mIPConfigStaticButton = nullptr;
    CollapseGroup *mIPStaticGroup = nullptr;
};
