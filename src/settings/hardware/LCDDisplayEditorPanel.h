// The Display page of the hardware settings for second-generation controllers:
// what each of the front-panel LCD's four corner fields shows ("lcd,top-left"
// ...) and its backlight ("lcd,backlight", 0 to 255), over a sample LCD that
// turns into the device's own display at its first "FPIN". Each choice of the
// user goes to the controller at once; filling the page sends nothing.
//
// The page keeps the stored numbers as read: a corner code that no menu row
// has gets a row "Unknown (code)" of its own, and a backlight is shown as a
// percentage but written back as read until the user moves it.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

#include <array>

class LCDView;
class MVConfigEditorPanel;
class QLabel;
class SuperSlider;
class SuperPopupMenu;
class SuperTextField;

class LCDDisplayEditorPanel : public MVEditorPanel, public WebSocketObserver, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kNoField = -1;
    static constexpr qint64 kDefaultBacklight = 255;

    explicit LCDDisplayEditorPanel(QWidget *parent = nullptr);
    ~LCDDisplayEditorPanel() override;

    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    QLabel *LCDSampleLabel() const { return mLCDSampleLabel; }
    LCDView *LCDSample() const { return mLCDSample; }
    QLabel *PopupMenuTLLabel() const { return mCornerLabels[0]; }
    QLabel *PopupMenuTRLabel() const { return mCornerLabels[1]; }
    QLabel *PopupMenuBLLabel() const { return mCornerLabels[2]; }
    QLabel *PopupMenuBRMenu() const { return mCornerLabels[3]; }
    SuperPopupMenu *PopupMenuTL() const { return mCorners[0]; }
    SuperPopupMenu *PopupMenuTR() const { return mCorners[1]; }
    SuperPopupMenu *PopupMenuBL() const { return mCorners[2]; }
    SuperPopupMenu *PopupMenuBR() const { return mCorners[3]; }
    // Corner 1 to 4: top left, top right, bottom left, bottom right.
    SuperPopupMenu *CornerMenu(int corner) const { return mCorners[size_t(corner - 1)]; }
    QLabel *BrightnessLabel() const { return mBrightnessLabel; }
    SuperSlider *BrightnessSlider() const { return mBrightnessSlider; }
    SuperTextField *BrightnessField() const { return mBrightnessField; }
    bool live() const { return mLive; }
    // The level an apply writes.
    qint64 backlight() const { return mBacklight; }

    // The menus' item list; with a code no row has, a row of its own for it.
    static QString FieldItemList(qint64 extraCode = kNoField);
    // What the sample shows for a code while it is not live.
    static QString SampleText(qint64 code);

    void ActivatePanel(bool active) override;
    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    void DoApply() override;
    void DoRevert() override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // A brightness the user chose, in percent: shown, sent and compared.
    void SetBrightness(qint64 percent);
    void UpdateLCDField(int corner, qint64 code);

protected:
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVConfigEditorPanel *container() const;
    void CheckTouched();
    void FitSample(int pageWidth);
    void ShowBrightness(qint64 percent);
    void Corner_UserChanged(int corner);
    void BrightnessSlider_ValueChanged(int value);
    void BrightnessField_TextChanged();

    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    QLabel *mLCDSampleLabel = nullptr;
    LCDView *mLCDSample = nullptr;
    std::array<QLabel *, 4> mCornerLabels {};
    std::array<SuperPopupMenu *, 4> mCorners {};
    QLabel *mBrightnessLabel = nullptr;
    SuperSlider *mBrightnessSlider = nullptr;
    SuperTextField *mBrightnessField = nullptr;

    bool mLive = false;
    bool mRegistered = false;
    std::array<qint64, 4> mOriginal { kNoField, kNoField, kNoField, kNoField };
    qint64 mOriginalBacklight = kDefaultBacklight;
    qint64 mBacklight = kDefaultBacklight;
};
