// The Overview tab of a show controller: identity, connection state with the
// live status LED, the active show, and the maintenance actions. It edits
// nothing: values come from the device, actions go to the device or the host.
// The bands that come and go (current show, external address, manage) are
// CollapseGroups in the pane's layouts, so hiding one closes its gap.
#pragma once

#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QColor>
#include <QPointer>
#include <functional>

class CollapseGroup;
class LEDIndicator;
class Morvantis;
class QLabel;
class QPushButton;
class RoundedPlacard;
class SuperSpriteButton;

class MorvantisOverviewInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    // A monotonic clock in microseconds, for the show name's double press.
    using MicrosecondClock = std::function<qint64()>;
    static constexpr qint64 kDoublePressMicroseconds = 500000;

    explicit MorvantisOverviewInspector(QWidget *parent = nullptr);
    ~MorvantisOverviewInspector() override;

    // The versions of the firmware files the application carries (0: none);
    // older firmware gets the update note. Set once at start-up.
    static void SetShippedFirmware(quint32 morvantis2Version, quint32 morvantis3Version);

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    Morvantis *morvantis() const;
    void setMicrosecondClock(MicrosecondClock clock) { mClock = std::move(clock); }
    // Clickable: connected and the firmware drawn in the orange of the update note.
    bool FirmwareIsClickable() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void SetStatus(Morvantis *device);
    void SetShowAndManageEnabled(bool show, bool identify, bool password);
    void SetPicture(QLabel *canvas, const QString &name);

    // ---- Handlers
    void FirmwareCaption_MouseEnter();
    bool FirmwareCaption_MouseDown();
    void AddressLinkButton_Action();
    void ExternalLinkButton_Action();
    void OpenWebMV1Button_Pressed();
    void ManageIdentifyButton_Pressed();
    void ManageUpdateFirmwareButton_Pressed();
    void ManageRestartButton_Pressed();
    void ManagePasswordButton_Pressed();
    void KeyDetector_OptionDown();
    void KeyDetector_OptionUp();
    void ShowNameLabel_MouseDown();
    void ShowIcon_DoublePressed();
    void ShowEditButton_Pressed();
    void ShowChangeButton_Pressed();

    QPointer<Morvantis> mMorvantis;
    qint64 mLastMouseTime = 0;
    MicrosecondClock mClock;

    RoundedPlacard *mGeneralPlacard = nullptr;
    QLabel *mFirmwareCaption = nullptr;
    QLabel *mMACCaption = nullptr;
    QLabel *mAddressCaption = nullptr;
    QLabel *mModelCaption = nullptr;
    QLabel *mSerialCaption = nullptr;
    SuperSpriteButton *mAddressLinkButton = nullptr;
    QLabel *mExternalCaption = nullptr;
    SuperSpriteButton *mExternalLinkButton = nullptr;
    CollapseGroup *mExternalGroup = nullptr;
    RoundedPlacard *mPlacard1 = nullptr;
    LEDIndicator *mDeviceStatusLED = nullptr;
    QLabel *mDeviceStatusCaption = nullptr;
    QLabel *mDeviceModelLabel = nullptr;
    QLabel *mDeviceModelIcon = nullptr;
    QLabel *mDisconnectedIcon = nullptr;
    QPushButton *mOpenWebMV1Button = nullptr;
    RoundedPlacard *mManagePlacard = nullptr;
    QPushButton *mManageIdentifyButton = nullptr;
    QPushButton *mManageUpdateFirmwareButton = nullptr;
    QPushButton *mManageRestartButton = nullptr;
    QPushButton *mManagePasswordButton = nullptr;
    RoundedPlacard *mShowPlacard = nullptr;
    QLabel *mShowNameLabel = nullptr;
    QLabel *mShowIcon = nullptr;
    QPushButton *mShowEditButton = nullptr;
    QPushButton *mShowChangeButton = nullptr;
    CollapseGroup *mShowGroup = nullptr;
    CollapseGroup *mManageGroup = nullptr;
};
