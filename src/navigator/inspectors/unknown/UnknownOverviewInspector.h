// The Overview of a device whose kind is not known: one added by address that
// has not answered yet ("Manually Added Device", searching), or one that
// answered discovery without naming its kind ("Unknown Device"). It shows the
// address with a link to its web page and advice; it edits nothing, listens to
// no value and shows new data only when the host initialises it again.
#pragma once

#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>
#include <QUrl>

class DarkModeCanvas;
class QLabel;
class RoundedPlacard;
class StatusWheel;
class SuperSpriteButton;

class UnknownOverviewInspector : public InspectorPane
{
    Q_OBJECT

public:
    explicit UnknownOverviewInspector(QWidget *parent = nullptr);
    ~UnknownOverviewInspector() override;

    void InitializeInspector(Device *device) override;
    Device *device() const;

    // The web page the link opens: the address text as host and optional
    // port; empty (and the link disabled) when the text names none.
    QUrl linkUrl() const;

    // ---- Controls
    RoundedPlacard *InfoPlacard() const { return mInfoPlacard; }
    QLabel *AddressCaption() const { return mAddressCaption; }
    QLabel *AddressLabel() const { return mAddressLabel; }
    SuperSpriteButton *AddressLinkButton() const { return mAddressLinkButton; }
    QLabel *SerialLabel() const { return mSerialLabel; }
    QLabel *SerialCaption() const { return mSerialCaption; }
    QLabel *ModelLabel() const { return mModelLabel; }
    QLabel *ModelCaption() const { return mModelCaption; }
    RoundedPlacard *Placard1() const { return mPlacard1; }
    DarkModeCanvas *DeviceModelIcon() const { return mDeviceModelIcon; }
    QLabel *DeviceModelLabel() const { return mDeviceModelLabel; }
    QLabel *DeviceStatusCaption() const { return mDeviceStatusCaption; }
    StatusWheel *DeviceStatusWheel() const { return mDeviceStatusWheel; }
    RoundedPlacard *MainPlacard() const { return mMainPlacard; }
    QLabel *WarningTitle() const { return mWarningTitle; }
    DarkModeCanvas *WarningIcon() const { return mWarningIcon; }
    QLabel *WarningMessage() const { return mWarningMessage; }

    void AddressLinkButton_Action();

private:
    QPointer<Device> mDevice;

    RoundedPlacard *mPlacard1 = nullptr;
    DarkModeCanvas *mDeviceModelIcon = nullptr;
    QLabel *mDeviceModelLabel = nullptr;
    StatusWheel *mDeviceStatusWheel = nullptr;
    QLabel *mDeviceStatusCaption = nullptr;
    RoundedPlacard *mInfoPlacard = nullptr;
    QLabel *mModelLabel = nullptr;
    QLabel *mModelCaption = nullptr;
    QLabel *mSerialLabel = nullptr;
    QLabel *mSerialCaption = nullptr;
    QLabel *mAddressLabel = nullptr;
    SuperSpriteButton *mAddressLinkButton = nullptr;
    QLabel *mAddressCaption = nullptr;
    RoundedPlacard *mMainPlacard = nullptr;
    DarkModeCanvas *mWarningIcon = nullptr;
    QLabel *mWarningTitle = nullptr;
    QLabel *mWarningMessage = nullptr;
};
