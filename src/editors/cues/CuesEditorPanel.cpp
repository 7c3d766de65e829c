/*
 * Builds and runs the editor for one list of numbered records, cues or zone presets as mCueIdiom
 * decides, with property tabs and a web page for the contents. The constructor makes the controls
 * and timers once; PanelDidBecomeActive then fills them for the list named by data, and suspending
 * and resuming stop and restart polling and observing. Edits change the touched state, which
 * drives the Apply and Revert buttons. Leaving and closing go through MayGo, which holds the
 * caller's callback in mCloseAnswer until AnswerClose passes on the result.
 */
#include "controls/web/WebLibPage.h"
#include "editors/cues/CuesEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "controls/TabBarKeys.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListBoxAdapter.h"
#include "editors/ResourceListEditorRules.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// RegisterObservers adds and removes with this one list, so what is registered is also what is
// taken back. An identifier added here needs a branch in WebSocketMessage as well.
const QList<quint32> kObserved { WebSocketMessages::STAT, WebSocketMessages::CULC, WebSocketMessages::PREC };

} // namespace

// Setting an interval does not start a timer, so nothing is requested until PanelDidBecomeActive
// or PanelDidResume calls StartPolling.
CuesEditorPanel::CuesEditorPanel(bool cueIdiom, QWidget *parent)
    : MVEditorPanel(parent)
    , mCueIdiom(cueIdiom)
{
    setObjectName(QStringLiteral("CuesEditorPanel"));
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(1);
    // The timer is single shot, so polling lives by this handler arming it again, and StopPolling
    // ends the chain. The device is looked up at each timeout: without one the timer keeps
    // running, and a device found later is used from then on.
    connect(mTimer, &QTimer::timeout, this, [this] {
        // Re-armed first: a request whose reply never comes is followed by the next.
        mTimer->start(kPollMs);
        if (Morvantis *device = morvantis())
            device->RequestCueStackInfo(this, mStackName, mCueIdiom, QVariant());
    });
    mAnswerTimer = new QTimer(this);
    mAnswerTimer->setSingleShot(true);
    mAnswerTimer->setInterval(kPageAnswerMs);
    connect(mAnswerTimer, &QTimer::timeout, this, &CuesEditorPanel::PageAnswerTimeout);
    CreateControls();
}

// mClosing makes HTTP_ReceiveResponse ignore replies during teardown, and dequeuing keeps the
// device from answering a listener that no longer exists.
CuesEditorPanel::~CuesEditorPanel()
{
    mClosing = true;
    if (Morvantis *device = morvantis())
        device->DequeueRequestsForListener(this);
}

