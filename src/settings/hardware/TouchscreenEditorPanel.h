// The Display page of the hardware settings for third-generation controllers
// (and shows that name no model): the touchscreen's brightness and home
// screen, three inactivity time-outs, the lock screen and its picture
// "lock_screen.png", who may leave the lock and buttons screens, the main menu
// items (each open, closed or behind a PIN) and the four rotating header
// fields, seventeen members of the group "lcd" of show.cfg.
//
// Layout (TouchscreenLayout.cpp), the control handlers (TouchscreenHandlers.cpp)
// and the settings with their load and apply (TouchscreenSettings.cpp) are
// apart. Only the user's brightness changes reach the controller at once;
// filling the page sends nothing and keeps the stored level as read. The
// picture's store or delete runs before show.cfg's, which follows only when
// it succeeded; an apply with a ticked PIN mark over an empty field is refused.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/EditorHost.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QByteArray>
#include <QImage>
#include <array>

class CollapseGroup;
class HelpRegionControl;
class MVConfigEditorPanel;
class MVHeaderButton;
class MVHomeImageWell;
class MVMenuButtonThumbnail;
class QGridLayout;
class QLabel;
class SuperSlider;
class SuperCheckbox;
class SuperPopupMenu;
class SuperTextField;

class TouchscreenEditorPanel : public MVEditorPanel,
                               public WebSocketObserver,
                               public ApplyRevertDelegate,
                               public MVWebDAVListener
{
    Q_OBJECT

public:
    // The access rows in the order they are read and written.
    enum AccessRow { LockRow, ButtonsScreenRow, ButtonsRow, MacrosRow, ShowsRow, UtilitiesRow, SettingsRow };
    static constexpr int kAccessRows = 7;
    enum TimeoutRow { ReturnRow, DimRow, OffRow };
    static constexpr int kPINLength = 6;
    static inline const QString kClosed = QStringLiteral("*");
    static inline const QString kPictureFile = QStringLiteral("lock_screen.png");

    explicit TouchscreenEditorPanel(QWidget *parent = nullptr);
    ~TouchscreenEditorPanel() override;

    // ---- Controls, by their names
    HelpRegionControl *GeneralHelpRegion() const { return mHelpRegions[0]; }
    HelpRegionControl *HomeHelpRegion() const { return mHelpRegions[1]; }
    HelpRegionControl *LockHelpRegion() const { return mHelpRegions[2]; }
    HelpRegionControl *LockImageHelpRegion() const { return mHelpRegions[3]; }
    HelpRegionControl *ButtonsHelpRegion() const { return mHelpRegions[4]; }
    HelpRegionControl *PermHelpRegion() const { return mHelpRegions[5]; }
    HelpRegionControl *HeaderHelpRegion() const { return mHelpRegions[6]; }
    QLabel *GeneralHeading() const { return mGeneralHeading; }
    QLabel *BrightnessLabel() const { return mBrightnessLabel; }
    SuperSlider *BrightnessSlider() const { return mBrightnessSlider; }
    SuperTextField *BrightnessField() const { return mBrightnessField; }
    QLabel *BrightnessLabel1() const { return mBrightnessLabel1; }
    QLabel *HomeLabel() const { return mHomeLabel; }
    SuperPopupMenu *HomeMenu() const { return mHomeMenu; }
    QLabel *ReturnLabel() const { return mTimeoutLabels[ReturnRow]; }
    SuperCheckbox *ReturnCheckbox() const { return mTimeoutBoxes[ReturnRow]; }
    SuperTextField *ReturnField() const { return mTimeoutFields[ReturnRow]; }
    QLabel *ReturnLabel2() const { return mTimeoutUnits[ReturnRow]; }
    QLabel *DimLabel() const { return mTimeoutLabels[DimRow]; }
    SuperCheckbox *DimCheckbox() const { return mTimeoutBoxes[DimRow]; }
    SuperTextField *DimField() const { return mTimeoutFields[DimRow]; }
    QLabel *DimLabel2() const { return mTimeoutUnits[DimRow]; }
    QLabel *OffLabel() const { return mTimeoutLabels[OffRow]; }
    SuperCheckbox *OffCheckbox() const { return mTimeoutBoxes[OffRow]; }
    SuperTextField *OffField() const { return mTimeoutFields[OffRow]; }
    QLabel *OffLabel2() const { return mTimeoutUnits[OffRow]; }
    QLabel *LockHeading() const { return mLockHeading; }
    QLabel *LockTypeLabel() const { return mLockTypeLabel; }
    SuperPopupMenu *LockTypeMenu() const { return mLockTypeMenu; }
    CollapseGroup *LockImageCollapseGroup() const { return mLockImageCollapseGroup; }
    QLabel *LockImageLabel() const { return mLockImageLabel; }
    MVHomeImageWell *LockImageWell() const { return mLockImageWell; }
    QLabel *LockSecurityLabel() const { return mLockSecurityLabel; }
    SuperCheckbox *LockExitCheckbox() const { return mAccess[LockRow].enable; }
    SuperCheckbox *LockPINCheckmark() const { return mAccess[LockRow].pin; }
    SuperTextField *LockPINField() const { return mAccess[LockRow].field; }
    QLabel *ButtonsHeading() const { return mButtonsHeading; }
    QLabel *ButtonsSecurityLabel() const { return mButtonsSecurityLabel; }
    SuperCheckbox *ButtonsExitCheckbox() const { return mAccess[ButtonsScreenRow].enable; }
    SuperCheckbox *ButtonsPINCheckmark() const { return mAccess[ButtonsScreenRow].pin; }
    SuperTextField *ButtonsPINField() const { return mAccess[ButtonsScreenRow].field; }
    QLabel *PermHeading() const { return mPermHeading; }
    MVMenuButtonThumbnail *PermButtonsThumbnail() const { return mAccess[ButtonsRow].thumbnail; }
    QLabel *PermButtonsLabel() const { return mAccess[ButtonsRow].label; }
    SuperCheckbox *PermButtonsEnabledCheckbox() const { return mAccess[ButtonsRow].enable; }
    SuperCheckbox *PermButtonsPINCheckmark() const { return mAccess[ButtonsRow].pin; }
    SuperTextField *PermButtonsPINField() const { return mAccess[ButtonsRow].field; }
    MVMenuButtonThumbnail *PermMacrosThumbnail() const { return mAccess[MacrosRow].thumbnail; }
    QLabel *PermMacrosLabel() const { return mAccess[MacrosRow].label; }
    SuperCheckbox *PermMacrosEnabledCheckbox() const { return mAccess[MacrosRow].enable; }
    SuperCheckbox *PermMacrosPINCheckmark() const { return mAccess[MacrosRow].pin; }
    SuperTextField *PermMacrosPINField() const { return mAccess[MacrosRow].field; }
    MVMenuButtonThumbnail *PermShowsThumbnail() const { return mAccess[ShowsRow].thumbnail; }
    QLabel *PermShowsLabel() const { return mAccess[ShowsRow].label; }
    SuperCheckbox *PermShowsEnabledCheckbox() const { return mAccess[ShowsRow].enable; }
    SuperCheckbox *PermShowsPINCheckmark() const { return mAccess[ShowsRow].pin; }
    SuperTextField *PermShowsPINField() const { return mAccess[ShowsRow].field; }
    MVMenuButtonThumbnail *PermUtilitiesThumbnail() const { return mAccess[UtilitiesRow].thumbnail; }
    QLabel *PermUtilitiesLabel() const { return mAccess[UtilitiesRow].label; }
    SuperCheckbox *PermUtilitiesEnabledCheckbox() const { return mAccess[UtilitiesRow].enable; }
    SuperCheckbox *PermUtilitiesPINCheckmark() const { return mAccess[UtilitiesRow].pin; }
    SuperTextField *PermUtilitiesPINField() const { return mAccess[UtilitiesRow].field; }
    MVMenuButtonThumbnail *PermSettingsThumbnail() const { return mAccess[SettingsRow].thumbnail; }
    QLabel *PermSettingsLabel() const { return mAccess[SettingsRow].label; }
    SuperCheckbox *PermSettingsEnabledCheckbox() const { return mAccess[SettingsRow].enable; }
    SuperCheckbox *PermSettingsPINCheckmark() const { return mAccess[SettingsRow].pin; }
    SuperTextField *PermSettingsPINField() const { return mAccess[SettingsRow].field; }
    QLabel *HeaderHeading() const { return mHeaderHeading; }
    QLabel *HeaderTLLabel() const { return mHeaderLabels[0]; }
    QLabel *HeaderTRLabel() const { return mHeaderLabels[1]; }
    QLabel *HeaderBLLabel() const { return mHeaderLabels[2]; }
    QLabel *HeaderBRLabel() const { return mHeaderLabels[3]; }
    MVHeaderButton *HeaderTLButton() const { return mHeaderButtons[0]; }
    MVHeaderButton *HeaderTRButton() const { return mHeaderButtons[1]; }
    MVHeaderButton *HeaderBLButton() const { return mHeaderButtons[2]; }
    MVHeaderButton *HeaderBRButton() const { return mHeaderButtons[3]; }

    // One access row's three controls.
    SuperCheckbox *AccessCheckbox(int row) const { return mAccess[size_t(row)].enable; }
    SuperCheckbox *PINCheckmark(int row) const { return mAccess[size_t(row)].pin; }
    SuperTextField *PINField(int row) const { return mAccess[size_t(row)].field; }
    SuperCheckbox *TimeoutCheckbox(int row) const { return mTimeoutBoxes[size_t(row)]; }
    SuperTextField *TimeoutField(int row) const { return mTimeoutFields[size_t(row)]; }
    MVHeaderButton *HeaderButton(int position) const { return mHeaderButtons[size_t(position)]; }
    // The keys of show.cfg, in the order they are written.
    static QStringList SettingKeys();

    // ---- The page's data
    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    bool ReadyToApply() override;
    void DoApply() override;
    void DoRevert() override;
    void ActivatePanel(bool active) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isDirectory,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData) override;

    void CheckTouched();
    void PopulateUI();
    QString PermUIGet(int row) const;
    void PermUISet(const QString &access, int row);
    // A brightness the user chose, in percent: shown, sent and compared.
    void SetBrightness(qint64 percent);
    void StartUserImageLoad();
    void LoadUserImageCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                               qint64 status);
    // The level an apply writes.
    qint64 backlight() const { return mBacklight; }
    const QByteArray &originalSplashImage() const { return mOriginalSplashImage; }

    // The built-in lock-screen picture.
    static QImage DefaultLockImage();

