/*
 * Edits the timecode skip rule and the SMPTE source through two setters, SetPlaybackSkip and
 * SetInputSource, which serve user edits, loading and reverting alike. Each setter pins its
 * values, shows them, sends a command if sendLive is set, and then has UpdateTouched compare the
 * controls with the mOriginal values. Loading passes false for sendLive, while edits and reverts
 * pass true. On apply, ReadyToApply writes the keys and reports a refused one, and DoApply takes
 * the shown values as the new originals.
 */
#include "settings/general/TimecodeSettingsPanel.h"

#include "common/DebugExtensions.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/display/FormCaption.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"
#include "settings/SettingsPage.h"
#include "settings/general/GeneralForm.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kEnableKey = QStringLiteral("smpte,skipEnable");
const QString kSecondsKey = QStringLiteral("smpte,skipSeconds");
const QString kSourceKey = QStringLiteral("smpte,inputSource");

} // namespace

TimecodeSettingsPanel::TimecodeSettingsPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mPlaybackSkipCheckbox(new SuperCheckbox(QStringLiteral("Skip events if time jumps forward"), this))
    , mPlaybackSkipField(new SuperTextField(this))
    , mInputSourceMenu(new SuperPopupMenu(this))
{
    setObjectName(QStringLiteral("TimecodeSettingsPanel"));
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 8, 12, 12);
    form->setSpacing(10);
    form->addWidget(PanelLabels::Bold(QStringLiteral("Playback Behavior:"), this));
    mPlaybackSkipCheckbox->setObjectName(QStringLiteral("PlaybackSkipCheckbox"));
    mPlaybackSkipField->setObjectName(QStringLiteral("PlaybackSkipField"));
    // The field itself accepts the whole signed 32-bit range; the narrower limit comes from
    // SetPlaybackSkip, which runs on each text change. An entry of 90000 becomes 86400 there, and
    // -5 becomes 0.
    mPlaybackSkipField->pinMin = -2147483648LL;
    mPlaybackSkipField->pinMax = 2147483647LL;
    mPlaybackSkipField->setFixedWidth(60);
    auto *seconds = new QLabel(QStringLiteral("seconds"), this);
    // The box, its number and "seconds" read as one sentence.
    seconds->setBuddy(mPlaybackSkipField);
    form->addLayout(GeneralForm::Row(nullptr, { mPlaybackSkipCheckbox, mPlaybackSkipField, seconds }));
    form->addSpacing(6);
    form->addWidget(PanelLabels::Bold(QStringLiteral("SMPTE Input:"), this));
    mInputSourceMenu->setObjectName(QStringLiteral("InputSourceMenu"));
    // The numbers 0 and 1 are the values SetInputSource pins to, sends and compares, so a further
    // source needs a wider pin there as well.
    const QString items = QStringLiteral("0|Internal\r1|Audio Input");
    mInputSourceMenu->setItemList(items);
    mInputSourceMenu->BuildMenu(items);
    mInputSourceMenu->setMinimumWidth(120);
    form->addLayout(
        GeneralForm::Row(new FormCaption(QStringLiteral("Source:"), this), { mInputSourceMenu }, 80));
    form->addStretch(1);
    resize(403, sizeHint().height());

    // The box and the number form one rule, so a change to either passes the current state of
    // both.
    connect(mPlaybackSkipCheckbox, &SuperCheckbox::UserChanged, this, [this] {
        SetPlaybackSkip(mPlaybackSkipCheckbox->selected() ? 1 : 0, mPlaybackSkipField->numericValue(), true);
    });
    connect(mPlaybackSkipField, &SuperTextField::TextChanged, this, [this] {
        SetPlaybackSkip(mPlaybackSkipCheckbox->selected() ? 1 : 0, mPlaybackSkipField->numericValue(), true);
    });
    connect(mInputSourceMenu, &SuperPopupMenu::UserChanged, this,
            [this] { SetInputSource(mInputSourceMenu->itemIndex(), true); });
}

void TimecodeSettingsPanel::Send(const QString &command)
{
    // Only the running show is previewed; a preview that cannot be sent is
    // dropped and the edit stays for Apply.
    EditorHost *window = editorWindow();
    Morvantis *device = morvantis();
    if (device && window && window->isActive())
        device->SendDravishSetting(command);
}