// Runs once, from the constructor. What depends on the stack, such as the title and the list's
// path, is set in PanelDidBecomeActive; what is chosen by mCueIdiom alone can be settled here.
void CuesEditorPanel::CreateControls()
{
    resize(620, 500);
    mIconCanvas = new QLabel(this);
    mIconCanvas->setObjectName(QStringLiteral("IconCanvas"));
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Cue"));
    mTitleLabel = PanelLabels::Bold(QStringLiteral("Cue List"), this);
    mTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    mTitleLabel->setMinimumHeight(20);
    mTitleHelpRegion = new HelpRegionControl(this);
    mTitleHelpRegion->setObjectName(QStringLiteral("TitleHelpRegion"));
    mTitleHelpRegion->setUri(QStringLiteral("cues"));
    mTitleHelpRegion->setHelpIcon(true);
    mLoadIndicator = new StatusWheel(this);
    mLoadIndicator->setObjectName(QStringLiteral("LoadIndicator"));
    mLoadIndicator->setAccessibleName(QStringLiteral("Loading"));
    mLoadIndicator->setFixedSize(16, 16);
    mLoadIndicator->hide();

    // The title row: over the list beside the properties (tall), across the panel above both (wide).
    mTitleRow = new QWidget(this);
    auto *titleRow = new QHBoxLayout(mTitleRow);
    titleRow->setContentsMargins(0, 0, 0, 8);
    titleRow->setSpacing(8);
    titleRow->addWidget(mIconCanvas);
    titleRow->addWidget(mTitleLabel);
    titleRow->addStretch(1);
    // Over the label, in the label's parent.
    mTitleHelpRegion->setControl(mTitleLabel);

    // Created wide, as designed: a horizontal bar under the list's buttons.
    mSplitter = new SmartSplitter(Qt::Vertical, this);
    mSplitter->setObjectName(QStringLiteral("Splitter"));
    mSplitter->setHandleWidth(10);
    mSplitter->setChildrenCollapsible(false);
    mSplitter->MinLimit = 100;
    mSplitter->MaxLimit = 300;
    // No grip: the bar is the gap between the list and the properties.
    mSplitter->HandleType = -1;
    mListArea = new QWidget(mSplitter);
    mObjectList = new MVResourceListBox(mListArea);
    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(mCueIdiom ? QStringLiteral("Cues") : QStringLiteral("Presets"));
    mObjectList->className = QStringLiteral("CueResource");
    mObjectList->path = QStringLiteral("cues/");
    mObjectList->resourceName = QStringLiteral("Cue");
    mObjectList->setColumnCount(6);
    // The column positions are used as plain numbers elsewhere: 0, with the blank heading, takes
    // the live text and the hover action, and 1 is the sort column. Moving a heading means
    // changing those uses too.
    mObjectList->setHeadings({ QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"),
                               QStringLiteral("Timing"), QStringLiteral("Link"), QStringLiteral("Extras") });
    mObjectList->setColumnWidths(kDesignColumnWidths);
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mObjectList->setContextMenuPolicy(Qt::CustomContextMenu);
    mNewButton = ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), mListArea,
                                        mCueIdiom ? QStringLiteral("New cue") : QStringLiteral("New preset"));
    mDeleteButton = ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("DeleteButton"),
                                           mListArea, QStringLiteral("Delete"));
    // Its picture follows the orientation, so it is drawn by the panel.
    mOrientationButton = new SuperSpriteButton(mListArea);
    mOrientationButton->setObjectName(QStringLiteral("OrientationButton"));
    mOrientationButton->setAccessibleName(QStringLiteral("Switch the layout"));
    mOrientationButton->setFixedSize(26, 21);
    // Framed as the bar's other buttons: its picture's own frame read 1.8:1.
    mOrientationButton->setFramed(true);
    Pictures::Bind(mOrientationButton, [this] { ShowOrientationSprite(); });
    mSettingsButton = ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"), QStringLiteral("SettingsButton"),
                                             mListArea, QStringLiteral("Extras"));
    // A Tab stop as the bar's other buttons.
    mOrientationButton->setFocusPolicy(Qt::TabFocus);
    mSettingsButton->BuildMenu = [this] { return SettingsButton_BuildMenu(); };
    mListCaption = new ListControlFillerBar(mListArea);
    mListCaption->setObjectName(QStringLiteral("ListCaption"));
    mListCaption->setFixedHeight(21);
    mListLayout = new QVBoxLayout(mListArea);
    mListLayout->setContentsMargins(0, 0, 0, 0);
    mListLayout->setSpacing(0);
    mListLayout->addWidget(mObjectList, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(-1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget *button : { static_cast<QWidget *>(mNewButton), static_cast<QWidget *>(mDeleteButton),
                             static_cast<QWidget *>(mOrientationButton), static_cast<QWidget *>(mSettingsButton) })
        bar->addWidget(button);
    bar->addWidget(mListCaption, 1);
    mListLayout->addLayout(bar);

    mPropertyArea = new QWidget(mSplitter);
    mTabButtons = new QTabBar(mPropertyArea);
    mTabButtons->setObjectName(QStringLiteral("TabButtons"));
    mTabButtons->setAccessibleName(QStringLiteral("Property tabs"));
    mTabButtons->setExpanding(false);
    mTabButtons->setDrawBase(false);
    // The order matters, since ShowTabPanel and removeTab address the tabs by index through
    // constants such as kZoneSettingsTab. All four are made in both idioms; the cue editor drops
    // Zone Settings when it becomes active.
    for (const char *caption : { "General", "Contents", "Capture", "Zone Settings" })
        mTabButtons->addTab(QString::fromLatin1(caption));
    TabBarKeys::Install(mTabButtons, this);
    mScrollView = new ScrollContainer(mPropertyArea);
    mScrollView->setObjectName(QStringLiteral("ScrollView"));
    mScrollView->setBorderVisible(false);
    mScrollView->setScrollBarVisible(false);
    // No empty bar beside a tab's properties that fit.
    mScrollView->setScrollBarAsNeeded(true);
    mWebLibView = WebLibPage::Make(mPropertyArea);
    mWebLibView->setObjectName(QStringLiteral("WebLibView"));
    mWebLibView->setAccessibleName(mCueIdiom ? QStringLiteral("Cue contents") : QStringLiteral("Preset contents"));
    // As the user knows it: the Contents tab of this editor.
    mWebLibView->setPageName(mCueIdiom ? QStringLiteral("The cue's Contents page")
                                       : QStringLiteral("The preset's Contents page"));
    auto *propertyLayout = new QVBoxLayout(mPropertyArea);
    propertyLayout->setContentsMargins(0, 0, 0, 0);
    propertyLayout->setSpacing(0);
    mTabRow = new QHBoxLayout;
    mTabRow->setContentsMargins(0, 0, 0, 0);
    mTabRow->addWidget(mTabButtons);
    mTabRow->addStretch(1);
    propertyLayout->addLayout(mTabRow);
    propertyLayout->addWidget(mScrollView, 1);
    propertyLayout->addWidget(mWebLibView, 1);
    mSplitter->addWidget(mListArea);
    mSplitter->addWidget(mPropertyArea);
    // When the panel is resized, the extra space goes to the properties, while the list keeps the
    // size it was given.
    mSplitter->setStretchFactor(1, 1);

    mRevertButton = new SuperPushButton(QStringLiteral("Revert"), this);
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    mRevertButton->setEnabled(false);
    mRevertButton->setMinimumWidth(80);
    mApplyButton = new SuperPushButton(QStringLiteral("Apply"), this);
    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    mApplyButton->setEnabled(false);
    mApplyButton->setMinimumWidth(80);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(0);
    mTitleLine = new QHBoxLayout;
    mTitleLine->setSpacing(8);
    layout->addLayout(mTitleLine);
    layout->addWidget(mSplitter, 1);
    layout->addSpacing(12);
    layout->addLayout(ListPanelFrame::ApplyRevertRow(mRevertButton, mApplyButton));
    PlaceTitleRow(false);
    // The list 121 high over its buttons, the bar under them, as designed at 620 × 500.
    layout->activate();
    // 142 is the list's 121 plus the 21 of the button bar below it. The layout is activated first
    // so that the splitter has its real height when the sizes are shared out.
    mSplitter->setSizes({ 142, 268 });

    mListAdapter = std::make_unique<ResourceListBoxAdapter>(mObjectList);
    // The panel owns the adapter and mRules only borrows it through a raw pointer, so the adapter
    // must not be replaced while mRules is in use.
    mRules = new ResourceListEditorRules(mListAdapter.get(), this);
    mRules->recordLabel = [this](qint64 id) { return RecordLabel(id); };
    // The device's commands name a cue 0 to 999999.99 and a preset 1 to 999;
    // New proposes whole cues (13 after 12.5) and presets.
    RecordNumberRange numbers;
    // Cue ids count hundredths: 12.5 is id 1250, and the step of 100 leads to 1300, cue 13. The
    // highest id, 99999999, reads as 999999.99. Preset ids are the plain numbers, with no
    // decimals.
    numbers.lowest = mCueIdiom ? 0 : 1;
    numbers.highest = mCueIdiom ? 99999999 : 999;
    numbers.step = mCueIdiom ? 100 : 1;
    numbers.decimals = mCueIdiom ? 2 : 0;
    numbers.word = mCueIdiom ? QStringLiteral("cue") : QStringLiteral("preset");
    // Only cues need a text of their own, because id 1250 has to read as 12.5. The highest cue id
    // fits in 32 bits, so the cast loses nothing within the range.
    if (mCueIdiom)
        numbers.text = [](qint64 id) {
            return StringConversions::CueNumberFromID(qint32(id));
        };
    // The range is copied here, so its fields have to be complete by now; a later change to the
    // local would not reach mRules.
    mRules->numbers = numbers;
    connect(mRules, &ResourceListEditorRules::StoreFailed, this, &CuesEditorPanel::StoreFailedHandler);

    ConnectList();
    connect(mApplyButton, &QPushButton::clicked, this, [this] { ApplyButton_Pressed(); });
    connect(mRevertButton, &QPushButton::clicked, this, [this] { RevertButton_Pressed(); });
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { DoNewCue(); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this, [this] { DeleteSelectedCue(); });
    connect(mOrientationButton, &SuperSpriteButton::Action, this, [this] { OrientationButton_Action(); });
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item); });
    connect(mSplitter, &SmartSplitter::UserMoved, this, [this](qint64) { Splitter_UserMoved(); });
    connect(mSplitter, &SmartSplitter::Opening, this, [this] { mSplitter->attachNearbyControls(32); });
    connect(mSplitter, &SmartSplitter::UpdateLimits, this, [this] { Splitter_UpdateLimits(); });
    // A click is handled apart from currentChanged because clicking the tab that is already
    // current changes no index and so raises no such signal. A click beside the tabs gives -1 and
    // is ignored.
    connect(mTabButtons, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            ShowTabPanel(index);
    });
    // A tab chosen by keyboard; ShowTabPanel's own choice is shown already.
    connect(mTabButtons, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != mShownTab)
            ShowTabPanel(index);
    });
    // mTouchedCache follows each change, but the buttons are left alone while mTouchedOverride is
    // set, so during an override the two may differ.
    connect(this, &MVEditorPanel::TouchedChanged, this, [this](bool touched) {
        mTouchedCache = touched;
        if (!mTouchedOverride)
            UpdateTouched(touched);
    });
    connect(mWebLibView, &WebLibPage::WebLibMessage, this, &CuesEditorPanel::HandleMessageFromWebLib);
    connect(mWebLibView, &WebLibPage::UnreadableMessage, this, &CuesEditorPanel::PageAnswerUnreadable);
    connect(mWebLibView, &WebLibPage::PageStopped, this, &CuesEditorPanel::ContentsPageStopped);
    // Every document that completes gets the cue shown unless it holds it:
    // Load Again after a failed load brings no stop of its own.
    connect(mWebLibView, &WebLibPage::DocumentComplete, this, [this] { SendCueDataToWebLib(shownCue()); });
    connect(mWebLibView, &WebLibPage::LoadFailed, this, [this](int code, const QString &text) {
        DebugExtensions::Log(QStringLiteral("Error ") + QString::number(code) + QStringLiteral(", ") + text);
        // A failed load dropped what it was sent: Load Again's page gets the cue again.
        mLastCueData.clear();
    });
    UpdateListCaption();
}

