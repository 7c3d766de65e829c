#include "editor/window/EditorWindow.h"

#include "common/DebugExtensions.h"
#include "common/files/PreferencesModule.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/QuitWhenClosed.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/WindowShield.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHooks.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/panels/ZoneDirtyTarget.h"
#include "editor/window/ConsoleView.h"
#include "show/archive/WorkingFolders.h"
#include "show/config/MVShowConfig.h"
#include "show/config/ShowConfig.h"
#include "show/resources/FixtureResourceManager.h"
#include "show/resources/FunctionResourceManager.h"
#include "show/resources/PluginResourceManager.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString kWidthKey = QStringLiteral("EditorWindowPreferredWidth");
const QString kHeightKey = QStringLiteral("EditorWindowPreferredHeight");
const QString kSplitterKey = QStringLiteral("SplitterPositionConsole");

// The design's places (800 by 600): sidebar 160 wide, status strip 28 high,
// splitter bar at 419, 10 high, allowed no higher than 400.
constexpr int kSidebarWidth = 160;
constexpr int kToggleLeft = 133;
// The sidebar widens for a long name up to a third of the window, never past this.
constexpr int kSidebarMost = 240;
constexpr int kStripHeight = 28;
constexpr int kSplitterMinimum = 400;
constexpr int kDesignSplitterTop = 419;

// A pane of the splitter holding one control over its whole area.
QWidget *Pane(QWidget *control)
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    return pane;
}

} // namespace

EditorWindow::EditorWindow(std::shared_ptr<Morvantis> device, const QString &showPath, MVShowConfig *config)
{
    // 1-4: everything Opening needs is in place before the controls exist.
    DebugExtensions::Assert(device != nullptr,
                            QStringLiteral("EditorWindow Constructor called without specifying a Morvantis object"));
    mModuleMap.fill(240);
    mMorvantis = std::move(device);
    mMorvantis->editorWindows.append(this);
    mShowPath = showPath;
    mConfig = config;
    if (mConfig) {
        mBundlePath = mConfig->bundlePath;
        mConfig->setParent(this);
    }
    setAttribute(Qt::WA_DeleteOnClose);
    mRecentZoneTimer.setSingleShot(true);
    mRecentZoneTimer.setInterval(100);
    connect(&mRecentZoneTimer, &QTimer::timeout, this, [this] { SelectRecentlyUsedZone(); });
    // 5: the controls, then Opening.
    CreateControls();
    Opening();
    // 6-7: the size and the split the last window left.
    const qint64 width = PreferencesModule::IntegerValue(kWidthKey, -1);
    const qint64 height = PreferencesModule::IntegerValue(kHeightKey, -1);
    if (width > 0 && height > 0)
        resize(int(width), int(height));
    LayoutControls();
    // 8: the change logic runs once for the initial state.
    const bool active = mMorvantis->isRealDevice && mMorvantis->IsActiveShow(mShowPath);
    mIsActive = !active;
    setIsActive(active);
    // 10-11: the show's resource folders; the fixture list loads at once.
    mFunctions = new FunctionResourceManager(this, false, this);
    mHandlers = new FunctionResourceManager(this, true, this);
    mPlugins = new PluginResourceManager(this, this);
    mFixtures = new FixtureResourceManager(this, this);
    mFixtures->Subscribe({});
}

EditorWindow::~EditorWindow()
{
    // A window deleted without closing still leaves the device's list.
    if (!mClosed && mMorvantis)
        mMorvantis->NotifyEditorWindowClosed(this);
}

