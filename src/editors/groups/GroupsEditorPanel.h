// The editor window's page for the show's channel and fixture groups
// ("groups/", one .group record each): the group list with its live column,
// the row of list buttons with the caption bar, a splitter whose place the
// preferences remember, the properties panel below it, and Revert and Apply.
// Selecting a row shows the row's working copy; the properties panel edits it
// in place and the panel compares it with the row's stored copy (touched).
// Apply, a change of row, leaving and suspending store it; every acknowledged
// store, move or deletion re-lists the folder and sends "LOAD GROUPS".
//
// Source files by area: GroupsEditorPanel.cpp (form, splitter, hosting),
// GroupsEditorList.cpp (cells, live column, selection), GroupsEditorLife.cpp
// (life cycle, buttons, touched state), GroupsEditorStore.cpp (storing,
// creating, deleting, duplicating and the file results).
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/lists/MVResourceListRowData.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListEditorRules.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <functional>
#include <memory>

class DuplicateWindow;
class GroupPropertiesPanel;
class GroupResource;
class HelpRegionControl;
class ListControlFillerBar;
class MVResourceListBox;
class QLabel;
class QMenu;
class ResourceListBoxAdapter;
class QPainter;
class ScrollContainer;
class SmartSplitter;
class StatusWheel;
class SuperPushButton;
class SuperSpriteButton;

class GroupsEditorPanel : public MVEditorPanel,
                          public MVWebDAVListener,
                          public WebSocketObserver,
                          public CommandTarget
{
    Q_OBJECT

public:
    static constexpr const char *kSplitterKey = "SplitterPositionGroup";
    static constexpr qint64 kSplitterDesignPosition = 258;
    using FreshCopy = NumberedRecordFreshCopy;

    explicit GroupsEditorPanel(QWidget *parent = nullptr);
    ~GroupsEditorPanel() override;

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
    GroupPropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }

    qint64 newResource() const { return mNewResource; }
    QString viewPath() const { return mViewPath; }
    bool liveColumnVisible() const;

    // ---- Commands of the panel (buttons, menus, help link)
    void DoApply(qint64 row);
    void DoNewGroup(bool example);
    void DeleteSelectedGroup();
    void DuplicateShowDialog();
    void Revert();
    void DoSelectGroupInRow(qint64 row);
    bool TitleHelpRegion_InternalLink(const QString &link);
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(int tag);
    // The list's contextual menu: "Duplicate Group…" (tag 0).
    void ObjectList_ConstructContextualMenu(QMenu *menu);
    bool ObjectList_ContextualMenuItemSelected(int tag);

    // ---- MVWebDAVListener
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // ---- WebSocketObserver: "STAT" shows or hides the live column, "GRLC" re-lists
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // ---- CommandTarget: File > New makes a group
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- Form (GroupsEditorPanel.cpp)
    void CreateProperties();
    void ApplySplitterPreference();
    void UpdateSplitterLimits();

    // ---- List (GroupsEditorList.cpp)
    void ConnectList();
    void ObjectList_UserChanged();
    bool ObjectList_SelectionWillChange(int current, int proposed);
    void ObjectList_DirectoryUpdated();
    bool ObjectList_PaintCellBackground(QPainter *g, int row, int column);
    bool ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y);
    void ShowLiveColumn(bool show);
    void UpdateListCaption();

    // ---- Life cycle and fields (GroupsEditorLife.cpp)
    void AddObservers();
    void RemoveObservers();
    void Event_TouchedChanged(bool touched);
    void ClearPanelFields();
    void CopyPanelToFields(const std::shared_ptr<GroupResource> &group, bool refresh);
    void CopyPanelFromFields(const std::shared_ptr<GroupResource> &group);
    void DataChangedHandler(const std::shared_ptr<GroupResource> &group);
    void RequestApplyCallback();
    void FocusWindow();

    // ---- Storing (GroupsEditorStore.cpp)
    void SetUpRules();
    void ApplyDone(const std::shared_ptr<GroupResource> &group, ResourceListEditorRules::ApplyOutcome outcome);
    void GroupStoreFailed(const ResourcePtr &res, bool wasNew);
    bool DropGoneRow(const QString &path);
    MVResourceListRowDataRef selectedRowData();

    GroupPropertiesPanel *mPropertiesPanel = nullptr;
    qint64 mNewResource = -1;
    QString mViewPath;

    QLabel *mIconCanvas = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    MVResourceListBox *mObjectList = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    ScrollContainer *mScrollView = nullptr;
    SuperPushButton *mApplyButton = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    StatusWheel *mLoadIndicator = nullptr;
    SmartSplitter *mSplitter = nullptr;

    std::unique_ptr<ResourceListBoxAdapter> mListAdapter;
    ResourceListEditorRules *mRules = nullptr;
    NumberedRecordActions *mActions = nullptr;
};
