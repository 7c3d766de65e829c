// The "Location" topic: the controller's position ("astro,latitude",
// "astro,longitude"; "astro,offset" goes when they are written) in two
// notations, a degrees-minutes-seconds row per coordinate and the signed
// decimal numbers; an edit in either rewrites the other. The map button opens
// the position in Apple Maps, or in Google Maps while Option is held (the
// caption tells which); a second button opens a world-clock site's search.
//
// Safe form: a decimal latitude beyond ±90 or longitude beyond ±180 shows the
// rejected colour and Apply refuses it.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

class HelpRegionControl;
class QLabel;
class SuperPopupMenu;
class SuperPushButton;
class SuperTextField;

class LocationEditorPanel : public MVEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    explicit LocationEditorPanel(QWidget *parent = nullptr);
    ~LocationEditorPanel() override;

    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    SuperPopupMenu *LatDegreesMenu() const { return mLat.degrees; }
    SuperPopupMenu *LatMinutesMenu() const { return mLat.minutes; }
    SuperPopupMenu *LatSecondsMenu() const { return mLat.seconds; }
    SuperTextField *LatRemainderField() const { return mLat.remainder; }
    SuperPopupMenu *LatDirectionMenu() const { return mLat.direction; }
    SuperPopupMenu *LonDegreesMenu() const { return mLon.degrees; }
    SuperPopupMenu *LonMinutesMenu() const { return mLon.minutes; }
    SuperPopupMenu *LonSecondsMenu() const { return mLon.seconds; }
    SuperTextField *LonRemainderField() const { return mLon.remainder; }
    SuperPopupMenu *LonDirectionMenu() const { return mLon.direction; }
    SuperTextField *DecLatField() const { return mDecLatField; }
    SuperTextField *DecLonField() const { return mDecLonField; }
    SuperPushButton *MapButton() const { return mMapButton; }
    SuperPushButton *TimeAndDateSearchButton() const { return mTimeAndDateSearchButton; }
    QLabel *ExplanationLabel() const { return mExplanation; }

    double latitude() const { return mLatitude; }
    double longitude() const { return mLongitude; }

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    bool ReadyToApply() override;
    void DoApply() override;
    void DoRevert() override;

protected:
    void PanelDidBecomeActive() override;

private:
    struct Row
    {
        SuperPopupMenu *degrees = nullptr;
        SuperPopupMenu *minutes = nullptr;
        SuperPopupMenu *seconds = nullptr;
        SuperTextField *remainder = nullptr;
        SuperPopupMenu *direction = nullptr;
    };
    Row MakeRow(const QString &prefix, const QString &directions);
    void UpdateDMS(double latitude, double longitude);
    void UserChangedDMS();
    void DecimalChanged(SuperTextField *field);
    void ShowDecimals();
    void ShowRejections();
    void CheckTouched();
    void MapButton_Pressed();

    HelpRegionControl *mTitleHelpRegion = nullptr;
    Row mLat;
    Row mLon;
    SuperTextField *mDecLatField = nullptr;
    SuperTextField *mDecLonField = nullptr;
    SuperPushButton *mMapButton = nullptr;
    SuperPushButton *mTimeAndDateSearchButton = nullptr;
    QLabel *mExplanation = nullptr;

    double mLatitude = 0;
    double mLongitude = 0;
    double mOriginalLatitude = 0;
    double mOriginalLongitude = 0;
};