// For a stack named Main the title reads "Cue Stack : Main" or "Zone Presets : Main"; null or
// invalid data gives the general captions. The help page for cues was set when the control was
// made, so only presets change it.
void CuesEditorPanel::UpdatePanelTitle()
{
    const bool named = !data.isNull() && data.isValid();
    const QString name = data.toString();
    if (mCueIdiom) {
        mTitleLabel->setText(named ? QStringLiteral("Cue Stack : ") + name : QStringLiteral("Cue List"));
        Pictures::SetPixmap(mIconCanvas, named ? QStringLiteral("Nav_Resource_Stack") : QStringLiteral("Nav_Resource_Cue"));
    } else {
        mTitleLabel->setText(named ? QStringLiteral("Zone Presets : ") + name : QStringLiteral("Default Zone Presets"));
        Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Zone"));
        mTitleHelpRegion->setUri(QStringLiteral("presets"));
    }
}

// Without a device nothing is registered or removed, and mObserving keeps its value. When the
// panel has no editor host, its top-level window is passed instead.
void CuesEditorPanel::RegisterObservers(bool add)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    if (add) {
        EditorHost *window = editorWindow();
        device->WebSocketObserverAdd(this, window ? EditorHostObject(window) : this->window(), kObserved);
    } else {
        device->WebSocketObserverRemove(this, kObserved);
    }
    mObserving = add;
}

