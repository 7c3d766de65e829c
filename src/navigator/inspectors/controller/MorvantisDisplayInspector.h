// The Display tab of a show controller: a live mirror of a third-generation
// controller's front panel (touchscreen picture, function keys, indicator
// LEDs, module tiles), or a notice for every other controller. The live state
// is FrontPanelLiveStatus, subscribed to the device's "STAT", "FPIN" and
// "FBUF"; the pane renders what it reports and sends key presses and touches.
#pragma once

#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>

class CollapseGroup;
class FrontPanelLiveStatus;
class FunctionButtonPanel;
class LEDIndicator;
class ModuleChooser;
class Morvantis;
class QLabel;
class TouchscreenView;

class MorvantisDisplayInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    explicit MorvantisDisplayInspector(QWidget *parent = nullptr);
    ~MorvantisDisplayInspector() override;

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    Morvantis *morvantis() const;
    Morvantis *subscribedMorvantis() const;
    FrontPanelLiveStatus *liveStatus() const { return mLive; }

protected:
    void showEvent(QShowEvent *event) override;
    // The pane's opening and closing: the module LEDs follow the blink clock in between.
    virtual void Opening();
    virtual void Closing();

private:
    void BuildControls();
    void FunctionButtons_ButtonEvent(int index, bool pressed);
    void Unsubscribe();
    // ---- What the live status reports, into the views
    void ShowTiles();
    void ShowModuleLEDs();
    void ShowKeys();
    void ShowIndicators();
    void ShowScreen();

    QPointer<Morvantis> mMorvantis;
    QPointer<Morvantis> mSubscribedMorvantis;
    FrontPanelLiveStatus *mLive = nullptr;
    bool mOpened = false;
    bool mClosed = false;

    CollapseGroup *mTouchscreenGroup = nullptr;
    TouchscreenView *mTouchscreenDisplay = nullptr;
    CollapseGroup *mFunctionButtonGroup = nullptr;
    FunctionButtonPanel *mFunctionButtons = nullptr;
    CollapseGroup *mIndicatorGroup = nullptr;
    LEDIndicator *mIndicatorPowerLED = nullptr;
    LEDIndicator *mIndicatorSDLED = nullptr;
    LEDIndicator *mIndicatorPortALED = nullptr;
    QLabel *mIndicatorPortALabel = nullptr;
    LEDIndicator *mIndicatorPortBLED = nullptr;
    QLabel *mIndicatorPortBLabel = nullptr;
    LEDIndicator *mIndicatorSerialLED = nullptr;
    QLabel *mIndicatorSerialLabel = nullptr;
    CollapseGroup *mModuleGroup = nullptr;
    ModuleChooser *mModuleList = nullptr;
    CollapseGroup *mMorvantis2Group = nullptr;
};
