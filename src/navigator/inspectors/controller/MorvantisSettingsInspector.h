// The Settings tab of a show controller: its name, the addresses of its one or
// two network ports, its clock, display formats and time zone, and two network
// options. Every field is bound to a value controller of the device, so edits
// stay pending there until the host's Apply hands them to the device, which
// sends them; the pane itself sends only the time-information request that
// fills the time server and the time zone.
#pragma once

#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspectorControls.h"
#include "transport/http/MVHTTPListener.h"

#include <QPointer>

class Morvantis;
class TimeZoneList;
class ValueController;

class MorvantisSettingsInspector : public InspectorPane, public ValueDelegate, public MVHTTPListener
{
    Q_OBJECT

public:
    // The designed size. The pane is at least that high whatever the bands
    // do; narrower, its rows stack and it grows to its layout's height.
    static constexpr int kWidth = 536;
    static constexpr int kHeight = 1075;

    explicit MorvantisSettingsInspector(QWidget *parent = nullptr);
    ~MorvantisSettingsInspector() override;

    // ---- Controls, one record per placard
    const MorvantisSettingsNameControls &nameControls() const { return mName; }
    const MorvantisSettingsIPControls &ipControls() const { return mIP; }
    const MorvantisSettingsDateControls &dateControls() const { return mDate; }
    const MorvantisSettingsAdvancedControls &advancedControls() const { return mAdvanced; }

    // The zones the menus list; the application's resource unless set (not owned).
    void setTimeZoneList(const TimeZoneList *list) { mTimeZones = list; }
    Morvantis *morvantis() const;

    // ---- Binding and notifications
    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;
    // The time-information reply; its user data names the controller it was asked of.
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

    // The clock text of a date and time in the controller's formats: "n/a"
    // without a date and time; a date format outside 0 to 7 gives no date part.
    static QString ClockText(const QVariant &time, qint64 formatDate, qint64 formatTime);
    // The formats the clock text and the Set Time sheet use: the user's, else
    // the controller's; where neither is known, year-month-day and 24 hours.
    static qint64 DisplayedDateFormat(const Morvantis &device);
    static qint64 DisplayedTimeFormat(const Morvantis &device);

private:
    // ---- Creation (MorvantisSettingsInspectorLayout.cpp)
    void CreateControls();
    void CreateNamePlacard();
    void CreateIPPlacard();
    void CreateDatePlacard();
    void CreateAdvancedPlacard();

    // ---- Handlers of the controls' user events
    void DateSetButton_Pressed();
    void FormatTimeMenu_UserChanged();
    void FormatDateMenu_UserChanged();

    // ---- Sections
    void SetUpDateSection(Morvantis &device);
    void UpdateIPCollapseGroups(Morvantis &device);
    // LAN B's option boxes: shown with two interfaces in use at binding, and
    // while the controller's value is not known, as the network request
    // carries them whatever the count (a click leaves the box shown).
    void UpdateOptionBoxes(Morvantis &device);
    // A caption over two settings (LAN A's and B's option) shows either's edit.
    void ColourSharedCaptions(Morvantis &device);

    // ---- Date, time and time zone (MorvantisSettingsInspectorTime.cpp)
    void NtpModeUpdated(Morvantis &device);
    void FormatsUpdated(Morvantis &device);
    void UpdateClock(Morvantis &device);
    void RegionUpdated(Morvantis &device);
    void ApplyTimeInfo(Morvantis &device, const QString &ntpSources, const QVariant &zoneName);
    void BuildRegionMenu();
    void BuildLocationMenu(const QString &region);
    const TimeZoneList &timeZones() const;

    QPointer<Morvantis> mMorvantis;
    const TimeZoneList *mTimeZones = nullptr;
    bool mDualAtBinding = false;
    MorvantisSettingsNameControls mName;
    MorvantisSettingsIPControls mIP;
    MorvantisSettingsDateControls mDate;
    MorvantisSettingsAdvancedControls mAdvanced;
};
