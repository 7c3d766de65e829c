// The cue list editor: the cues of one cue stack ("cues/<stack>/", the cue
// idiom) or the presets of one zone ("presets/<zone>/"), for the panel's whole
// life. It lists the records lazily, shows which are live while the show runs
// (polling "csi" or "pzi"), plays a row's cue or preset, edits the selected
// record in its tabs and stores it through ResourceListEditorRules, and adds,
// renames and deletes stacks and zones. One source file per area:
// CuesEditorPanel.cpp (controls, life cycle), CuesEditorList.cpp (rows, cells,
// painting), CuesEditorLive.cpp (polling, live column, playing), CuesEditorEdits.cpp
// (selection, apply, load, new, delete, acknowledgements), CuesEditorStacks.cpp
// (stacks, zones, duplicate, orientation) and CuesEditorContents.cpp (tabs and the page).
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/cues/CueStackInfo.h"
#include "show/records/Resource.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QJsonObject>
#include <QSet>
#include <functional>
#include <QPointer>
#include <memory>
#include <optional>

class CueCapturePanel;
class CuePropertiesPanel;
class CueZonePanel;
class CueResource;
class HelpRegionControl;
class ListControlFillerBar;
class MVResourceListBox;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QTabBar;
class QTimer;
class QVBoxLayout;
class ResourceListBoxAdapter;
class ResourceListEditorRules;
class ScrollContainer;
class SmartSplitter;
class SuperSpriteButton;
class WebLibPage;
class ZoneResource;

