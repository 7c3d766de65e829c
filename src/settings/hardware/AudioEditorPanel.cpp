/*
 * Keeps a slider and a number field on one volume and passes each change to the controller at
 * once. Both controls lead to SetVolume, which stores the value in mVolume, shows it in both,
 * sends it and marks the container as touched if it differs from mOriginalVolume. The config comes
 * from the parent container, so loading, storing and marking need one. Stored volumes are held as
 * read and pinned to 0 to 100 for showing and sending.
 */
#include "settings/hardware/AudioEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/PanelLabels.h"
#include "settings/SettingsPage.h"
#include "settings/hardware/HardwareLevels.h"
#include "show/config/ShowConfig.h"

#include <QGridLayout>
#include <QLabel>

namespace {

const QString kVolumeKey = QStringLiteral("audio,volume");

// Gives the form of a volume that is shown and sent: 130 becomes 100 and -5 becomes 0. The members
// keep the unpinned number.
qint64 Shown(qint64 volume)
{
    return MorvantisUIHelpers::Pin(volume, 0, 100);
}

} // namespace

AudioEditorPanel::AudioEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mSectionHelpRegion(new HelpRegionControl(this))
    , mSectionLabel(PanelLabels::Bold(QStringLiteral("Audio Output Volume:"), this))
    , mVolumeSlider(new SuperSlider(Qt::Horizontal, this))
    , mVolumeField(new SuperTextField(this))
{
    setObjectName(QStringLiteral("AudioEditorPanel"));
    resize(500, 92);
    mSectionHelpRegion->setControl(mSectionLabel);
    mSectionHelpRegion->setUri(QStringLiteral("hardware-audio"));
    mSectionHelpRegion->setHelpIcon(true);
    mVolumeSlider->setObjectName(QStringLiteral("VolumeSlider"));
    mVolumeSlider->setRange(0, 100);
    mVolumeSlider->setSingleStep(1);
    mVolumeSlider->setPageStep(20);
    mVolumeSlider->setTracking(true);
    mVolumeSlider->setTickPosition(QSlider::NoTicks);
    mVolumeSlider->setAccessibleName(QStringLiteral("Audio output volume"));
    mVolumeField->setObjectName(QStringLiteral("VolumeField"));
    mVolumeField->allowNumbersOnly = true;
    mVolumeField->pinMin = 0;
    mVolumeField->pinMax = 100;
    mVolumeField->pinDuringEntry = true;
    mVolumeField->selectAllOnFocus = true;
    mVolumeField->setFixedWidth(48);
    mVolumeField->setAccessibleName(QStringLiteral("Audio output volume in percent"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(12);
    layout->addWidget(mSectionLabel, 0, 0, 1, 3);
    // Column 0 is an empty indent under the heading, which spans all three columns.
    layout->setColumnMinimumWidth(0, 12);
    layout->addWidget(mVolumeSlider, 1, 1);
    layout->addWidget(mVolumeField, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    connect(mVolumeSlider, &QSlider::valueChanged, this, &AudioEditorPanel::VolumeSlider_ValueChanged);
    connect(mVolumeField, &SuperTextField::TextChanged, this, &AudioEditorPanel::VolumeField_TextChanged);
}

// Gives null when there is no parent panel or it is of another type, so each caller checks the
// result before using it.
MVConfigEditorPanel *AudioEditorPanel::container() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

void AudioEditorPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *host = container();
    if (!host || !host->config())
        return;
    mOriginalVolume = host->config()->GetIntValue(kVolumeKey, kDefaultVolume);
    // ShowVolume and CheckTouched both read mVolume, so it is set before they run.
    mVolume = mOriginalVolume;
    ShowVolume();
    CheckTouched();
}

void AudioEditorPanel::CopyFromFields(const QVariant &)
{
    MVConfigEditorPanel *host = container();
    ShowConfig *tree = host ? host->config() : nullptr;
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    if (tree)
        tree->SetIntValue(kVolumeKey, mVolume);
    // Touched means "differs from what was last stored": a move back to the
    // first-read volume after an apply is stored again.
    mOriginalVolume = mVolume;
}

// Empty because CopyFromFields has already moved mOriginalVolume to the stored value.
void AudioEditorPanel::DoApply() { }

void AudioEditorPanel::DoRevert()
{
    // The controller is left alone when the volume still equals the one last loaded or stored.
    if (mVolume != mOriginalVolume)
        SendVolume(mOriginalVolume);
}

void AudioEditorPanel::SetVolume(qint64 volume)
{
    const qint64 shown = Shown(volume);
    // A position that looks the same as the original keeps the original number. With 130 stored,
    // the controls show 100; moving to 80 makes mVolume 80 and touched, and moving back to 100
    // restores 130 and clears the mark. Without this, a round trip would replace the stored 130
    // with 100.
    mVolume = shown == Shown(mOriginalVolume) ? mOriginalVolume : shown;
    ShowVolume();
    SendVolume(mVolume);
    CheckTouched();
}

void AudioEditorPanel::ShowVolume()
{
    const qint64 shown = Shown(mVolume);
    HardwareLevels::ShowPercent(mVolumeSlider, mVolumeField, shown);
}

// Pins here as well, because mVolume and mOriginalVolume may hold a number outside the range, such
// as the 130 above.
void AudioEditorPanel::SendVolume(qint64 volume)
{
    if (Morvantis *device = morvantis())
        device->RequestSetAudioVolume(Shown(volume), nullptr, 0);
}

// The mark is cleared as well as set, so returning to the original volume removes it.
void AudioEditorPanel::CheckTouched()
{
    if (MVConfigEditorPanel *host = container())
        SettingsPage::SetContainerTouched(host, mVolume != mOriginalVolume);
}

void AudioEditorPanel::VolumeSlider_ValueChanged(int value)
{
    SetVolume(value);
}

// The number read from the text needs no range check here, since SetVolume pins it.
void AudioEditorPanel::VolumeField_TextChanged()
{
    SetVolume(TextFieldFilter::ReadValue(mVolumeField->mText(), false));
}
