// The editor window's page for the show's timers ("timers/", one .timer record
// each): the timer list with its live column and one-line details, the row of
// list buttons with the caption bar, a splitter whose place the preferences
// remember, and below it the header, time-of-day and active-days sub-panels
// stacked in a scroll view, with Revert and Apply. The sub-panels edit the
// selected row's working copy in place; the panel compares it with the row's
// saved copy (touched). Apply, a change of row, leaving and suspending store
// it by the list-editor rules; every acknowledged store, move or deletion
// re-lists the folder and sends "LOAD TIMERS".
//
// Source files by area: TimersEditorPanel.cpp (form, splitter, life cycle,
// sub-panels), TimersEditorList.cpp (cells, live column, selection),
// TimersEditorStore.cpp (storing, creating, deleting, duplicating, results).
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/lists/MVResourceListRowData.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListEditorRules.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <memory>

class HelpRegionControl;
class ListControlFillerBar;
class MVResourceListBox;
class QLabel;
class QMenu;
class QPainter;
class ResourceListBoxAdapter;
class ScrollContainer;
class SmartSplitter;
class StatusWheel;
class SuperPushButton;
class SuperSpriteButton;
class TimerPanelDate;
class TimerPanelHeader;
class TimerPanelTime;
class TimerResource;

class TimersEditorPanel : public MVEditorPanel,
                          public MVWebDAVListener,
                          public WebSocketObserver,
                          public CommandTarget
{
    Q_OBJECT

public:
    static constexpr const char *kSplitterKey = "SplitterPositionTimer";

    explicit TimersEditorPanel(QWidget *parent = nullptr);
    ~TimersEditorPanel() override;

    // ---- Controls, by their form names
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    MVResourceListBox *ObjectList() const { return mObjectList; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    ScrollContainer *ScrollView() const { return mScrollView; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    StatusWheel *LoadIndicator() const { return mLoadIndicator; }
    SmartSplitter *Splitter() const { return mSplitter; }
    TimerPanelHeader *panelHeader() const { return mPanelHeader; }
    TimerPanelTime *panelTime() const { return mPanelTime; }
    TimerPanelDate *panelDate() const { return mPanelDate; }
    // The three sub-panels' stack inside the scroll view.
    QWidget *subPanels() const { return mSubPanels; }

    qint64 newResource() const { return mNewResource; }
    QString viewPath() const { return mViewPath; }
    std::shared_ptr<TimerResource> shownTimer() const { return mTimer; }
    bool mLiveColumnVisible() const;

    // ---- Commands of the panel (buttons, menus, help link)
    void DoApply(qint64 row);
    void DoNewTimer(bool example);
    void DeleteSelectedTimer();
    void DuplicateShowDialog();
    void RevertButton_Pressed();
    void DoExecuteTimerInRow(qint64 row);
    bool TitleHelpRegion_InternalLink(const QString &link);
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(int tag);
    // The list's contextual menu: "Duplicate Timer…" (tag 0).
    void ObjectList_ConstructContextualMenu(QMenu *menu);
    bool ObjectList_ContextualMenuItemSelected(int tag);

    // ---- MVWebDAVListener
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // ---- WebSocketObserver: "STAT" shows or hides the live column, "TMLC" re-lists
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // ---- CommandTarget: File > New makes a timer
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

    // The cell texts the list stores (column 1 is the sort key "00000012/-1").
    QString ObjectList_GetCellText(const ResourcePtr &res, int column) const;

protected:
    void PanelDidBecomeActive() override;
    void PanelDidResume() override;
    void PanelWillBecomeInactive() override;
    bool PanelWillBeSuspended() override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // ---- Form and life cycle (TimersEditorPanel.cpp)
    void CreateSubPanels();
    void ApplySplitterPreference();
    void UpdateSplitterLimits();
    void AddObservers();
    void RemoveObservers();
    void Event_TouchedChanged(bool touched);
    void ClearTimer();
    void ShowTimer(const std::shared_ptr<TimerResource> &timer, bool refresh);
    void CopyTimerFromFields(const std::shared_ptr<TimerResource> &timer);
    void LayoutPanels();
    void DataChangedHandler(const std::shared_ptr<TimerResource> &timer, bool refresh);
    void RequestApplyCallback();
    bool TestScriptHandler(const QString &script);
    void FocusWindow();
    MVResourceListRowDataRef selectedRowData();

    // ---- List (TimersEditorList.cpp)
    void ConnectList();
    void ObjectList_UserChanged();
    bool ObjectList_SelectionWillChange(int current, int proposed);
    void ObjectList_DirectoryUpdated();
    bool ObjectList_PaintCellBackground(QPainter *g, int row, int column);
    bool ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y);
    void PaintDetails(QPainter *g, int row, int x, int y);
    void ShowLiveColumn(bool show);
    void UpdateListCaption();

    // ---- Storing (TimersEditorStore.cpp)
    void SetUpRules();
    void ApplyDone(const std::shared_ptr<TimerResource> &timer, ResourceListEditorRules::ApplyOutcome outcome);
    void TimerStoreFailed(const ResourcePtr &res, bool wasNew);

    TimerPanelHeader *mPanelHeader = nullptr;
    TimerPanelTime *mPanelTime = nullptr;
    TimerPanelDate *mPanelDate = nullptr;
    QWidget *mSubPanels = nullptr;
    std::shared_ptr<TimerResource> mTimer;
    qint64 mNewResource = -1;
    QString mViewPath;

    QLabel *mIconCanvas = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    MVResourceListBox *mObjectList = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    ScrollContainer *mScrollView = nullptr;
    SuperPushButton *mApplyButton = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    StatusWheel *mLoadIndicator = nullptr;
    SmartSplitter *mSplitter = nullptr;

    std::unique_ptr<ResourceListBoxAdapter> mListAdapter;
    ResourceListEditorRules *mRules = nullptr;
    NumberedRecordActions *mActions = nullptr;
};
