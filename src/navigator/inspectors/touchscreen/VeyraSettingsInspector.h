// The Settings tab of a touchscreen: its name, the DHCP or static settings of
// its network port and the station it shows (host address and number). Each
// control is bound to the touchscreen's value controller; the pane itself only
// follows the DHCP choice with the band of static-address fields and hands the
// edit state to the host's Apply and Cancel. Apply is the touchscreen's own
// (one "#SET|" datagram).
#pragma once

#include "device/Touchscreen.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>

class CaptionLabel;
class CollapseGroup;
class QLabel;
class RoundedPlacard;
class SuperRadioButton;
class SuperRadioGroup;
class SuperTextField;

class VeyraSettingsInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    explicit VeyraSettingsInspector(QWidget *parent = nullptr);
    ~VeyraSettingsInspector() override;

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    Touchscreen *touchscreen() const { return mTouchscreen; }

    // ---- Controls
    RoundedPlacard *DevicePlacard() const { return mDevicePlacard; }
    CaptionLabel *DeviceNameLabel() const { return mDeviceNameLabel; }
    SuperTextField *DeviceNameField() const { return mDeviceNameField; }
    RoundedPlacard *IPPlacard() const { return mIPPlacard; }
    QLabel *IPSettingsLabel() const { return mIPSettingsLabel; }
    CaptionLabel *IPAddressLabel() const { return mIPAddressLabel; }
    SuperTextField *IPAddressField() const { return mIPAddressField; }
    CaptionLabel *IPSubnetLabel() const { return mIPSubnetLabel; }
    SuperTextField *IPSubnetField() const { return mIPSubnetField; }
    CaptionLabel *IPLabel() const { return mIPLabel; }
    CaptionLabel *GatewayLabel() const { return mGatewayLabel; }
    SuperTextField *GatewayField() const { return mGatewayField; }
    SuperRadioGroup *IPRadioGroup() const { return mIPRadioGroup; }
    SuperRadioButton *IPDHCPButton() const { return mIPDHCPButton; }
    SuperRadioButton *IPStaticButton() const { return mIPStaticButton; }
    CollapseGroup *IPStaticGroup() const { return mIPStaticGroup; }
    RoundedPlacard *StationPlacard() const { return mStationPlacard; }
    QLabel *StationHeader() const { return mStationHeader; }
    CaptionLabel *HostAddressLabel() const { return mHostAddressLabel; }
    SuperTextField *HostAddressField() const { return mHostAddressField; }
    CaptionLabel *StationNumberLabel() const { return mStationNumberLabel; }
    SuperTextField *StationNumberField() const { return mStationNumberField; }

private:
    QPointer<Touchscreen> mTouchscreen;

    RoundedPlacard *mDevicePlacard = nullptr;
    CaptionLabel *mDeviceNameLabel = nullptr;
    SuperTextField *mDeviceNameField = nullptr;
    RoundedPlacard *mStationPlacard = nullptr;
    QLabel *mStationHeader = nullptr;
    CaptionLabel *mHostAddressLabel = nullptr;
    SuperTextField *mHostAddressField = nullptr;
    CaptionLabel *mStationNumberLabel = nullptr;
    SuperTextField *mStationNumberField = nullptr;
    RoundedPlacard *mIPPlacard = nullptr;
    QLabel *mIPSettingsLabel = nullptr;
    CaptionLabel *mIPLabel = nullptr;
    SuperRadioGroup *mIPRadioGroup = nullptr;
    SuperRadioButton *mIPDHCPButton = nullptr;
    SuperRadioButton *mIPStaticButton = nullptr;
    CollapseGroup *mIPStaticGroup = nullptr;
    CaptionLabel *mIPAddressLabel = nullptr;
    SuperTextField *mIPAddressField = nullptr;
    CaptionLabel *mIPSubnetLabel = nullptr;
    SuperTextField *mIPSubnetField = nullptr;
    CaptionLabel *mGatewayLabel = nullptr;
    SuperTextField *mGatewayField = nullptr;
};
