// The "Dravish" (mode 0) and "JavaScript" (mode 1) topics: one console server
// of the controller ("dravish," or "javaScript," keys: protocol, firewall,
// port, banner, password, prompt) and, in mode 0, the inbound UDP messages and
// the command line's default playback. Each value is kept as applied beside
// what the controls show; touched is whether any differs (texts with letter
// case). Applying a new default playback while the show runs moves the
// controller's command line to it when it still stands on the old default.
// The earlier ",udpReceive" gives ",udp" and ",udpip" their defaults and is
// left in the file.
//
// Safe forms: a typed address must be four dotted numbers of 0 to 255; until
// it is, the field shows the rejected colour and Apply refuses, naming the
// field. The password is masked and reaches no log line.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

class CollapseGroup;
class HelpRegionControl;
class QLabel;
class SuperPopupMenu;
class SuperTextField;

class ConsoleSettingsPanel : public MVEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    enum MODE { Dravish = 0, JavaScript = 1 };
    static constexpr qint64 kDefaultPort = 23;

    explicit ConsoleSettingsPanel(qint64 mode, QWidget *parent = nullptr);

    qint64 mode() const { return mMode; }
    const QString &domain() const { return mDomain; }
    static QString DefaultBanner(qint64 mode);
    static QString DefaultPrompt(qint64 mode);

    HelpRegionControl *BehaviorHelpRegion() const { return mBehaviorHelpRegion; }
    HelpRegionControl *UDPHelpRegion() const { return mUDPHelpRegion; }
    HelpRegionControl *ServerHelpRegion() const { return mServerHelpRegion; }
    CollapseGroup *BehaviorGroup() const { return mBehaviorGroup; }
    CollapseGroup *ServerIPGroup() const { return mServerIPGroup; }
    CollapseGroup *UDPGroup() const { return mUDPGroup; }
    CollapseGroup *UDPIPGroup() const { return mUDPIPGroup; }
    QLabel *BehaviorHeading() const { return mBehaviorHeading; }
    QLabel *ServerHeading() const { return mServerHeading; }
    QLabel *UDPHeading() const { return mUDPHeading; }
    SuperPopupMenu *DefaultPlaybackPopup() const { return mDefaultPlaybackPopup; }
    SuperPopupMenu *ServerModePopup() const { return mServerModePopup; }
    SuperPopupMenu *ServerFirewallPopup() const { return mServerFirewallPopup; }
    SuperTextField *ServerIPField() const { return mServerIPField; }
    SuperTextField *ServerPortField() const { return mServerPortField; }
    SuperTextField *ServerBannerField() const { return mServerBannerField; }
    SuperTextField *ServerPasswordField() const { return mServerPasswordField; }
    SuperTextField *ServerPromptField() const { return mServerPromptField; }
    SuperPopupMenu *UDPModePopup() const { return mUDPModePopup; }
    SuperPopupMenu *UDPFirewallPopup() const { return mUDPFirewallPopup; }
    SuperTextField *UDPIPField() const { return mUDPIPField; }
    QLabel *UDPPortValue() const { return mUDPPortValue; }

    // ---- Working values: what the controls show
    qint64 currentProtocol() const;
    void setCurrentProtocol(qint64 value);
    QString currentIP() const;
    void setCurrentIP(const QString &value);
    qint64 currentPort() const;
    void setCurrentPort(qint64 value);
    qint64 currentUDP() const;
    void setCurrentUDP(qint64 value);
    QString currentUDPIP() const;
    void setCurrentUDPIP(const QString &value);
    qint64 currentDefaultPlayback() const;
    void setCurrentDefaultPlayback(qint64 value);
    qint64 originalDefaultPlayback() const { return mOriginalDefaultPlayback; }

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    bool ReadyToApply() override;
    void DoApply() override;
    void DoRevert() override;
    void UpdateTouched();

private:
    struct Address
    {
        SuperPopupMenu *firewall = nullptr;
        SuperTextField *field = nullptr;
        CollapseGroup *group = nullptr;
        // The field holds the user's typing, not a value the panel wrote.
        bool typed = false;
    };
    void CreateControls();
    // As high as the rows shown ask.
    void FitHeight();
    static QString ReadAddress(const Address &address);
    static bool SameFirewall(const QString &a, const QString &b);
    void WriteAddress(Address &address, const QString &value);
    static bool Rejected(const Address &address);
    void ShowRejection(Address &address);
    void Address_TextChanged(Address &address);
    void Address_FocusLost(Address &address);
    void SendDefaultPlayback(qint64 playback);

    qint64 mMode = Dravish;
    QString mDomain;

    QString mOriginalBanner;
    qint64 mOriginalDefaultPlayback = 0;
    QString mOriginalIP;
    QString mOriginalPassword;
    qint64 mOriginalPort = 0;
    QString mOriginalPrompt;
    qint64 mOriginalProtocol = 0;
    qint64 mOriginalUDP = 0;
    QString mOriginalUDPIP;
    qint64 mPlaybacks = 1;

    HelpRegionControl *mBehaviorHelpRegion = nullptr;
    HelpRegionControl *mUDPHelpRegion = nullptr;
    HelpRegionControl *mServerHelpRegion = nullptr;
    CollapseGroup *mBehaviorGroup = nullptr;
    CollapseGroup *mServerIPGroup = nullptr;
    CollapseGroup *mUDPGroup = nullptr;
    CollapseGroup *mUDPIPGroup = nullptr;
    QLabel *mBehaviorHeading = nullptr;
    QLabel *mServerHeading = nullptr;
    QLabel *mUDPHeading = nullptr;
    SuperPopupMenu *mDefaultPlaybackPopup = nullptr;
    SuperPopupMenu *mServerModePopup = nullptr;
    SuperPopupMenu *mServerFirewallPopup = nullptr;
    SuperTextField *mServerIPField = nullptr;
    SuperTextField *mServerPortField = nullptr;
    SuperTextField *mServerBannerField = nullptr;
    SuperTextField *mServerPasswordField = nullptr;
    SuperTextField *mServerPromptField = nullptr;
    SuperPopupMenu *mUDPModePopup = nullptr;
    SuperPopupMenu *mUDPFirewallPopup = nullptr;
    SuperTextField *mUDPIPField = nullptr;
    QLabel *mUDPPortValue = nullptr;
    Address mServerAddress;
    Address mUDPAddress;
};