// Sets the panel up afresh for the list that data names. mStackName has to come early, because the
// record paths, the property panels and each poll request use it; observing and polling start once
// the list and the columns are in place.
void CuesEditorPanel::PanelDidBecomeActive()
{
    mStackGone = false;
    // The remembered numbers go together with the rows: the new rows start with no live text, so
    // there is nothing left from the last reply to empty.
    mObjectList->DeleteAllRows();
    mLiveNumbers.clear();
    mObjectList->columnToSort = 1;
    mObjectList->hoverColumn = 0;
    // The count is checked because the panel can become active more than once, and the tab is gone
    // after the first time.
    if (mCueIdiom && mTabButtons->count() > kZoneSettingsTab)
        mTabButtons->removeTab(kZoneSettingsTab);
    mStackName = data.isValid() && !data.isNull() ? data.toString() : QString();
    if (mPropertiesPanel)
        mPropertiesPanel->stackName = mStackName;
    if (mZonePanel)
        mZonePanel->stackName = mStackName;
    EditorHost *window = editorWindow();
    // The window's flag is a request for one opening: a preset panel clears it as it takes it, so
    // the next opening starts on the General tab again.
    if (window && window->pages().selectZoneSettings && !mCueIdiom) {
        window->pages().selectZoneSettings = false;
        ShowTabPanel(kZoneSettingsTab);
    } else {
        ShowTabPanel(kGeneralTab);
    }
    const QString folder = mStackName.isEmpty() ? QString() : mStackName + QLatin1Char('/');
    if (!mCueIdiom) {
        // The zone's settings are a record of their own, number 0 in the presets folder, or in
        // presets/Main/ for a stack named Main. The id and the directory are set before the load
        // is requested, since they say which record is meant.
        mZone = std::make_shared<ZoneResource>(-1);
        mZone->resID = 0;
        mZone->directory = QStringLiteral("presets/") + folder;
        if (window)
            window->RequestLoadResource(mZone, this, QVariant());
    }
    // The folder brings its own trailing slash: stack Main gives cues/Main/, and no stack gives
    // cues/. Path and resource name are set before the listing is refreshed, so that it is this
    // list that gets read.
    mObjectList->path = (mCueIdiom ? QStringLiteral("cues/") : QStringLiteral("presets/")) + folder;
    mObjectList->resourceName = mCueIdiom ? QStringLiteral("Cue") : QStringLiteral("Preset");
    mObjectList->RefreshListing(-1);
    ClearFields();
    UpdatePanelTitle();
    // A preference that was never stored reads as 0, and 0 is the one value that passes true.
    SetWindowOrientation(PreferencesModule::IntegerValue(QStringLiteral("CueListOrientation"), 0) == 0);
    // The stored widths come back as last left; until the device's next status
    // the live column follows whether this show runs (offline none ever comes).
    ShowLiveColumn(window && window->isActive());
    RegisterObservers(true);
    StartPolling();
    // The page about to be launched holds no cue yet, so the note of what was last sent is emptied
    // first; otherwise the same cue could be taken as already shown.
    mLastCueData.clear();
    LaunchPage();
}

