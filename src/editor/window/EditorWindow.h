// The workspace for one show of one device: the sidebar, the panel host, the
// console and the status line, and everything the show's panels share through
// EditorHost (file requests with the show's path in front, the queue, the
// configuration and its observers, the resource managers).
#pragma once

#include "common/WeakRef.h"
#include "controls/actions/CommandTarget.h"
#include "controls/progress/AsyncProgressWindow.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/EditorHost.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <memory>


class ConsoleView;
class DarkModeCanvas;
class EditorPanelView;
class MVEditorPanel;
class MVShowConfig;
class QLabel;
class SmartSplitter;
class SourceList;
class SuperSpriteButton;
class WindowShield;

class EditorWindow : public QMainWindow, public EditorHost, public CommandTarget, public WarningsChangedObserver,
                     public MVWebDAVListener, public WebSocketObserver
{
    Q_OBJECT
    Q_PROPERTY(QString showPath READ showPath CONSTANT)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive)

public:
    // The design size, which is also the smallest.
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 600;
    // Room kept under the splitter's bar for the console.
    static constexpr int kConsoleRoom = 140;

    // device and config are required; the window takes the configuration
    // over (as its child) and appends itself to the device's editor windows.
    EditorWindow(std::shared_ptr<Morvantis> device, const QString &showPath, MVShowConfig *config);
    ~EditorWindow() override;

    // ---- Queue (ShowFileHost)
    void AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront) override;
    void AsyncContinue(bool finished) override;
    void AsyncOpenProgressModal(const QString &title, QWidget *parent) override;
    void AsyncUpload(const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done) override;
    // Nothing running, waiting or about to start.
    bool asyncIdle() const { return !mAsyncRunning && !mAsyncStartPending && mAsyncQueue.empty(); }
    // The sidebar's cue stacks or preset zones are being listed.
    bool listingStacks() const { return mCuesListing || mPresetsListing; }
    AsyncProgressWindow *progressWindow() const { return mAsyncWindow; }

    // ---- File requests: the show's path goes in front of every path
    bool GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData) override;
    bool RequestCopyFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                         const QVariant &userData) override;
    bool RequestCreateDirectory(const QString &path, MVWebDAVListener *listener, const QVariant &userData) override;
    bool RequestDeletePath(const QString &path, MVWebDAVListener *listener, const QVariant &userData) override;
    bool RequestLoadFile(const QString &path, MVWebDAVListener *listener, const QVariant &userData) override;
    bool RequestFetchFileInto(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                              const QVariant &userData) override;
    bool RequestLoadResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                             const QVariant &userData) override;
    bool RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                         const QVariant &userData) override;
    bool RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                         const QVariant &userData, bool doNotReplace) override;
    bool RequestStoreFile(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                          const QVariant &userData) override;
    bool RequestStoreLocalFile(const QString &path, const QString &sourceFile, MVWebDAVListener *listener,
                               const QVariant &userData) override;
    bool RequestStoreResource(const ResourcePtr &resource, MVWebDAVListener *listener,
                              const QVariant &userData) override;

    // ---- The show
    Morvantis *morvantis() const override { return mMorvantis.get(); }
    bool isActive() const override { return mIsActive; }
    bool isClosing() const override { return mClosing; }
    void setIsActive(bool active);
    bool isRealDevice() const override;
    QString showPath() const override { return mShowPath; }
    QString bundlePath() const override { return mBundlePath; }
    void MarkChanged() override;
    // The show holds writes that the close packs (offline). The title's "*"
    // also shows while a page holds an edit that its close would ask about or
    // store.
    bool showChanged() const { return mShowChanged; }
    MVShowConfig *config() const { return mConfig; }
    MVEditorPanel *currentPanel() const;
    // When the console's command input last lost the focus (ticks of 1/60 s).
    qint64 commandLostFocusTicks() const;
    QStringList disabledMenus;

    // ---- Show configuration, observers and warnings
    ShowConfig *showConfig() const override;
    void UpdateShowConfig(const QByteArray &text) override;
    void StoreConfig() override;
    static constexpr quint32 kModelWarning = 8;
    static constexpr quint32 kPortWarning = 16;
    quint32 GetWarningFlags() const override;
    // DMX channels the universes of the tree use (a universe without a count uses 512).
    static qint64 GetTotalChannelsUsed(LibConfig::Config &tree);
    void ConfigChangedObserverAdd(ConfigChangedObserver *observer) override;
    void ConfigChangedObserverRemove(ConfigChangedObserver *observer) override;
    void WarningsChangedObserverAdd(WarningsChangedObserver *observer) override;
    void WarningsChangedObserverRemove(WarningsChangedObserver *observer) override;
    void DelegateAdd(SuperDelegate *delegate) override;
    void DelegateRemove(SuperDelegate *delegate) override;
    void DelegatesNotify(const QVariant &sender, const QString &name, const QVariant &value) override;
    void WarningsChanged(quint32 flags) override;

    // ---- Cue stacks, zones and the source list
    QStringList stackList() const override { return mStackList; }
    QStringList zoneList() const override { return mZoneList; }
    void RefreshCueStacks() override;
    void HandleCueStackPathDeleted(const QString &path) override;
    bool IsCueStackSelected() const override;
    void MarkZoneDirty(const QString &zoneName) override;
    void SelectRecentlyUsedZone() override;
    void SelectItemByName(const QString &name, const QString &parentName) override;
    void NavigateTo(const QString &path) override;
    SourceListItem *SelectedSourceListItem() const override { return mSelectedSourceListItem.get(); }
    bool SidebarChoosingByKeys() const override;

    // ---- The window's own listings of "cues/" and "presets/", and acknowledgements
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;
    qint64 cuesTag() const { return mCuesTag; }
    qint64 presetsTag() const { return mPresetsTag; }

    // ---- Console
    bool SendDravish(const QString &text) override;
    bool IsConsoleVisible() const override;
    void FocusConsole(int kind) override;

    // ---- Remembered pages and the show's resources
    EditorPages &pages() override { return mPages; }
    FunctionResourceManager *functions() const override { return mFunctions; }
    FunctionResourceManager *handlers() const override { return mHandlers; }
    PluginResourceManager *plugins() const override { return mPlugins; }
    FixtureResourceManager *fixtures() const override { return mFixtures; }
    QThread *fixtureLoader() const override;

    // ---- Commands of the editor bar
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;
    // A live device whose running show is this window's.
    bool IsLiveAndActive() const;

    // ---- Controls
    EditorPanelView *EditorPanel() const { return mEditorPanel; }
    SourceList *sourceList() const { return mSourceList; }
    SmartSplitter *Splitter() const { return mSplitter; }
    ConsoleView *Console() const { return mConsole; }
    SuperSpriteButton *ConsoleToggleButton() const { return mConsoleToggleButton; }
    DarkModeCanvas *StatusIcon() const { return mStatusIcon; }
    QLabel *StatusLabel() const { return mStatusLabel; }
    WindowShield *OfflineWindowShield() const { return mOfflineWindowShield; }
    // One byte per module slot, 240 until the first status message.
    const std::array<quint8, 8> &moduleMap() const { return mModuleMap; }
    // Panels kept for reuse, by key.
    const QMap<QString, QPointer<MVEditorPanel>> &panelCache() const { return mPanelCache; }
    // The last lookup chose a live page or the status panel.
    bool isLiveViewShowing() const { return mIsLiveViewShowing; }
    QString lastZoneName() const { return mLastZoneName; }
    // Armed by choosing "Presets" while the show has zones; any selection disarms it.
    QTimer &recentZoneTimer() { return mRecentZoneTimer; }
    // A navigation path's fields ("//" is a literal slash).
    static QStringList SplitNavigationPath(const QString &path);

    // The sidebar's items that carry children and badges (none before Opening).
    SourceListItem::Ptr statusItem() const { return mStatusItem; }
    SourceListItem::Ptr cuesItem() const { return mCuesItem; }
    SourceListItem::Ptr presetsItem() const { return mPresetsItem; }
    SourceListItem::Ptr hardwareItem() const { return mHardwareItem; }
    SourceListItem::Ptr dmxItem() const { return mDMXItem; }

    // ---- The controller's status messages ("STAT")
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // ---- Active state, status line, shield and identify
    void UpdateWindowStatus();
    // The device layer's word that the live connection is up or down.
    Q_INVOKABLE void HandleOnlineStatus(bool online);
    void AskToActivateShow(const QPoint &globalPosition);
    void HandleIdentify();
    // Runs a pop-up menu and answers the chosen item (tests answer for the user).
    std::function<QAction *(QMenu *menu)> popUpMenuRunner;

    // ---- Console area
    void ShowConsole(bool visible);
    void ConsoleToggleButton_Action();
    // The Edit menu's console items: 1 Dravish, 2 JavaScript, 0 hide.
    bool EditConsole(int kind);
    // The sidebar got the focus: only a click gives it back to the command input.
    void DontStealFocusFromCommandLine(Qt::FocusReason reason);

    // The close sequence; a second run does nothing.
    void CloseWindow();
    // A panel asked before the user's close: whether it may be left (the
    // shown one, NotifyPanelMayLeave) or closed (NotifyPanelMayClose).
    struct CloseQuestion
    {
        QPointer<MVEditorPanel> panel;
        bool leaving = false;
    };
    // Asks each panel, shown or kept, before the user's close: true when all
    // let it go on at once; false while one asks (the close runs again after
    // the last answer) or when one keeps the window on its edits.
    bool PanelsLetClose(QList<CloseQuestion> panels);
    void PanelAnsweredClose(const QPointer<MVEditorPanel> &panel, const QList<CloseQuestion> &rest, bool go);
    // The window goes to a kept panel that stopped the close, so its edits show.
    void ShowPanelThatStayed(MVEditorPanel *panel);

