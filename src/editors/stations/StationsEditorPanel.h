// The stations editor: the show's button stations in a station menu, the
// chosen station's pages in a page menu, and the station as a sectioned
// navigation list (settings rows, then one row per button, contact, output and
// port definition) whose records load lazily, one file at a time. The row
// selected shows its properties sub-panel, or the page layout editor. Every
// change of a station folder is a chain of file steps on the panel's own
// queue, ending with the rows brought up to date and "LOAD STATIONS".
//
// The panel is never closed by its host: a suspension keeps pending edits (an
// unapplied new station too); the user's close of the window applies them
// first, asking what Apply asks, and stays on them at a Cancel or a refusal.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/filequeue/FileQueueItem.h"
#include "editor/lists/MVResourceListRowData.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/stations/StationFolder.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class FileQueue;
class HelpRegionControl;
class LayoutEditorPanel;
class ListControlFillerBar;
class MVPageMenu;
class MVResourceListBox;
class MVResourceMenu;
class MVStationMenu;
class OutputPropertiesPanel;
class PagePropertiesPanel;
class PageResource;
class PortPropertiesPanel;
class QLabel;
class ScrollContainer;
class StationPropertiesPanel;
class StationResource;
class SuperPushButton;
class SuperSpriteButton;
class TriggerPropertiesPanel;