signals:
    // The page changed its height (the picture band collapsed or opened).
    void HeightChanged();

protected:
    void Opening() override;
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;

private:
    struct Access
    {
        MVMenuButtonThumbnail *thumbnail = nullptr;
        QLabel *label = nullptr;
        SuperCheckbox *enable = nullptr;
        SuperCheckbox *pin = nullptr;
        SuperTextField *field = nullptr;
    };
    // The settings as last read or applied: what the page compares with.
    struct Kept
    {
        qint64 homeScreen = 0;
        std::array<qint64, 3> times { 45, 0, 0 };
        qint64 lockScreenType = 0;
        std::array<QString, kAccessRows> access;
        std::array<quint32, 4> headers { 1, 1026, 512, 32768 };
        bool operator==(const Kept &other) const = default;
    };

    // ---- Layout (TouchscreenLayout.cpp)
    void CreateControls();
    QLabel *Heading(const QString &text, HelpRegionControl *help, const QString &topic);
    SuperTextField *PINFieldFor(const QString &name);
    void SetLockImageShown(bool shown);

    // ---- Handlers (TouchscreenHandlers.cpp)
    void BindHandlers();
    void BrightnessSlider_ValueChanged(int value);
    void BrightnessField_TextChanged();
    void Access_UserChanged(int row);
    void PINCheckmark_UserChanged(int row);
    void Timeout_UserChanged(int row);
    void LockTypeMenu_UserChanged();
    void LockImageWell_UserChanged();

    // ---- Settings (TouchscreenSettings.cpp)
    MVConfigEditorPanel *container() const;
    Kept ReadPage() const;
    void ShowBrightness(qint64 percent);
    void ShowDefaultImage();
    // The user's picture in the well as PNG bytes; none for the built-in one.
    QByteArray UserPicture() const;

    std::array<HelpRegionControl *, 7> mHelpRegions {};
    QLabel *mGeneralHeading = nullptr;
    QLabel *mBrightnessLabel = nullptr;
    SuperSlider *mBrightnessSlider = nullptr;
    SuperTextField *mBrightnessField = nullptr;
    QLabel *mBrightnessLabel1 = nullptr;
    QLabel *mHomeLabel = nullptr;
    SuperPopupMenu *mHomeMenu = nullptr;
    std::array<QLabel *, 3> mTimeoutLabels {};
    std::array<SuperCheckbox *, 3> mTimeoutBoxes {};
    std::array<SuperTextField *, 3> mTimeoutFields {};
    std::array<QLabel *, 3> mTimeoutUnits {};
    QLabel *mLockHeading = nullptr;
    QLabel *mLockTypeLabel = nullptr;
    SuperPopupMenu *mLockTypeMenu = nullptr;
    CollapseGroup *mLockImageCollapseGroup = nullptr;
    QLabel *mLockImageLabel = nullptr;
    MVHomeImageWell *mLockImageWell = nullptr;
    QLabel *mLockSecurityLabel = nullptr;
    QLabel *mButtonsHeading = nullptr;
    QLabel *mButtonsSecurityLabel = nullptr;
    QLabel *mPermHeading = nullptr;
    std::array<Access, kAccessRows> mAccess {};
    QLabel *mHeaderHeading = nullptr;
    std::array<QLabel *, 4> mHeaderLabels {};
    std::array<MVHeaderButton *, 4> mHeaderButtons {};

    QPointer<QObject> mEditorWindow;
    Kept mOriginal;
    qint64 mOriginalBacklight = 255;
    qint64 mBacklight = 255;
    QByteArray mOriginalSplashImage;
    // The picture "Default Image" replaced, brought back by "User Image"
    // until the next apply or revert.
    QByteArray mSetAsideImage;
    // The well shows the built-in picture, which is no user picture.
    bool mWellShowsDefault = false;
};