signals:
    // A refresh has listed the zones after the cue stacks.
    void CueStacksListed();
    // The queue has run dry.
    void AsyncIdle();
    // The close sequence has told the device; the application drops its record.
    void Closed(QObject *window);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void Opening();
    void LayoutControls();
    // The sidebar's width for a window that wide and a sidebar that high.
    int SidebarWidth(int windowWidth, int sidebarHeight) const;
    // Lays the window out again when the sidebar's rows call for another width.
    void FitSidebar();
    void ConfigLoadedHandler();
    void WarningsChangedObserversNotify();
    void ConfigChangedObserversNotify();
    void SetStatus(const QString &picture, const QString &text);
    void SetConsoleSprites(bool shown);
    // The console bar's place, also while the console is hidden.
    qint64 ConsoleSplit() const;
    void PlaceSplit(qint64 position);
    void BuildSourceList();
    void SourceList_SelectedItem(const SourceListItem::Ptr &item);
    void SourceList_ClickedButton(const SourceListItem::Ptr &item);
    void DisplayPanelForSourceListItem(const SourceListItem::Ptr &item);
    // The title's "*" follows the panel's edits, shown or kept.
    void FollowEdits(MVEditorPanel *panel);
    void UpdateModified();
    // One phase of a refresh: what a listing's entries update.
    struct StackPhase
    {
        SourceListItem::Ptr parent;
        QString prefix;
        QStringList *list = nullptr;
        QString picture;
        qint64 tag = 0;
        bool cues = false;
    };
    StackPhase PhaseOf(const QVariant &userData);
    // sweep: remove the children this listing did not report.
    void EndListing(const StackPhase &phase, bool sweep);
    // The phase parent's child of that name (ignoring case), or none.
    SourceListItem::Ptr ListedChild(const StackPhase &phase, const QString &name);
    MVEditorPanel *EditorPanelLookup(const SourceListItem::Ptr &item);
    MVEditorPanel *MakePanel(const QString &panelClass, const QVariant &argument = QVariant()) const;
    // The cache's entry for key, made once when missing.
    MVEditorPanel *CachedPanel(const QString &key, const std::function<MVEditorPanel *()> &make);

    std::shared_ptr<Morvantis> mMorvantis;
    QString mShowPath;
    QString mBundlePath;
    MVShowConfig *mConfig = nullptr;
    bool mIsActive = true;
    bool mClosed = false;
    bool mDisplayedSDCardMessage = false;
    bool mSplitPlaced = false;
    std::array<quint8, 8> mModuleMap {};
    EditorPages mPages;
    qint64 mCuesTag = 0;
    qint64 mPresetsTag = 0;
    bool mCuesListing = false;
    bool mPresetsListing = false;
    bool mListingMadeItems = false;
    // The listing phase's children by case-folded name, made once a phase: a
    // walk of them per entry made a long show's opening quadratic.
    QHash<QString, SourceListItem::Ptr> mListedChildren;
    qint64 mListedChildrenTag = -1;
    size_t mListedChildrenCount = 0;
    QStringList mStackList;
    QStringList mZoneList;
    SourceListItem::Ptr mSelectedSourceListItem;
    SourceListItem::Ptr mStatusItem;
    SourceListItem::Ptr mCuesItem;
    SourceListItem::Ptr mPresetsItem;
    SourceListItem::Ptr mHardwareItem;
    SourceListItem::Ptr mDMXItem;
    QMap<QString, QPointer<MVEditorPanel>> mPanelCache;
    bool mIsLiveViewShowing = false;
    QString mLastZoneName;
    QTimer mRecentZoneTimer;

    std::deque<std::shared_ptr<AsyncItem>> mAsyncQueue;
    bool mAsyncRunning = false;
    bool mAsyncStartPending = false;
    QPointer<AsyncProgressWindow> mAsyncWindow;
    qint64 mAsyncQueueSize = -1;
    // A user's close waits for the queue to run dry.
    bool mCloseWhenIdle = false;
    // From the user's close until the close sequence has run.
    bool mClosing = false;
    // A panel asks its question before the user's close.
    bool mAskingBeforeClose = false;
    bool mShowChanged = false;
    // Counts the user's choices of another item: a question's late answer
    // goes on only to the latest.
    quint64 mLeaveTurn = 0;

    QList<WeakRef<ConfigChangedObserver>> mConfigChangedObservers;
    QList<WeakRef<WarningsChangedObserver>> mWarningsChangedObservers;
    QList<WeakRef<SuperDelegate>> mDelegates;

    FunctionResourceManager *mFunctions = nullptr;
    FunctionResourceManager *mHandlers = nullptr;
    PluginResourceManager *mPlugins = nullptr;
    FixtureResourceManager *mFixtures = nullptr;

    QWidget *mArea = nullptr;
    SourceList *mSourceList = nullptr;
    EditorPanelView *mEditorPanel = nullptr;
    SmartSplitter *mSplitter = nullptr;
    ConsoleView *mConsole = nullptr;
    QWidget *mConsolePane = nullptr;
    bool mConsoleShownSprite = false;
    qint64 mConsoleSplit = 419;
    SuperSpriteButton *mConsoleToggleButton = nullptr;
    DarkModeCanvas *mStatusIcon = nullptr;
    QLabel *mStatusLabel = nullptr;
    WindowShield *mOfflineWindowShield = nullptr;
};