class StationsEditorPanel : public MVEditorPanel,
                            public MVWebDAVListener,
                            public WebSocketObserver,
                            public CommandTarget
{
    Q_OBJECT

public:
    // The user data of a listing of button files; spelled as the program has always spelled it.
    static constexpr const char *kFetchButtons = "FETCH_BUTTIONS";
    // The user data of the panel's own loads: a step of the loading chain, and
    // the fresh copy a selection asks for (followed by ":" and its turn).
    static constexpr const char *kChainLoad = "stations:load";
    static constexpr const char *kFreshLoad = "stations:fresh";

    explicit StationsEditorPanel(QWidget *parent = nullptr);
    ~StationsEditorPanel() override;

    // ---- Controls
    QLabel *IconCanvas() const { return mIconCanvas; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    MVStationMenu *StationMenu() const { return mStationMenu; }
    SuperSpriteButton *StationAddButton() const { return mStationAddButton; }
    SuperSpriteButton *StationDeleteButton() const { return mStationDeleteButton; }
    ScrollContainer *ScrollView() const { return mScrollView; }
    LayoutEditorPanel *LayoutEditor() const { return mLayoutEditor; }
    QLabel *PageLabel() const { return mPageLabel; }
    MVPageMenu *PageMenu() const { return mPageMenu; }
    SuperSpriteButton *PageAddButton() const { return mPageAddButton; }
    SuperSpriteButton *PageDeleteButton() const { return mPageDeleteButton; }
    MVResourceListBox *NavigationList() const { return mNavigationList; }
    SuperSpriteButton *ResourceAddButton() const { return mResourceAddButton; }
    SuperSpriteButton *ResourceDeleteButton() const { return mResourceDeleteButton; }
    ListControlFillerBar *ResourceListCaption() const { return mResourceListCaption; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }

    // ---- The sub-panel shown (at most one)
    StationPropertiesPanel *stationPanel() const;
    PagePropertiesPanel *pagePanel() const;
    TriggerPropertiesPanel *triggerPanel() const;
    OutputPropertiesPanel *outputPanel() const;
    PortPropertiesPanel *portPanel() const;

    // ---- What is shown
    qint64 currentStationID() const;
    std::shared_ptr<StationResource> currentStation() const;
    qint64 currentPageID() const;
    std::shared_ptr<PageResource> currentPage() const;
    MVResourceListRowDataRef currentRowData() const;
    // The row whose record holds edits not yet applied; none while nothing is touched.
    MVResourceListRowDataRef editedRowData() const;
    // The row's record is the user's, not to be read again now: it is being
    // edited, or applied or pasted and its store has not landed yet.
    bool rowKeepsItsRecord(const MVResourceListRowDataRef &row) const;
    bool isVariableButtonStation() const;
    QString stationPath() const;
    QString pagePath() const;
    qint64 newResource() const { return mNewResource; }
    FileQueue *fileQueue() const { return mFileQueue; }
    // The definition form is read-only until the selected record's fresh copy has come.
    bool propertiesHeld() const { return mHeldTurn != 0; }
    // A listing of button files has been asked for and has not ended.
    bool buttonListingPending() const { return mListingTurn != 0; }

    // ---- Navigation (StationsNavigation.cpp)
    // A number no station carries changes nothing.
    void ShowStation(qint64 number);
    void BuildNavigationList(const std::shared_ptr<StationResource> &station, bool clear);
    void ChangeNavigationToPage(qint64 page);
    void DisplayPagesUI(bool show);
    bool CheckForDirtyRows();
    void DirtyAllTriggers();
    void EnableResourceButtons();
    void SelectButtonWithID(qint64 button);
    // The header row of a definition section (its kind's first word: "Button"); -1 without one.
    int SectionHeaderRow(const QString &kind) const;
    // The row of the button definition of that number; -1 when the list has none.
    int ButtonRow(qint64 button) const;
    // The stored text of a definition row: "0012/-1: Go", "0012/-1: #LOADING".
    static QString CellText(const ResourcePtr &res);
    // What such a row shows: "12: Go", or "12: " with the marker "Empty",
    // "Loading" or, once its file could not be read (loadFailed), "Not loaded"
    // drawn apart; none for a text without a number (the list's own).
    struct ShownRow
    {
        QString lead;
        QString marker;
        bool failed = false;
    };
    static std::optional<ShownRow> ShownText(const QString &stored, bool loadFailed = false);
    std::optional<ShownRow> ShownRowText(int row) const;

    // ---- Sub-panels (StationsSubpanels.cpp)
    void CopyToFields(const QVariant &data, bool refill) override;
    void ClearFields() override;

    // ---- Changes (StationsApply.cpp)
    void DoApply(const MVResourceListRowDataRef &row, bool continueWithNewStation);
    void DoRevert();
    void DoNewStation();
    void DoNewPage();
    void DoResourceAdd();
    void DoResourceDelete();
    void DeleteSelectedPage();
    void DeleteSelectedStation();
    void AddPages();

    // ---- File results (StationsFiles.cpp)
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // ---- CommandTarget: File > New makes a station
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

protected:
    void PanelDidBecomeActive() override;
    void PanelDidResume() override;
    void PanelWillBecomeInactive() override;
    bool PanelWillBeSuspended() override;
    void PanelMayClose(std::function<void(bool)> done) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // ---- form and life cycle (StationsEditorPanel.cpp)
    void BuildForm();
    void TouchedChanged_Handler(bool touched);
    void Subscribe(bool on);
    // The user's close applies pending edits as Apply does.
    void ApplyBeforeClose();
    // The close's apply has settled: stored (true) or kept for the user (false).
    void AnswerClose(bool go);
    // The close's apply is queued: the close goes on once its change has ended.
    void AnswerCloseOnceStored();
    // A close waits for this apply: a refusal or a Cancel keeps the edit as typed.
    bool closeWaits() const { return bool(mCloseAnswer); }
    // Once an edit is applied or reverted no field keeps the keys: the list
    // takes them, before Apply and Revert go off, so that they never pass
    // on to the window's next stop.
    void FocusList();

    // ---- navigation
    void NavigationList_UserChanged();
    // The list's selected row shown on the page.
    void ShowNavigationRow();
    void NavigationList_CellIconPaint(QPainter *g, int row, int column, int &x, int y);
    bool NavigationList_PaintCellText(QPainter *g, int row, int column, int x, int y);
    bool NavigationList_EnableMenuItems();
    bool NavigationList_PasteResource(ResourcePtr &res);
    // The paste's steps once the record may enter the station: stored, selected, shown.
    void PasteDefinition(const ResourcePtr &res, const QString &stationText);
    // Selects and shows that station, else station 0, else the first one, else none.
    void ShowStationOrAnother(qint64 number);
    // The user's choice in the station menu: the station shown with an edit
    // is applied first as the close applies it (its questions, refusals and
    // store); a Cancel or a refusal keeps the menu and the page on the edit.
    void ChooseStation(qint64 number);
    // The page menu's choice, as the station menu's.
    void ChoosePage(qint64 number);
    // Either menu's choice: the edit of the shown row applied first, then show(number).
    void ChooseInMenu(MVResourceMenu *menu, const MVResourceListRowDataRef &shown, qint64 number,
                      void (StationsEditorPanel::*show)(qint64));
    // The edit on the page applied as the close applies it, then show run;
    // a refusal or a Cancel runs nothing, the page stays on the edit as typed.
    void ApplyThenShow(std::function<void()> show);
    // A station never stored leaves the menu at once, as Cancel drops it.
    void DropNewStation();
    void FillSection(int header, qint64 count, const std::function<ResourcePtr(qint64)> &make,
                     const QString &folder, bool checkFolder);
    int EnsureHeader(const QString &prefix, const QString &text, int anchor);
    void RemoveSection(int header);
    void TrimAfter(int row);
    void EnumerateButtonResources();
    int FindInsertRowForResource(const ResourcePtr &res) const;
    QString GetResourcePath(const ResourcePtr &res) const;
    void AddResourceItem(const ResourcePtr &res, const QString &category);
    void UpdatePageDeleteEnable();
    static constexpr qint64 kCurrentPage = -2;
    // "editLayout" for the current station and page (or the page given).
    void SendEditLayout(qint64 pageID = kCurrentPage);
    void RequestLoadLayoutFile();

    // ---- sub-panels
    void ClosePanelsExcept(const QString &kind);
    // Holds the form for the fresh copy of res asked for in turn (nullptr, 0: released).
    void HoldFields(const ResourcePtr &res, quint64 turn);
    void DataChanged(const ResourcePtr &record, bool refresh, const MVResourceListRowDataRef &row);
    void ConnectLayoutEditor();

    // ---- changes
    void Queue(const FileQueueItemPtr &step);
    void QueueSteps(const QList<StationFolder::Step> &steps);
    void QueueCallback(void (StationsEditorPanel::*method)(const QVariant &), const QVariant &value = {});
    void OpenProgress(const QString &title);
    void ApplyStation(const MVResourceListRowDataRef &row, const std::shared_ptr<StationResource> &station,
                      bool continueWithNewStation);
    void CreateStation(const MVResourceListRowDataRef &row, const std::shared_ptr<StationResource> &station,
                       bool continueWithNewStation);
    void UpdateStation(const MVResourceListRowDataRef &row, const std::shared_ptr<StationResource> &station,
                       qint64 renumberedFrom);
    void RefuseStationUpdate(const MVResourceListRowDataRef &row, qint64 renumberedFrom);
    bool ApplyPage(const MVResourceListRowDataRef &row, const std::shared_ptr<PageResource> &page);
    void ApplyDefinition(MVResourceListRowDataRef row, ResourcePtr res);
    bool VerifyResourceChange(const StationFolder::Counts &stored, const StationFolder::Counts &wanted);
    void UndirtyStation();
    // The shown button files moved into destination, and a layout file renamed.
    QList<StationFolder::Step> ButtonAndLayoutMoves(const QString &destination, qint64 fromLayout,
                                                    qint64 toLayout) const;
    // One button file stored or deleted, then the rows listed again and the device told.
    void ChangeButtonFile(const FileQueueItemPtr &step);
    // A button definition made for the layout, only where none is stored.
    void AddButtonResourceHandler(qint64 button);
    void KeepExistingButton(qint64 number, const QString &path);
    void DeleteButtonResourceHandler(qint64 button);
    // A change's first failed step, told once when its closing step runs.
    void NoteFailure(qint64 code, const QString &path);

    // ---- queue callbacks
    void DoApplyCallback(const QVariant &value);
    void BuildNavigationListCallback(const QVariant &value);
    void CheckForDirtyRowsCallback(const QVariant &value);
    void ReloadStationsCallback(const QVariant &value);
    void NewPageCompletionCallback(const QVariant &value);
    void NewStationRevealPageCallback(const QVariant &value);
    void PageMovedCallback(const QVariant &value);
    void RefreshPagesCallback(const QVariant &value);
    void SelectResourceIDCallback(const QVariant &value);
    void CopyToFieldsCallback(const QVariant &value);
    void DeleteStationCallback(const QVariant &value);
    void CreateNewStationCallback(const QVariant &value);
    void EnumerateButtonResourcesCallback(const QVariant &value);
    void ChangeEndCallback(const QVariant &value);
    void PasteStoredCallback(const QVariant &value);
    void CreateButtonCallback(const QVariant &value);
    // A move of a file the station may not have: made only when the card has it.
    void MoveIfThereCallback(const QVariant &value);
    // After a station's or page's folder move (row, old number, new number):
    // refused, the record goes back to where its folder is, the new number
    // pending again; moved, its saved copy follows.
    void RenumberLandedCallback(const QVariant &value);
    // After pages added or the last page deleted (station, whether it was
    // paged): a change that stopped puts the station's paging back.
    void PagingLandedCallback(const QVariant &value);

    // ---- controls
    QLabel *mIconCanvas = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    MVStationMenu *mStationMenu = nullptr;
    SuperSpriteButton *mStationAddButton = nullptr;
    SuperSpriteButton *mStationDeleteButton = nullptr;
    ScrollContainer *mScrollView = nullptr;
    LayoutEditorPanel *mLayoutEditor = nullptr;
    QLabel *mPageLabel = nullptr;
    MVPageMenu *mPageMenu = nullptr;
    SuperSpriteButton *mPageAddButton = nullptr;
    SuperSpriteButton *mPageDeleteButton = nullptr;
    MVResourceListBox *mNavigationList = nullptr;
    SuperSpriteButton *mResourceAddButton = nullptr;
    SuperSpriteButton *mResourceDeleteButton = nullptr;
    ListControlFillerBar *mResourceListCaption = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;

    QPointer<StationPropertiesPanel> mStationPanel;
    QPointer<PagePropertiesPanel> mPagePanel;
    QPointer<TriggerPropertiesPanel> mTriggerPanel;
    QPointer<OutputPropertiesPanel> mOutputPanel;
    QPointer<PortPropertiesPanel> mPortPanel;

    FileQueue *mFileQueue = nullptr;

    // ---- state
    // The record whose fresh copy the form waits for, and that request's turn.
    ResourcePtr mHeldFor;
    quint64 mHeldTurn = 0;
    quint64 mFreshTurns = 0;
    MVResourceListRowDataRef mLastRowData;
    // The station menu's row of the station shown (its number follows a renumbering).
    MVResourceListRowDataRef mShownStation;
    // The page menu's row of the page shown.
    MVResourceListRowDataRef mShownPage;
    // Rows whose stored record is on its way to the card: a read now could
    // answer with the card's older copy, into the very record being stored.
    QList<MVResourceListRowDataRef> mStoringRows;
    // The definitions the layout page asked for that were there already: the
    // page's undoing of its new button does not delete them.
    QSet<QString> mKeptButtons;
    qint64 mNewResource = -1;
    qint64 mRevertStationID = -1;
    qint64 mHighestButtonID = 0;
    bool mCheckingRows = false;
    // Loads of the chain not answered yet: one chain runs at a time.
    int mChainLoads = 0;
    int mNextScanRow = 0;
    int mButtonRowsEnd = -1;
    bool mFirstRefresh = true;
    bool mFirstPagesRefresh = false;
    bool mPagesShown = false;
    bool mReselectRowAfterLayoutSave = false;
    bool mLayoutEditorInitialized = false;
    bool mSubscribed = false;
    // The station and page a button listing was asked for.
    qint64 mListingStation = -1;
    qint64 mListingPage = -1;
    // The running listing's turn (0: none); answers of an earlier turn are dropped.
    quint64 mListingTurn = 0;
    quint64 mListingTurns = 0;
    // The steps of the change being built; queued only once it is accepted.
    QList<FileQueueItemPtr> mBuilding;
    bool mBuildingChange = false;
    // The first failed step of the running change.
    QString mChangeFailure;
    bool mChangeFailed = false;
    // The window's close waiting for the apply it asked for.
    std::function<void(bool)> mCloseAnswer;
    // That apply is queued: the close, run again, stores nothing twice.
    bool mAppliedForClose = false;
    // The close's answer once the queued change has ended (false: it failed).
    std::function<void(bool)> mStoredAnswer;
};
