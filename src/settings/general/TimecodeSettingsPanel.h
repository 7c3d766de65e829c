// The "Timecode" topic: skipping timecode events when time jumps forward, with
// its seconds, and the SMPTE input source ("smpte,skipEnable", "skipSeconds",
// "inputSource"). Each change the user makes is previewed on the controller
// at once while the show is the running one; Revert sends the applied values
// back, the skip rule first. Stored values are kept as read, shown pinned (0 to 86400 seconds).
//
// Safe form: a tree whose "smpte" entry is no group refuses the apply, naming
// the key, instead of storing a file without the change.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

class SuperCheckbox;
class SuperPopupMenu;
class SuperTextField;

class TimecodeSettingsPanel : public MVEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxSkipSeconds = 86400;

    explicit TimecodeSettingsPanel(QWidget *parent = nullptr);

    SuperCheckbox *PlaybackSkipCheckbox() const { return mPlaybackSkipCheckbox; }
    SuperTextField *PlaybackSkipField() const { return mPlaybackSkipField; }
    SuperPopupMenu *InputSourceMenu() const { return mInputSourceMenu; }

    void SetPlaybackSkip(qint64 enable, qint64 seconds, bool sendLive);
    void SetInputSource(qint64 source, bool sendLive);
    void UpdateTouched();

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    bool ReadyToApply() override;
    void DoApply() override;
    void DoRevert() override;

private:
    // Writes the three keys; the first key the tree refused, or none.
    QString WriteKeys();
    void Send(const QString &command);

    SuperCheckbox *mPlaybackSkipCheckbox = nullptr;
    SuperTextField *mPlaybackSkipField = nullptr;
    SuperPopupMenu *mInputSourceMenu = nullptr;
    qint64 mOriginalSkipEnable = 0;
    qint64 mOriginalSkipSeconds = 0;
    qint64 mOriginalInputSource = 0;
};