void EditorWindow::CreateControls()
{
    setWindowTitle(QStringLiteral("Morvantis[*]"));
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumSize(32000, 32000);
    setMenuBar(ActionRegistry::BuildMorvantisMenuBar(this));

    mArea = new QWidget(this);
    setCentralWidget(mArea);
    mSourceList = new SourceList(mArea);
    mSourceList->setObjectName(QStringLiteral("SourceList"));
    mSourceList->setAccessibleName(QStringLiteral("Sidebar"));
    // The four sections are taller than the design's 572: the rest scrolls.
    mSourceList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(mSourceList, qOverload<const SourceListItem::Ptr &>(&SourceList::SelectedItem), this, [this](const SourceListItem::Ptr &item) {
        SourceList_SelectedItem(item);
    });
    connect(mSourceList, &SourceList::ClickedButton, this, [this](const SourceListItem::Ptr &item) {
        SourceList_ClickedButton(item);
    });
    connect(mSourceList, &SourceList::GotFocus, this, &EditorWindow::DontStealFocusFromCommandLine);
    // Rows come and go (sections folding, stacks listed, LIVE): the width follows them.
    QAbstractItemModel *rows = mSourceList->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &EditorWindow::FitSidebar);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &EditorWindow::FitSidebar);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &EditorWindow::FitSidebar);
    connect(rows, &QAbstractItemModel::dataChanged, this, &EditorWindow::FitSidebar);

    mEditorPanel = new EditorPanelView;
    mEditorPanel->setObjectName(QStringLiteral("EditorPanel"));
    mEditorPanel->setFocusPolicy(Qt::NoFocus);
    mConsole = new ConsoleView;
    mConsole->setAccessibleName(QStringLiteral("Console"));

    mSplitter = new SmartSplitter(Qt::Vertical, mArea);
    mSplitter->setObjectName(QStringLiteral("Splitter"));
    mSplitter->addWidget(Pane(mEditorPanel));
    mConsolePane = Pane(mConsole);
    mSplitter->addWidget(mConsolePane);
    mSplitter->setHandleWidth(10);
    mSplitter->MinLimit = kSplitterMinimum;
    mSplitter->MaxLimit = kDesignWidth;
    mSplitter->setMinLimitOffset(qint64(0));
    mSplitter->setMaxLimitOffset(qint64(0));
    mSplitter->StopAtMinOffset = true;
    mSplitter->StopAtMaxOffset = true;
    connect(mSplitter, &SmartSplitter::UserMoved, this,
            [this](qint64) { PreferencesModule::SetIntegerValue(kSplitterKey, mSplitter->position()); });

    mConsoleToggleButton = new SuperSpriteButton(mArea);
    mConsoleToggleButton->setObjectName(QStringLiteral("ConsoleToggleButton"));
    mConsoleToggleButton->setAccessibleName(QStringLiteral("Show or hide the console"));
    SetConsoleSprites(false);
    connect(mConsoleToggleButton, &SuperSpriteButton::Action, this, [this] { ConsoleToggleButton_Action(); });
    mStatusIcon = new DarkModeCanvas(mArea);
    mStatusIcon->setObjectName(QStringLiteral("StatusIcon"));
    mStatusIcon->setAccessibleName(QStringLiteral("Show state"));
    mStatusIcon->backdrop = Pictures::Get(QStringLiteral("Bullet_Gray"), mStatusIcon);
    mStatusLabel = new QLabel(mArea);
    mStatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    // A press on the status line offers to make the show the running one.
    mStatusIcon->installEventFilter(this);
    mStatusLabel->installEventFilter(this);

    mOfflineWindowShield = new WindowShield(mArea);
    mOfflineWindowShield->setObjectName(QStringLiteral("OfflineWindowShield"));
    mOfflineWindowShield->message = QStringLiteral("Morvantis Offline - Attempting to Reconnect…");
    mOfflineWindowShield->hide();

    setTabOrder(mSourceList, mEditorPanel);
    resize(kDesignWidth, kDesignHeight);
}

void EditorWindow::Opening()
{
    DebugExtensions::Assert(mMorvantis != nullptr,
                            QStringLiteral("EditorWindow attempting to open without Morvantis object"));
    mEditorPanel->setMorvantis(mMorvantis.get());
    mEditorPanel->setEditorWindow(this);
    mConsole->Open(this, mMorvantis.get());
    BuildSourceList();
    RefreshCueStacks();
    mMorvantis->WebSocketObserverAdd(this, this, { WebSocketMessages::STAT });
    WarningsChangedObserverAdd(this);
    ConfigLoadedHandler();
    mPanelCache.clear();
}

void EditorWindow::LayoutControls()
{
    const int w = mArea->width() > 0 ? mArea->width() : width();
    const int h = mArea->height() > 0 ? mArea->height() : height();
    const int sidebar = SidebarWidth(w, h - kStripHeight);
    mSourceList->setGeometry(0, 0, sidebar, h - kStripHeight);
    mStatusIcon->setGeometry(6, h - 22, 16, 16);
    // The label runs up to the toggle (or the sidebar's edge when it is hidden).
    const int toggle = sidebar - (kSidebarWidth - kToggleLeft);
    const int labelEnd = mConsoleToggleButton->isHidden() ? sidebar : toggle;
    mStatusLabel->setGeometry(26, h - 24, labelEnd - 28, 20);
    mConsoleToggleButton->setGeometry(toggle, h - 26, 24, 24);
    const qint64 position = mSplitter->initialized() ? ConsoleSplit() : kDesignSplitterTop;
    mSplitter->setGeometry(sidebar, 0, w - sidebar, h);
    mSplitter->setMaxLimit(h - kConsoleRoom);
    if (mSplitter->isVisible()) {
        mSplitter->behave();
        PlaceSplit(position);
    }
    mOfflineWindowShield->setGeometry(0, 0, w, h);
}

