// The Overview tab of a network node: product, connection status with its LED,
// one button per installed module with the module's live LED, the node's
// identity, address, firmware (with an update offer), uptime, power input and
// last edit, and the actions Identify, Update Firmware and Reboot (Reset to
// Factory Defaults while Option is held). A module button opens the module on
// the Modules tab.
//
// The module LEDs step on the shared blink clock; a button is repainted only
// when its LED colour changes, so steady LEDs cost no paint.
#pragma once

#include "controls/deviceviews/ModulePushbutton.h"
#include "device/node/Node.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <array>

class CaptionLabel;
class CollapseGroup;
class LEDIndicator;

class QLabel;
class RoundedPlacard;
class SuperPushButton;

class NodeOverviewInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    static constexpr int kModuleButtons = 4;

    // The button of one module slot; it carries the slot it was made for.
    class ModuleButton : public ModulePushbutton
    {
    public:
        explicit ModuleButton(int index, QWidget *parent = nullptr);
        int controlIndex() const { return mControlIndex; }
        // Back to the content it was made with.
        void ResetToDesign();

    private:
        int mControlIndex = 0;
    };

    explicit NodeOverviewInspector(QWidget *parent = nullptr);
    ~NodeOverviewInspector() override;

    void InitializeInspector(Device *device) override;
    // Opens the module on the node's Modules tab.
    void SelectModule(qint64 moduleIndex);
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;
    // One step of the module LEDs at the blink phase (0 to 7).
    void LEDTimer(int phase);

    Node *node() const { return mNode; }
    // True while the firmware line offers the shipped firmware.
    bool firmwareUpdateOffered() const;
    // The index of the button that shows module 0.
    int buttonOffset() const { return mButtonOffset; }
    qint64 moduleCount() const { return mModuleCount; }

    // ---- Controls
    RoundedPlacard *Placard1() const { return mPlacard1; }
    QLabel *DeviceModelIcon() const { return mDeviceModelIcon; }
    QLabel *DeviceModelLabel() const { return mDeviceModelLabel; }
    LEDIndicator *DeviceStatusLED() const { return mDeviceStatusLED; }
    QLabel *DisconnectedIcon() const { return mDisconnectedIcon; }
    QString disconnectedPicture() const { return mDisconnectedPicture; }
    QLabel *DeviceStatusCaption() const { return mDeviceStatusCaption; }
    CollapseGroup *ModuleGroup() const { return mModuleGroup; }
    ModuleButton *moduleButton(int index) const { return mModuleButtons.at(std::size_t(index)); }
    // "+n" and the names of the modules that have no button; hidden for four or fewer.
    QLabel *MoreModulesCaption() const { return mMoreModulesCaption; }
    RoundedPlacard *Placard3() const { return mPlacard3; }
    CaptionLabel *ModelCaption() const { return mModelCaption; }
    CaptionLabel *SerialCaption() const { return mSerialCaption; }
    CaptionLabel *AddressCaption() const { return mAddressCaption; }
    CaptionLabel *MACCaption() const { return mMACCaption; }
    CaptionLabel *FirmwareCaption() const { return mFirmwareCaption; }
    CaptionLabel *UptimeCaption() const { return mUptimeCaption; }
    CaptionLabel *PowerCaption() const { return mPowerCaption; }
    CaptionLabel *LastEditedCaption() const { return mLastEditedCaption; }
    RoundedPlacard *ManagePlacard() const { return mManagePlacard; }
    SuperPushButton *ManageIdentifyButton() const { return mManageIdentifyButton; }
    SuperPushButton *ManageUpdateFirmwareButton() const { return mManageUpdateFirmwareButton; }
    SuperPushButton *ManageRestartButton() const { return mManageRestartButton; }

    // The packed version of the node firmware the program carries; 0 for none.
    static quint32 ShippedNodeFirmware();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FirmwareCaption_MouseDown();
    void FirmwareCaption_MouseEnter();
    void ManageIdentifyButton_Pressed();
    void ManageUpdateFirmwareButton_Pressed();
    void ManageRestartButton_Pressed();
    void KeyDetector_OptionDown();
    void KeyDetector_OptionUp();
    void ModuleButton_Pressed(qint64 moduleIndex);

    void ShowStatus();
    void ShowLastEdited();
    void ShowFirmware(ValueController *controller);
    void ShowModules();
    void ShowModuleLEDs();
    void ShowModuleName(ValueController *controller);
    void ShowMoreModules();

    QPointer<Node> mNode;
    int mButtonOffset = 0;
    qint64 mModuleCount = 0;
    QList<quint8> mModuleFlashType;
    QList<QColor> mModuleOffColor;
    QList<QColor> mModuleOnColor;
    quint32 mShippedFirmware = 0;
    bool mFirmwareOffer = false;

    RoundedPlacard *mPlacard1 = nullptr;
    QLabel *mDeviceModelIcon = nullptr;
    QLabel *mDeviceModelLabel = nullptr;
    LEDIndicator *mDeviceStatusLED = nullptr;
    QLabel *mDisconnectedIcon = nullptr;
    QString mDisconnectedPicture;
    QLabel *mDeviceStatusCaption = nullptr;
    CollapseGroup *mModuleGroup = nullptr;
    std::array<ModuleButton *, kModuleButtons> mModuleButtons {};
    QLabel *mMoreModulesCaption = nullptr;
    RoundedPlacard *mPlacard3 = nullptr;
    CaptionLabel *mModelCaption = nullptr;
    CaptionLabel *mSerialCaption = nullptr;
    CaptionLabel *mAddressCaption = nullptr;
    CaptionLabel *mMACCaption = nullptr;
    CaptionLabel *mFirmwareCaption = nullptr;
    CaptionLabel *mUptimeCaption = nullptr;
    CaptionLabel *mPowerCaption = nullptr;
    CaptionLabel *mLastEditedCaption = nullptr;
    RoundedPlacard *mManagePlacard = nullptr;
    SuperPushButton *mManageIdentifyButton = nullptr;
    SuperPushButton *mManageUpdateFirmwareButton = nullptr;
    SuperPushButton *mManageRestartButton = nullptr;
};
