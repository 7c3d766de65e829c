// The Audio page of the hardware settings: the output volume "audio,volume"
// (0 to 100, 90 when missing) with a slider and a number field in step. The
// user's changes go to the controller at once; filling the page sends
// nothing, and a stored number is kept as read (only its display is pinned),
// so an untouched volume is written back unchanged.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

class HelpRegionControl;
class MVConfigEditorPanel;
class QLabel;
class SuperSlider;
class SuperTextField;

class AudioEditorPanel : public MVEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kDefaultVolume = 90;

    explicit AudioEditorPanel(QWidget *parent = nullptr);

    HelpRegionControl *SectionHelpRegion() const { return mSectionHelpRegion; }
    QLabel *SectionLabel() const { return mSectionLabel; }
    SuperSlider *VolumeSlider() const { return mVolumeSlider; }
    SuperTextField *VolumeField() const { return mVolumeField; }
    // The number an apply writes.
    qint64 volume() const { return mVolume; }
    qint64 originalVolume() const { return mOriginalVolume; }

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    void DoApply() override;
    void DoRevert() override;

    // A volume the user chose: shown, sent and compared.
    void SetVolume(qint64 volume);

private:
    MVConfigEditorPanel *container() const;
    void ShowVolume();
    void SendVolume(qint64 volume);
    void CheckTouched();
    void VolumeSlider_ValueChanged(int value);
    void VolumeField_TextChanged();

    HelpRegionControl *mSectionHelpRegion = nullptr;
    QLabel *mSectionLabel = nullptr;
    SuperSlider *mVolumeSlider = nullptr;
    SuperTextField *mVolumeField = nullptr;
    qint64 mOriginalVolume = kDefaultVolume;
    qint64 mVolume = kDefaultVolume;
};