// The counterpart of PanelWillBeSuspended: polling, the capture panel and the observers come back,
// while the rows and the stack name stay as they were. Once mStackGone is set nothing is
// restarted; only PanelDidBecomeActive clears it here.
void CuesEditorPanel::PanelDidResume()
{
    if (mStackGone)
        return;
    StartPolling();
    if (mCapturePanel)
        mCapturePanel->HandlePanelResumed();
    RegisterObservers(true);
    EditorHost *window = editorWindow();
    // The request is used up in both idioms, but only a preset panel has a Zone Settings tab to
    // show.
    if (window && window->pages().selectZoneSettings) {
        window->pages().selectZoneSettings = false;
        if (!mCueIdiom)
            ShowTabPanel(kZoneSettingsTab);
    }
    mLastCueData.clear();
}

// Polling and observing stop before an open edit is applied to the selected row. The result is
// true in each case, so an edit does not hold up the suspension.
bool CuesEditorPanel::PanelWillBeSuspended()
{
    mWebLibView->SendMessage(QStringLiteral("cueEditorSuspended"));
    StopPolling();
    RegisterObservers(false);
    if (mCapturePanel)
        mCapturePanel->HandlePanelSuspended();
    if (touched())
        DoApply(mObjectList->selectedRow());
    return true;
}

void CuesEditorPanel::PanelMayLeave(std::function<void(bool)> done)
{
    MayGo(std::move(done), false);
}

void CuesEditorPanel::PanelMayClose(std::function<void(bool)> done)
{
    // The close applies as leaving does, with the same question, and waits
    // for the store: a failure keeps the window on the edit.
    MayGo(std::move(done), true);
}