int EditorWindow::SidebarWidth(int windowWidth, int sidebarHeight) const
{
    // The design's width, wider where a name would be cut: by the scroll bar
    // once the rows are taller than the sidebar, or by a long stack name.
    const int rows = int(mSourceList->RowCount());
    const int rowHeight = rows > 0 ? mSourceList->sizeHintForRow(0) : 0;
    int needed = mSourceList->WidthShowingNames();
    if (rows * rowHeight > sidebarHeight)
        needed += mSourceList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                    mSourceList->verticalScrollBar());
    const int most = std::min(kSidebarMost, std::max(kSidebarWidth, windowWidth / 3));
    return std::clamp(needed, kSidebarWidth, most);
}

void EditorWindow::FitSidebar()
{
    if (!mSplitter)
        return;
    const int h = mArea->height() > 0 ? mArea->height() : height();
    const int w = mArea->width() > 0 ? mArea->width() : width();
    if (SidebarWidth(w, h - kStripHeight) != mSourceList->width())
        LayoutControls();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (mSplitPlaced)
        return;
    // The bar takes its place once it can measure its panes: the split the
    // last window left, else the design's.
    mSplitPlaced = true;
    LayoutControls();
    const qint64 split = PreferencesModule::IntegerValue(kSplitterKey, -1);
    PlaceSplit(split > 0 ? split : kDesignSplitterTop);
}

qint64 EditorWindow::ConsoleSplit() const
{
    return mConsolePane->isVisibleTo(mSplitter) ? mSplitter->position() : mConsoleSplit;
}

void EditorWindow::PlaceSplit(qint64 position)
{
    // While the console is hidden the bar's place is kept for its return.
    if (mConsolePane->isVisibleTo(mSplitter)) {
        mSplitter->setPosition(position);
        mConsoleSplit = mSplitter->position();
    } else {
        mConsoleSplit = position;
    }
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == mStatusIcon || watched == mStatusLabel) && event->type() == QEvent::MouseButtonPress) {
        AskToActivateShow(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!mArea)
        return;
    LayoutControls();
    if (isVisible() && mSplitPlaced) {
        PreferencesModule::SetIntegerValue(kWidthKey, width());
        PreferencesModule::SetIntegerValue(kHeightKey, height());
        PreferencesModule::SetIntegerValue(kSplitterKey, ConsoleSplit());
    }
}

bool EditorWindow::isRealDevice() const
{
    return mMorvantis && mMorvantis->isRealDevice;
}

MVEditorPanel *EditorWindow::currentPanel() const
{
    return mEditorPanel ? mEditorPanel->currentPanel() : nullptr;
}

QThread *EditorWindow::fixtureLoader() const
{
    return EditorHooks::FixtureLoaderThread();
}

// ---- Cue stacks, zones, the source list and the console (built later)

void EditorWindow::MarkZoneDirty(const QString &zoneName)
{
    if (auto *zones = dynamic_cast<ZoneDirtyTarget *>(mPanelCache.value(QStringLiteral("Zones")).data()))
        zones->MarkZoneDirty(zoneName);
}

void EditorWindow::SelectRecentlyUsedZone()
{
    if (!mLastZoneName.isEmpty())
        SelectItemByName(mLastZoneName, QStringLiteral("Presets"));
    else if (mZoneList.isEmpty())
        SelectItemByName(QStringLiteral("Presets"), QStringLiteral("Resources"));
    else
        SelectItemByName(mZoneList.first(), QStringLiteral("Presets"));
}

