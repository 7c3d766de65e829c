// The properties of one definition: a station's button (resType 0) or contact
// (1), or a shared control (2). Number, name, zone, indicator colours, soft
// keycap, note, the function row and the additional rules, all edited in the
// record the host hands over, each edit reported with DataChanged. Indicator
// colours are previewed on the device at once; DoRevert sends the colours the
// record had when it was taken (or last applied) back. "Test" works the
// definition on the device while the window's show runs there: the release
// follows the answered press, so it never overtakes it.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/lists/ResourceViewDelegate.h"
#include "editors/definitions/DefinitionRecords.h"
#include "show/records/Resource.h"
#include "transport/http/MVHTTPListener.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CollapseGroup;
class CollapsibleNote;
class ColorPropertyButton;
class HelpRegionControl;
class Morvantis;
class MVKeycapButton;
class MVRuleView;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class RuleNameSource;
class RuleRowList;
class SuperPopupMenu;
class SuperSpriteButton;
class SuperTextArea;
class SuperTextField;
class TriggerResource;

class TriggerPropertiesPanel : public QWidget,
                               public ResourceViewDelegate,
                               public WebSocketObserver,
                               public MVHTTPListener
{
    Q_OBJECT

public:
    enum Kind : qint64 { Button = 0, Contact = 1, SharedControl = 2 };
    // Zone menu tags: inherit, no zone, a zone the show does not list.
    static constexpr qint64 kInheritZone = DefinitionRecords::kInheritZone;
    static constexpr qint64 kNoZone = DefinitionRecords::kNoZone;
    static constexpr qint64 kUnknownZone = DefinitionRecords::kUnknownZone;
    // A release that could not start is tried again this often, this far apart.
    static constexpr int kReleaseRetries = 4;
    static constexpr int kReleaseRetryMs = 40;

    // pageZone: the zone an empty zone inherits (the page's, else the
    // station's); "-" where nothing is inherited (the shared controls).
    TriggerPropertiesPanel(Morvantis *morvantis, QObject *editorWindow, const QString &pageZone,
                           QWidget *parent = nullptr);
    ~TriggerPropertiesPanel() override;

    // Set by the host before each CopyToFields.
    qint64 stationID = 0;
    qint64 pageID = 0;
    qint64 resID = 0;
    bool allowButtonRenumber = false;

    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to a TriggerResource; another kind throws and
    // changes nothing.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;
    // The colours now on the device become the ones a revert restores.
    void DoApply();
    // Sends the taken colours back for every slot the preview changed.
    void DoRevert();

    void PopulateUIWithData(const std::shared_ptr<TriggerResource> &trigger);
    void SetHelpURIs(qint64 kind);
    // "user1" .. "user4", "on", "off", "mixed", "locked", "recorded"; empty past 8.
    static QString GetColorNameForIndex(qint64 slot);
    // The Dravish text of a press or release of the definition.
    static QString TestCommand(qint64 kind, qint64 station, qint64 page, qint64 number, bool press);
    // The text of a new WHENEVER rule (state false) or SET rule of the kind.
    static QString NewRuleText(qint64 kind, bool state);

    // Rules (positions from 0, rows from 1).
    void AddRule(qint64 position);
    void AddState(qint64 position);
    void DeleteRule(qint64 row);

    // Answers of the events with a result; an empty handler answers false.
    struct Handlers
    {
        std::function<bool(const QString &script)> TestScript;
    } handlers;

    std::shared_ptr<TriggerResource> trigger() const { return mTrigger; }
    const std::array<quint32, 9> &originalColors() const { return mOriginalColors; }
    // Sends `press` now and `release` at ReleaseCommand, never before the
    // press is answered (Test, and a host's own play button).
    void PressCommand(const QString &press, const QString &release);
    void ReleaseCommand();
    // The Test button is held down (its release not yet sent or retried).
    bool testHeld() const { return mHeld; }

    // ---- WebSocketObserver: "STAT" shows "Test" while the show runs.
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    // ---- MVHTTPListener: the press's answer lets the release go.
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

    // The controls, by their names.
    QLabel *TitleLabel() const { return mTitleLabel; }
    CollapseGroup *NumberGroup() const { return mNumberGroup; }
    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    SuperPopupMenu *ZoneMenu() const { return mZoneMenu; }
    ColorPropertyButton *IndicatorColors() const { return mIndicatorColors; }
    CollapseGroup *KeycapGroup() const { return mKeycapGroup; }
    MVKeycapButton *KeycapButton() const { return mKeycapButton; }
    QLabel *ActionLabel() const { return mActionLabel; }
    QPushButton *TestButton() const { return mTestButton; }
    MVRuleView *ActionView() const { return mActionView; }
    QLabel *RulesLabel() const { return mRulesLabel; }
    RuleRowList *RuleRows() const { return mRuleRows; }
    QLabel *NoRulesLabel() const;
    CollapsibleNote *Note() const { return mNote; }
    SuperSpriteButton *NoteButton() const;
    SuperTextArea *NoteField() const;
    // The menu a row's add button pops ("Add Whenever…", "Add Set…").
    QMenu *AddMenu() const { return mAddMenu; }
    // The seven help regions: number, name, zone, indicator, keycap, function, rules.
    QList<HelpRegionControl *> HelpRegions() const;

signals:
    // An edit is in the record; refresh asks the host to show it again.
    void DataChanged(const ResourcePtr &record, bool refresh);
    // Enter in the note.
    void RequestApply();
    // A record was shown or cleared and the panel's height set, or a rule
    // row's growth changed the height.
    void SizeChanged();

protected:
    // A row or the function row tries a Dravish text; the empty text asks
    // whether a test can be sent now. The default asks handlers.
    virtual bool TestScript(const QString &script);
    void hideEvent(QHideEvent *event) override;

private:
    // ---- form (TriggerPanelForm.cpp)
    void BuildForm();
    bool UpdateHeight();
    void RebuildZoneMenu();

    // ---- field edits (TriggerPropertiesPanel.cpp)
    void NameField_TextChanged();
    void NumberField_TextChanged();
    void ZoneMenu_UserChanged();
    void KeycapButton_UserChanged();
    void IndicatorColors_UserChanged();
    void SendColor(qint64 slot, quint32 color);
    void RaiseDataChanged(bool refresh);

    // ---- rules (TriggerPanelRules.cpp)
    void RuleRows_UserChanged(bool refresh);
    void RuleAddButton_Action(int position, SuperSpriteButton *button);
    void ActionView_UserChanged(bool refresh);

    // ---- live test (TriggerPanelLive.cpp)
    void TestButton_MouseDown();
    void TestButton_MouseUp();
    // A held button is let go (another record, a clear, the panel hidden).
    void ReleaseHeld();
    void SendRelease();

    QPointer<Morvantis> mMorvantis;
    QPointer<QObject> mEditorWindow;
    QString mPageZone;
    std::shared_ptr<RuleNameSource> mNames;
    std::shared_ptr<TriggerResource> mTrigger;
    std::array<quint32, 9> mOriginalColors {};

    // The live test: the press sent and not yet answered, the release waiting
    // for it, its text, and the tries left for a release that could not start.
    bool mHeld = false;
    bool mPressOutstanding = false;
    bool mReleaseWaiting = false;
    QString mReleaseCommand;
    int mReleaseTries = 0;
    quint64 mPressTurn = 0;
    QTimer *mReleaseTimer = nullptr;

    QLabel *mTitleLabel = nullptr;
    CollapseGroup *mNumberGroup = nullptr;
    HelpRegionControl *mNumberHelp = nullptr;
    SuperTextField *mNumberField = nullptr;
    HelpRegionControl *mNameHelp = nullptr;
    SuperTextField *mNameField = nullptr;
    CollapsibleNote *mNote = nullptr;
    HelpRegionControl *mZoneHelp = nullptr;
    SuperPopupMenu *mZoneMenu = nullptr;
    HelpRegionControl *mIndicatorHelp = nullptr;
    ColorPropertyButton *mIndicatorColors = nullptr;
    CollapseGroup *mKeycapGroup = nullptr;
    HelpRegionControl *mKeycapHelp = nullptr;
    MVKeycapButton *mKeycapButton = nullptr;
    HelpRegionControl *mActionHelp = nullptr;
    QLabel *mActionLabel = nullptr;
    QPushButton *mTestButton = nullptr;
    MVRuleView *mActionView = nullptr;
    HelpRegionControl *mRulesHelp = nullptr;
    QLabel *mRulesLabel = nullptr;
    RuleRowList *mRuleRows = nullptr;
    QMenu *mAddMenu = nullptr;
    int mAddPosition = 0;
};