// Answers true at once when there is nothing to apply: no edit, an override in force, or a
// selected row without data. Otherwise done is kept, and the answer comes later through
// AnswerClose. Leaving and closing differ only in mCloseWaitsForStore.
void CuesEditorPanel::MayGo(std::function<void(bool)> done, bool closing)
{
    // Leaving applies, with the overwrite question before the page goes
    // (after the page has given the cue's contents); Cancel keeps the edit.
    const int row = mObjectList->selectedRow();
    if (!touched() || mTouchedOverride || !mObjectList->rowData(row)) {
        done(true);
        return;
    }
    // A callback still waiting from an earlier call is answered with true before it is replaced,
    // so that caller is not left without an answer.
    AnswerClose(true);
    mCloseAnswer = std::move(done);
    mCloseWaitsForStore = closing;
    // Applying comes last: the callback and the flag have to be in place in case the answer is
    // given before ApplyRow returns.
    ApplyRow(row, true);
}

// Does nothing when no callback waits, so it may be called freely. The member is emptied and the
// flag reset before the callback runs; if the callback leads back here it is not run twice, and a
// new MayGo begun from it keeps its own values.
void CuesEditorPanel::AnswerClose(bool go)
{
    if (const std::function<void(bool)> answer = std::exchange(mCloseAnswer, nullptr)) {
        mCloseWaitsForStore = false;
        answer(go);
    }
}

void CuesEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    RegisterObservers(false);
}

// Polling ends before the base class handles the event, so no further request is sent while the
// panel closes.
void CuesEditorPanel::closeEvent(QCloseEvent *event)
{
    StopPolling();
    MVEditorPanel::closeEvent(event);
}

void CuesEditorPanel::keyPressEvent(QKeyEvent *event)
{
    // Return a field leaves presses the default button (Apply while enabled),
    // Escape Revert, as on every record page; Escape leaves the contents page
    // alone. Every key that reaches the panel itself stops here.
    const bool contentsEscape = event->key() == Qt::Key_Escape && mWebLibView && mWebLibView->isVisible();
    if (!contentsEscape)
        NumberedRecordActions::PressFormKey(event, mApplyButton, mRevertButton);
    event->accept();
}

// The payload is not used; a message is just a sign that something changed. STAT can show or hide
// the live column, while the other two identifiers reload the list, and only while the show is
// active.
void CuesEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &)
{
    if (mStackGone)
        return;
    EditorHost *window = editorWindow();
    const bool active = window && window->isActive();
    if (identifier == WebSocketMessages::STAT)
        ShowLiveColumn(active);
    else if ((identifier == WebSocketMessages::CULC || identifier == WebSocketMessages::PREC) && active)
        mObjectList->RefreshListing(-1);
}

// Brings the buttons and the capture panel in line with the edit state. For a touched new record
// they read Save and Cancel, both enabled; for a touched stored one they read Apply and Revert,
// with Revert enabled only if the row has a resCopy.
void CuesEditorPanel::UpdateTouched(bool touched)
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(mObjectList->selectedRow());
    // 0 is a valid cue number, so a negative value is what stands for no new record.
    const bool isNew = mNewResource >= 0;
    mApplyButton->setText(isNew ? QStringLiteral("Save") : QStringLiteral("Apply"));
    mRevertButton->setText(isNew ? QStringLiteral("Cancel") : QStringLiteral("Revert"));
    // Apply is the default button only while there is something to apply, which is what lets
    // Return press it.
    mApplyButton->setDefault(touched);
    mApplyButton->setEnabled(touched);
    mRevertButton->setEnabled(touched && (isNew || (rd && rd->resCopy)));
    // Capturing into an edited or never stored cue is refused there.
    if (mCapturePanel)
        mCapturePanel->ChangeTouchedState(touched, isNew);
}

bool CuesEditorPanel::HandlesCommand(const QString &name) const
{
    return name == u"FileNew";
}

// Accepts the same single name as HandlesCommand, so a command added to one has to be added to the
// other. False tells the caller that the command was not taken.
bool CuesEditorPanel::RunCommand(const QString &name, int)
{
    if (name != u"FileNew")
        return false;
    DoNewCue();
    return true;
}

// The action is found by its name in the registry and not owned by the panel, so its text and
// enabled state are set again each time; without a registered action nothing happens.
void CuesEditorPanel::MenuBarSelected()
{
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        action->setEnabled(true);
        action->setText(mCueIdiom ? QStringLiteral("New Cue…") : QStringLiteral("New Preset…"));
    }
}
