// The controls of the settings pane, one placard's worth per record, each
// field named as the pane's design names the control (and given that name as
// its objectName). The pane creates them all once; they live as long as it.
#pragma once

// The records hold nothing but pointers, so forward declarations are enough here; a source file
// that calls a control includes that control's header itself. The settings pane keeps one record
// of each kind by value. Its Create methods fill them in the constructor, and the binding and
// update code then reads them without null checks, so a control added here must also be made there
// before a device is bound.
class CaptionLabel;
class CollapseGroup;
class QLabel;
class RoundedPlacard;
class SuperCheckbox;
class SuperPopupMenu;
class SuperPushButton;
class SuperRadioButton;
class SuperRadioGroup;
class SuperSeparator;
class SuperTextField;

// Filled by CreateNamePlacard. Binding links the field together with its label, so that the
// caption can show the state of the edit.
struct MorvantisSettingsNameControls
{
    RoundedPlacard *DevicePlacard = nullptr;
    CaptionLabel *DeviceNameLabel = nullptr;
    SuperTextField *DeviceNameField = nullptr;
};

// The CollapseGroup members are the parts UpdateIPCollapseGroups shows and hides. The LAN A
// buttons sit in a zone that has no field here, because that zone is never hidden.
struct MorvantisSettingsIPControls
{
    RoundedPlacard *IPPlacard = nullptr;
    QLabel *IPSettingsLabel = nullptr;
    // Interface mode (only for controllers with two ports).
    CollapseGroup *IPModeGroup = nullptr;
    CaptionLabel *IPModeLabel = nullptr;
    // The group's value is the interface count itself: 1 for the single button, 2 for the dual
    // one.
    SuperRadioGroup *IPModeRadioGroup = nullptr;
    SuperRadioButton *IPModeSingleButton = nullptr;
    SuperRadioButton *IPModeDualButton = nullptr;
    SuperSeparator *IPSeparator1 = nullptr;
    // LAN A.
    CaptionLabel *IPLANALabel = nullptr;
    // The value is 1 for DHCP and 0 for static, which is what UpdateIPCollapseGroups compares with
    // when it opens the address fields.
    SuperRadioGroup *IPLANARadioGroup = nullptr;
    SuperRadioButton *IPLANADHCPButton = nullptr;
    SuperRadioButton *IPLANAStaticButton = nullptr;
    CollapseGroup *IPLANAStaticGroup = nullptr;
    CaptionLabel *IPLANAAddressLabel = nullptr;
    CaptionLabel *IPLANASubnetLabel = nullptr;
    CaptionLabel *GatewayLabel = nullptr;
    SuperTextField *IPLANAAddressField = nullptr;
    SuperTextField *IPLANASubnetField = nullptr;
    SuperTextField *GatewayField = nullptr;
    // LAN B.
    CollapseGroup *IPLANBMainGroup = nullptr;
    SuperSeparator *IPSeparator2 = nullptr;
    CaptionLabel *IPLANBLabel = nullptr;
    SuperRadioGroup *IPLANBRadioGroup = nullptr;
    SuperRadioButton *IPLANBDHCPButton = nullptr;
    SuperRadioButton *IPLANBStaticButton = nullptr;
    // A sibling of IPLANBMainGroup, not its child: hiding the main band does not hide this one, so
    // both conditions test for a single interface.
    CollapseGroup *IPLANBStaticGroup = nullptr;
    CaptionLabel *IPLANBAddressLabel = nullptr;
    CaptionLabel *IPLANBSubnetLabel = nullptr;
    SuperTextField *IPLANBAddressField = nullptr;
    SuperTextField *IPLANBSubnetField = nullptr;
};

// SetUpDateSection chooses among these bands by controller model and connection; a controller that
// is not connected gets the unavailable band in place of the others.
struct MorvantisSettingsDateControls
{
    RoundedPlacard *DatePlacard = nullptr;
    QLabel *DateHeading = nullptr;
    // Time source.
    CollapseGroup *DateHideGroup1 = nullptr;
    CaptionLabel *SetDateLabel = nullptr;
    // Values: 1 automatic, 0 manual, 2 advanced.
    SuperRadioGroup *SetDateRadioGroup = nullptr;
    SuperRadioButton *DateSetAutoButton = nullptr;
    SuperRadioButton *DateSetManualButton = nullptr;
    SuperRadioButton *DateSetManualButton1 = nullptr;
    // Time server.
    CollapseGroup *DateSourceGroup = nullptr;
    CaptionLabel *DateSourceLabel = nullptr;
    SuperTextField *DateSourceField = nullptr;
    CaptionLabel *DateIntervalLabel = nullptr;
    SuperPopupMenu *DateIntervalMenu = nullptr;
    // Clock.
    CollapseGroup *DateCurrentGroup = nullptr;
    CaptionLabel *DateCurrentLabel = nullptr;
    CaptionLabel *DateCurrentCaption = nullptr;
    // Hidden when made; the code that binds the date section shows it for a first-generation
    // controller.
    SuperPushButton *DateSetButton = nullptr;
    // Display formats and time zone.
    CollapseGroup *DateDisplayGroup = nullptr;
    SuperSeparator *DateSeparator = nullptr;
    QLabel *FormatLabel = nullptr;
    CaptionLabel *FormatDateLabel = nullptr;
    CaptionLabel *FormatTimeLabel = nullptr;
    SuperPopupMenu *FormatDateMenu = nullptr;
    SuperPopupMenu *FormatTimeMenu = nullptr;
    QLabel *TimeZoneLabel = nullptr;
    CaptionLabel *TimeZoneRegionLabel = nullptr;
    CaptionLabel *TimeZoneLocationLabel = nullptr;
    SuperPopupMenu *TimeZoneRegionMenu = nullptr;
    SuperPopupMenu *TimeZoneLocationMenu = nullptr;
    // Not connected.
    CollapseGroup *DateUnavailableGroup = nullptr;
    CaptionLabel *DateUnavailableLabel = nullptr;
};

struct MorvantisSettingsAdvancedControls
{
    // The band lies on the pane and holds the whole placard.
    CollapseGroup *AdvancedGroup = nullptr;
    RoundedPlacard *AdvancedPlacard = nullptr;
    QLabel *AdvancedHeading = nullptr;
    // One caption serves both checkboxes below it, so its colour has to combine two settings;
    // ColourSharedCaptions does that after each push.
    CaptionLabel *IGMPHeading = nullptr;
    SuperCheckbox *IGMPACheckbox = nullptr;
    SuperCheckbox *IGMPBCheckbox = nullptr;
    QLabel *IGMPCaption = nullptr;
    CaptionLabel *GigabitHeader = nullptr;
    SuperCheckbox *GigabitACheckbox = nullptr;
    SuperCheckbox *GigabitBCheckbox = nullptr;
    QLabel *GigabitCaption = nullptr;
};
