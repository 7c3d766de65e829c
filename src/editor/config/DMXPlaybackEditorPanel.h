// The page of one playback fader in the DMX section. Its stored side edits the
// playback's defaults in the shell's show.cfg (name, mode, enabled, stopped,
// cue stack, LTP, user access) and, on Apply, sends the running playback one
// command when its live state is known. Its live side (DMXPlaybackLive.cpp)
// follows the playback's "PLAD" messages on a device whose running show is
// the window's, shows them unless the user changed a control, and offers a
// sync button where the live value differs from the stored default.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "device/values/UIValue.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

#include <QPointer>
#include <vector>

class MVConfigEditorPanel;
class QLabel;
class SuperCheckbox;
class SuperPopupMenu;
class SuperSpriteButton;
class SuperTextField;

class DMXPlaybackEditorPanel : public MVEditorPanel,
                               public UIValueHolder,
                               public ApplyRevertDelegate,
                               public WebSocketObserver
{
    Q_OBJECT

public:
    explicit DMXPlaybackEditorPanel(QWidget *parent = nullptr);
    ~DMXPlaybackEditorPanel() override;

    // The number the device knows the playback by: data + 1.
    qint64 mPlaybackNumber() const;
    // "dmx,playbacks,<data>,"; a key follows it.
    QString mPropertyPath() const;
    static QString GetModeString(qint64 mode);

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    void DoApply() override;
    void DoRevert() override;
    void ActivatePanel(bool activate) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    void SelectStackByName(const QString &name);

    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperTextField *NameField() const { return mNameField; }
    SuperPopupMenu *ModePopup() const { return mModePopup; }
    SuperCheckbox *EnabledCheckbox() const { return mEnabledCheckbox; }
    SuperCheckbox *StoppedCheckbox() const { return mStoppedCheckbox; }
    SuperPopupMenu *StackPopup() const { return mStackPopup; }
    SuperCheckbox *LTPDisableCheckbox() const { return mLTPDisableCheckbox; }
    SuperCheckbox *UserAccessCheckbox() const { return mUserAccessCheckbox; }
    // The sync buttons in the properties' order: Name, Mode, Enabled, Stopped,
    // Cue Stack, Disable LTP, User Access.
    SuperSpriteButton *SyncButton(int property) const;
    bool offline() const { return mOffline; }
    bool livePropertiesValid() const { return mLivePropertiesValid; }

    UIValueSlot mEnabled;
    UIValueSlot mLTPDisabled;
    UIValueSlot mMode;
    UIValueSlot mName;
    UIValueSlot mStack;
    UIValueSlot mStopped;
    UIValueSlot mUserAccess;

protected:
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;

private:
    enum class Kind { Text, Mode, Bool, InvertedBool, Stack };
    struct Property
    {
        const char *key;
        Kind kind;
        bool defaultValue; // of the Boolean keys
        UIValueSlot *value;
        QWidget *control;
        SuperSpriteButton *sync;
    };

    MVConfigEditorPanel *shell() const;
    QVariant ReadStored(const Property &property) const;
    QVariant ControlValue(const Property &property) const;
    void Put(const Property &property, const QVariant &value);
    void WriteStored(const Property &property, const QVariant &value);
    void RefillStackPopup();
    QString ChosenStack() const;
    void Control_UserChanged(int property);
    // Live side.
    void UpdateLiveProperties();
    void EnableLiveControls(bool enable);
    void SetHelpTag(QWidget *control, const QString &defaultText, const QString &liveText);
    QString ValueText(const Property &property, const QVariant &value) const;
    void SyncButton_Action(int property);

    QLabel *mTitleLabel = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperPopupMenu *mModePopup = nullptr;
    SuperCheckbox *mEnabledCheckbox = nullptr;
    SuperCheckbox *mStoppedCheckbox = nullptr;
    SuperPopupMenu *mStackPopup = nullptr;
    SuperCheckbox *mLTPDisableCheckbox = nullptr;
    SuperCheckbox *mUserAccessCheckbox = nullptr;
    std::vector<Property> mProperties;

    QPointer<MVConfigEditorPanel> mConfigPanel;
    bool mLivePropertiesValid = false;
    bool mOffline = false;
    bool mRegistered = false;
};