// ---- Closing

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!mClosed) {
        // The user's close: the shown panel leaves as it does for any other
        // item (applying its edits), and what it queued is stored before the
        // show is packed. A close from code (CloseWindow) skips both. Edits
        // that could not be applied keep the window open on them.
        if (!mClosing) {
            // What a panel asks on leaving (an overwrite) it asks for the
            // close too, shown or kept: a quit waits for the answers.
            if (mAskingBeforeClose) {
                event->ignore();
                QuitWhenClosed::Deferred(this);
                return;
            }
            // The shown panel is left first, as for any other item, then
            // every panel is asked what its close asks.
            QList<CloseQuestion> panels { { currentPanel(), true }, { currentPanel(), false } };
            for (const QPointer<MVEditorPanel> &kept : std::as_const(mPanelCache))
                if (kept && kept != currentPanel())
                    panels.append({ kept, false });
            if (!PanelsLetClose(panels)) {
                event->ignore();
                if (mAskingBeforeClose)
                    QuitWhenClosed::Deferred(this);
                return;
            }
        }
        mClosing = true;
        mEditorPanel->ShowPanel(nullptr, QVariant());
        if (!asyncIdle()) {
            event->ignore();
            if (!mCloseWhenIdle) {
                mCloseWhenIdle = true;
                connect(
                    this, &EditorWindow::AsyncIdle, this,
                    [this] { QTimer::singleShot(0, this, [this] { close(); }); }, Qt::SingleShotConnection);
            }
            QuitWhenClosed::Deferred(this);
            AsyncOpenProgressModal(QStringLiteral("Saving changes…"), this);
            return;
        }
        CloseWindow();
    }
    QMainWindow::closeEvent(event);
}

bool EditorWindow::PanelsLetClose(QList<CloseQuestion> panels)
{
    while (!panels.isEmpty()) {
        const CloseQuestion asked = panels.takeFirst();
        const QPointer<MVEditorPanel> panel = asked.panel;
        if (!panel)
            continue;
        struct Answer
        {
            bool asking = false;
            std::optional<bool> go;
        };
        const auto answer = std::make_shared<Answer>();
        const QPointer<EditorWindow> self(this);
        const auto answered = [self, panel, panels, answer](bool go) {
            if (!answer->asking) {
                answer->go = go;
                return;
            }
            if (self)
                self->PanelAnsweredClose(panel, panels, go);
        };
        if (asked.leaving)
            panel->NotifyPanelMayLeave(answered);
        else
            panel->NotifyPanelMayClose(answered);
        if (!answer->go) {
            answer->asking = true;
            mAskingBeforeClose = true;
            return false;
        }
        if (!*answer->go) {
            ShowPanelThatStayed(panel);
            return false;
        }
    }
    return true;
}

void EditorWindow::PanelAnsweredClose(const QPointer<MVEditorPanel> &panel, const QList<CloseQuestion> &rest,
                                      bool go)
{
    mAskingBeforeClose = false;
    if (!go) {
        // The user's Cancel: the window stays on the edits, a quit stops.
        ShowPanelThatStayed(panel);
        QuitWhenClosed::Refused(this);
        return;
    }
    if (!PanelsLetClose(rest)) {
        if (!mAskingBeforeClose)
            QuitWhenClosed::Refused(this);
        return;
    }
    // Every panel answered: the close runs again, and asks nobody now.
    QTimer::singleShot(0, this, [this] { close(); });
}

void EditorWindow::ShowPanelThatStayed(MVEditorPanel *panel)
{
    if (!panel || panel == currentPanel())
        return;
    const QString key = mPanelCache.key(panel);
    // The DMX triggers' key names its item, not its parent.
    if (key.compare(QLatin1String("DMX"), Qt::CaseInsensitive) == 0)
        NavigateTo(QStringLiteral("TRIGGERS/DMX"));
    else if (!key.isEmpty())
        NavigateTo(key);
}

void EditorWindow::CloseWindow()
{
    if (mClosed)
        return;
    mClosed = true;
    mMorvantis->NotifyEditorWindowClosed(this);
    emit Closed(this);
    EditorHooks::EditorWindowClosed(mMorvantis.get());
    mMorvantis->WebSocketObserverRemove(this, { WebSocketMessages::STAT });
    WarningsChangedObserverRemove(this);
    mMorvantis->setHttpAuthCache(QString());
    mMorvantis->setHttpUnlocked(false);
    if (!mBundlePath.isEmpty()) {
        WorkingFolders::Finish(mShowPath, mBundlePath, mShowChanged);
        mShowChanged = false;
        setWindowModified(false);
    }
    mClosing = false;
    if (isVisible())
        close();
}
