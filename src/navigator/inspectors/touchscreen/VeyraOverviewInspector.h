// The Overview tab of a touchscreen: product, connection, the station it shows
// (with a View button for that station's page), identity and firmware, and the
// Identify and Update Firmware commands, which go to the host. Read-only: it
// listens to the touchscreen's values and never takes its edit state.
#pragma once

#include "device/Touchscreen.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>

class CaptionLabel;
class CollapseGroup;
class DarkModeCanvas;
class QLabel;
class RoundedPlacard;
class SuperPushButton;

class VeyraOverviewInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    explicit VeyraOverviewInspector(QWidget *parent = nullptr);
    ~VeyraOverviewInspector() override;

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    Touchscreen *touchscreen() const { return mTouchscreen; }

    // ---- Controls
    RoundedPlacard *InfoPlacard() const { return mInfoPlacard; }
    QLabel *FirmwareCaption() const { return mFirmwareCaption; }
    QLabel *FirmwareLabel() const { return mFirmwareLabel; }
    QLabel *MACCaption() const { return mMACCaption; }
    QLabel *MACLabel() const { return mMACLabel; }
    CaptionLabel *AddressCaption() const { return mAddressCaption; }
    QLabel *AddressLabel() const { return mAddressLabel; }
    QLabel *ModelCaption() const { return mModelCaption; }
    QLabel *ModelLabel() const { return mModelLabel; }
    QLabel *SerialCaption() const { return mSerialCaption; }
    QLabel *SerialLabel() const { return mSerialLabel; }
    RoundedPlacard *Placard1() const { return mPlacard1; }
    QLabel *DeviceStatusCaption() const { return mDeviceStatusCaption; }
    QLabel *DeviceModelLabel() const { return mDeviceModelLabel; }
    DarkModeCanvas *DeviceModelIcon() const { return mDeviceModelIcon; }
    DarkModeCanvas *DisconnectedIcon() const { return mDisconnectedIcon; }
    RoundedPlacard *ManagePlacard() const { return mManagePlacard; }
    QLabel *ManageHeading() const { return mManageHeading; }
    SuperPushButton *ManageUpdateFirmwareButton() const { return mManageUpdateFirmwareButton; }
    SuperPushButton *ManageIdentifyButton() const { return mManageIdentifyButton; }
    RoundedPlacard *LinkPlacard() const { return mLinkPlacard; }
    QLabel *LinkCaption() const { return mLinkCaption; }
    SuperPushButton *ViewButton() const { return mViewButton; }
    CollapseGroup *StationGroup() const { return mStationGroup; }

    // The picture name of the connection bullet now shown.
    QString connectionPicture() const { return mConnectionPicture; }

    void ManageUpdateFirmwareButton_Pressed();
    void ManageIdentifyButton_Pressed();
    void ViewButton_Pressed();

private:
    void SetConnectionPicture(const QString &name);
    // The station line and View from the touchscreen's station values.
    void ShowStation();

    QPointer<Touchscreen> mTouchscreen;
    QString mConnectionPicture;

    RoundedPlacard *mPlacard1 = nullptr;
    DarkModeCanvas *mDeviceModelIcon = nullptr;
    QLabel *mDeviceModelLabel = nullptr;
    DarkModeCanvas *mDisconnectedIcon = nullptr;
    QLabel *mDeviceStatusCaption = nullptr;
    CollapseGroup *mStationGroup = nullptr;
    RoundedPlacard *mLinkPlacard = nullptr;
    QLabel *mLinkCaption = nullptr;
    SuperPushButton *mViewButton = nullptr;
    RoundedPlacard *mInfoPlacard = nullptr;
    QLabel *mModelLabel = nullptr;
    QLabel *mModelCaption = nullptr;
    QLabel *mSerialLabel = nullptr;
    QLabel *mSerialCaption = nullptr;
    QLabel *mAddressLabel = nullptr;
    CaptionLabel *mAddressCaption = nullptr;
    QLabel *mMACLabel = nullptr;
    QLabel *mMACCaption = nullptr;
    QLabel *mFirmwareLabel = nullptr;
    QLabel *mFirmwareCaption = nullptr;
    RoundedPlacard *mManagePlacard = nullptr;
    QLabel *mManageHeading = nullptr;
    SuperPushButton *mManageIdentifyButton = nullptr;
    SuperPushButton *mManageUpdateFirmwareButton = nullptr;
};