// Both arguments may come straight from the config, so they are pinned before use: an enable of 7
// counts as 1 and one of -3 as 0.
void TimecodeSettingsPanel::SetPlaybackSkip(qint64 enable, qint64 seconds, bool sendLive)
{
    enable = MorvantisUIHelpers::Pin(enable, 0, 1);
    seconds = MorvantisUIHelpers::Pin(seconds, 0, kMaxSkipSeconds);
    mPlaybackSkipCheckbox->setSelected(enable == 1);
    // Switching the rule off disables the field but keeps its number, so switching it on again
    // brings back the same seconds.
    mPlaybackSkipField->setEnabled(enable == 1);
    mPlaybackSkipField->setMText(QString::number(seconds));
    // The controller gets one value for the two settings, with 0 standing for "off". With 300 in
    // the field, a ticked box sends 300 and a cleared one sends 0, while the field still shows
    // 300.
    if (sendLive)
        Send(QStringLiteral("\"smpte.skipSeconds\" = ") + QString::number(enable == 1 ? seconds : 0));
    UpdateTouched();
}

void TimecodeSettingsPanel::SetInputSource(qint64 source, bool sendLive)
{
    source = MorvantisUIHelpers::Pin(source, 0, 1);
    mInputSourceMenu->setItemIndex(source);
    if (sendLive)
        Send(QStringLiteral("SMPTE IN ") + QString::number(source));
    UpdateTouched();
}

// The originals are held as read, without pinning. A stored 100000 seconds is shown as 86400 and
// so counts as a difference until an apply takes over the shown value.
void TimecodeSettingsPanel::UpdateTouched()
{
    const bool differs = (mPlaybackSkipCheckbox->selected() ? 1 : 0) != mOriginalSkipEnable
        || mPlaybackSkipField->numericValue() != mOriginalSkipSeconds
        || mInputSourceMenu->itemIndex() != mOriginalInputSource;
    SettingsPage::SetContainerTouched(this, differs);
}

void TimecodeSettingsPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *tree = SettingsPage::Config(this);
    if (!tree)
        return;
    // The fallbacks for missing keys are skipping on, 300 seconds and the internal source.
    mOriginalSkipEnable = tree->GetIntValue(kEnableKey, 1);
    mOriginalSkipSeconds = tree->GetIntValue(kSecondsKey, 300);
    // Nothing is sent while loading. The touched check inside this call still uses the previous
    // source, so its result holds only after the source has been loaded below.
    SetPlaybackSkip(mOriginalSkipEnable, mOriginalSkipSeconds, false);
    mOriginalInputSource = tree->GetIntValue(kSourceKey, 0);
    SetInputSource(mOriginalInputSource, false);
    UpdateTouched();
}

// Writes in a fixed order and stops at the first refusal. Keys before the refused one are already
// in the tree by then, and those after it are not attempted.
QString TimecodeSettingsPanel::WriteKeys()
{
    ShowConfig *tree = SettingsPage::Config(this);
    if (!tree)
        return QString();
    if (!tree->SetIntValue(kEnableKey, mPlaybackSkipCheckbox->selected() ? 1 : 0))
        return kEnableKey;
    if (!tree->SetIntValue(kSecondsKey, mPlaybackSkipField->numericValue()))
        return kSecondsKey;
    if (!tree->SetIntValue(kSourceKey, mInputSourceMenu->itemIndex()))
        return kSourceKey;
    return QString();
}

// Does the same writes as ReadyToApply but does not report a refused key; that message comes from
// ReadyToApply.
void TimecodeSettingsPanel::CopyFromFields(const QVariant &)
{
    DebugExtensions::Assert(SettingsPage::Config(this) != nullptr,
                            QStringLiteral("Can't CopyFromFields with a nil config"));
    WriteKeys();
}

// The check is the write itself: when this returns true, the tree already holds the shown values.
bool TimecodeSettingsPanel::ReadyToApply()
{
    // A refused write leaves the tree as it was: the file would be stored without the change.
    const QString refused = WriteKeys();
    if (refused.isEmpty())
        return true;
    SettingsPage::RefuseUnwritableKey(this, refused);
    return false;
}

// Reads the controls and not the config, so the originals are within the pinned ranges from here
// on.
void TimecodeSettingsPanel::DoApply()
{
    mOriginalSkipEnable = mPlaybackSkipCheckbox->selected() ? 1 : 0;
    mOriginalSkipSeconds = mPlaybackSkipField->numericValue();
    mOriginalInputSource = mInputSourceMenu->itemIndex();
}

// Both settings are sent again without checking which one changed. The source is still the edited
// one during the first call, so the touched state settles with the second.
void TimecodeSettingsPanel::DoRevert()
{
    SetPlaybackSkip(mOriginalSkipEnable, mOriginalSkipSeconds, true);
    SetInputSource(mOriginalInputSource, true);
}