class CuesEditorPanel : public MVEditorPanel,
                        public MVWebDAVListener,
                        public MVHTTPListener,
                        public WebSocketObserver,
                        public CommandTarget
{
    Q_OBJECT

public:
    enum Tab { kGeneralTab = 0, kContentsTab = 1, kCaptureTab = 2, kZoneSettingsTab = 3 };
    static constexpr int kPollMs = 2000;
    static constexpr int kReplyPollMs = 50;
    static constexpr qint64 kCueInfoRequest = 19;
    // How long an Apply waits for the page's contents before it says they did not come.
    static constexpr int kPageAnswerMs = 10000;
    static inline const QString kDesignColumnWidths = QStringLiteral("30, 72, 40%, 16%, 8%, 1*");

    explicit CuesEditorPanel(bool cueIdiom, QWidget *parent = nullptr);
    ~CuesEditorPanel() override;

    // ---- controls (the other areas reach them only through these)
    MVResourceListBox *ObjectList() const { return mObjectList; }
    QPushButton *ApplyButton() const { return mApplyButton; }
    QPushButton *RevertButton() const { return mRevertButton; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *OrientationButton() const { return mOrientationButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    QWidget *LoadIndicator() const { return mLoadIndicator; }
    QTabBar *TabButtons() const { return mTabButtons; }
    ScrollContainer *ScrollView() const { return mScrollView; }
    WebLibPage *WebLibView() const { return mWebLibView; }
    SmartSplitter *Splitter() const { return mSplitter; }

    // ---- state the tests and the other areas read
    bool cueIdiom() const { return mCueIdiom; }
    QString stackName() const { return mStackName; }
    CueResource *shownCue() const;
    QString viewPath() const { return mViewPath; }
    qint64 newResource() const { return mNewResource; }
    bool liveColumnVisible() const;
    const CueStackInfo &cueStackInfo() const { return mCSI; }
    QTimer *pollTimer() const { return mTimer; }
    QTimer *pageAnswerTimer() const { return mAnswerTimer; }
    ZoneResource *zone() const { return mZone.get(); }
    bool contentsTouched() const { return mContentsTouched; }
    int inFlightApplyRow() const { return mInFlightApplyRow; }
    int shownTab() const { return mShownTab; }
    CueCapturePanel *capturePanel() const;
    CuePropertiesPanel *propertiesPanel() const;
    CueZonePanel *zonePanel() const;
    bool touchedOverride() const { return mTouchedOverride; }

    // ---- operations
    // byUser: the user's Apply (the button, Return, a field's Enter), whose
    // failure is told again; leaving and closing store without it.
    void DoApply(int row, bool byUser = false);
    void DoNewCue();
    void DeleteSelectedCue();
    void DoPlayCueInRow(int row, qint64 playback);
    void DoPlayPresetInRow(int row, qint64 level);
    void ShowLiveColumn(bool show);
    void ValidateColumnWidths();
    void SetWindowOrientation(bool tall);
    void ShowTabPanel(int index);
    void UpdateListCaption();
    void RefreshCueStackInfo();
    void StartPolling();
    void StopPolling();
    void CheckTouched();
    void ClearFields() override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    // The General tab's edit of record (its DataChanged).
    void DataChangedHandler(const ResourcePtr &record, bool refresh);
    void RequestApplyCallback();
    // The Zone Settings tab takes Apply and Revert over (release false) or gives them back.
    void OverrideTouchedHandler(bool touched, bool release);
    void ZoneUpdatedHandler(const std::shared_ptr<ZoneResource> &zone, bool reload);
    bool TestScriptHandler(const QString &script);
    // Runs a pop-up menu and answers the chosen item (tests answer for the user).
    std::function<QAction *(QMenu *menu)> popUpMenuRunner;

    // ---- the settings menu and its dialogs
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(QAction *item);
    void CreateNewCueStackHandler(const QString &name);
    void CreateEmptyZone(const QString &folderPath);
    void RenameCueStackHandler(const QString &oldName, const QString &newName);
    void DeleteCueStackHandler();
    void ForgetDeletedStack();
    // The duplicate dialog for the selected record (Extras, the list's menu).
    void DuplicateShowDialog();
    void DuplicateHandler(qint64 sourceID, qint64 destinationID);

    // ---- the list's events
    QString ObjectList_GetCellText(const ResourcePtr &res, int column);
    // The row's cue could not be read (its load failed or its text is no cue).
    bool CueUnread(int row) const;
    bool ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y);
    // The Number column's text as shown, from the cell's sort key ("00000150/-1").
    QString ShownNumber(const QString &cell) const;
    bool ObjectList_PaintCellBackground(QPainter *g, int row, int column);
    bool ObjectList_MouseDown(int x, int y);
    void ObjectList_HoverAction(int row);
    void ObjectList_HoverContextualAction(int row, int x, int y);
    void ObjectList_UserChanged();
    bool ObjectList_PasteResource(ResourcePtr &res);
    // Each heading's paint: takes the header's height and stores changed widths under the orientation's key.
    bool ObjectList_PaintHeaderBackground(QPainter *g, int column);

    // ---- the page's messages
    void HandleMessageFromWebLib(const QString &type, const QJsonObject &data);
    void SendCueDataToWebLib(CueResource *cue);

    // ---- the File menu's New item ("New Cue…", "New Preset…")
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

    // ---- listeners
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &path, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

protected:
    void PanelDidBecomeActive() override;
    void PanelDidResume() override;
    void PanelWillBecomeInactive() override;
    bool PanelWillBeSuspended() override;
    void PanelMayLeave(std::function<void(bool)> done) override;
    void PanelMayClose(std::function<void(bool)> done) override;
    void MayGo(std::function<void(bool)> done, bool closing);
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // CuesEditorPanel.cpp
    void CreateControls();
    void UpdatePanelTitle();
    void RegisterObservers(bool add);
    void UpdateTouched(bool touched);
    // CuesEditorList.cpp
    void ConnectList();
    bool PaintLiveCell(QPainter *g, int row);
    bool PaintLiveShapes(QPainter *g, int row);
    qint64 ShowPlaybackCount() const;
    // CuesEditorEdits.cpp
    void RevertButton_Pressed();
    // A cue never stored leaves the list at once, as Cancel drops it.
    void DropNewCue(int row);
    void ApplyButton_Pressed();
    // askPage false: the page's answer has been taken in, so the record is stored as it is.
    void ApplyRow(int row, bool askPage, bool byUser = false);
    // The list's selection leaves an edited row: true keeps it (an apply
    // asking or refused).
    bool ApplyBeforeChoosing(int current, int proposed);
    // Applies row: whether it went on, when settled at once; otherwise none,
    // and later hears the answer.
    std::optional<bool> AnswerOnceApplied(int row, std::function<void(bool)> later);
    // A new cue or preset, selected and shown.
    void AddNewCue();
    void FinishApply(int outcome, const ResourcePtr &res, bool waits = false);
    void CueChangedCallback();
    void StoreFailedHandler(const ResourcePtr &res, qint64 code, bool wasNew);
    QString RecordLabel(qint64 id) const;
    // CuesEditorStacks.cpp
    // The number New and Duplicate propose; none when the range is full, which
    // TellNumbersFull says.
    std::optional<qint64> ProposedNumber() const;
    void TellNumbersFull() const;
    void Splitter_UserMoved();
    void Splitter_UpdateLimits();
    // The title row over the list (tall) or across the panel (wide), the load indicator at the top right.
    void PlaceTitleRow(bool tall);
    void OrientationButton_Action();
    void ShowOrientationSprite();
    QString SelectedStackName() const;
    // CuesEditorContents.cpp
    void ReceiveDataFromContentEditor(const QJsonObject &data);
    // The page's answer for the waiting Apply was refused, unreadable or never came: told, nothing stored.
    void RefusePageAnswer(const ResourcePtr &record, const QString &reason);
    // The window's close, a leave or a choice in the list waits for this
    // apply: go on (true) or stay.
    void AnswerClose(bool go);
    void PageAnswerUnreadable(const QString &type);
    void PageAnswerTimeout();
    // The Contents page's process ended: its edits went with it.
    void ContentsPageStopped();
    QAction *RunPopUpMenu(QMenu *menu, const QPoint &globalPosition);
    void LaunchPage();

    const bool mCueIdiom;
    CueStackInfo mCSI;
    // The numbers whose live cells the last reply filled.
    QSet<qint64> mLiveNumbers;
    bool mContentsTouched = false;
    int mHeaderHeight = 0;
    int mInFlightApplyRow = 0;
    // The record the page's answer belongs to, kept with the request.
    ResourcePtr mInFlightRecord;
    // The apply waiting for the page's answer is the user's own.
    bool mInFlightByUser = false;
    std::function<void(bool)> mCloseAnswer;
    // mCloseAnswer is the window's close: it hears the store's answer.
    bool mCloseWaitsForStore = false;
    QString mLastColumnWidths;
    // What the Contents page holds; emptied when the page lost what it was sent.
    QString mLastCueData;
    QString mLiveColumnWidth;
    qint64 mNewResource = -1;
    // New cues whose first store is on its way: a listing made before the
    // card had them leaves their rows.
    QList<ResourcePtr> mFirstStores;
    QString mStackName;
    QTimer *mTimer = nullptr;
    QTimer *mAnswerTimer = nullptr;
    bool mTouchedCache = false;
    bool mTouchedOverride = false;
    QString mViewPath;
    ResourcePtr mCue;
    std::shared_ptr<ZoneResource> mZone;
    int mShownTab = -1;
    QString mOrientationSprite = QStringLiteral("List_Wide_Sprite");
    bool mObserving = false;
    bool mPageLaunched = false;
    bool mClosing = false;
    bool mStackGone = false; // its stack's folder was deleted

    MVResourceListBox *mObjectList = nullptr;
    QPushButton *mApplyButton = nullptr;
    QPushButton *mRevertButton = nullptr;
    ScrollContainer *mScrollView = nullptr;
    QWidget *mLoadIndicator = nullptr;
    QLabel *mTitleLabel = nullptr;
    QLabel *mIconCanvas = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    SuperSpriteButton *mOrientationButton = nullptr;
    SmartSplitter *mSplitter = nullptr;
    QWidget *mListArea = nullptr;
    QWidget *mPropertyArea = nullptr;
    QWidget *mTitleRow = nullptr;
    QHBoxLayout *mTitleLine = nullptr;
    QVBoxLayout *mListLayout = nullptr;
    QHBoxLayout *mTabRow = nullptr;
    QTabBar *mTabButtons = nullptr;
    WebLibPage *mWebLibView = nullptr;
    // The sub-panel of the tab shown (none for Contents).
    QPointer<CueCapturePanel> mCapturePanel;
    QPointer<CuePropertiesPanel> mPropertiesPanel;
    QPointer<CueZonePanel> mZonePanel;

    std::unique_ptr<ResourceListBoxAdapter> mListAdapter;
    ResourceListEditorRules *mRules = nullptr;
};
