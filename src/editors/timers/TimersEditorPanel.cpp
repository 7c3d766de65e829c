// The form, the splitter, the life cycle in the editor window, the touched
// state, and how a timer travels between the panel and its three sub-panels.
#include "editors/timers/TimersEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/files/PreferencesModule.h"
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
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListBoxAdapter.h"
#include "editors/schedule/TimerPanelDate.h"
#include "editors/schedule/TimerPanelTime.h"
#include "editors/timers/TimerPanelHeader.h"
#include "show/records/TimerResource.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <functional>

namespace {

const QList<quint32> kObserved { WebSocketMessages::STAT, WebSocketMessages::TMLC };

// The three sub-panels one below the other, without gaps. The stack takes the
// height its layout asks for whenever a sub-panel's height changed, and tells
// the scroll view.
class SubPanelStack : public QWidget
{
public:
    std::function<void(int)> heightChanged;

    void Relay()
    {
        const int wanted = sizeHint().height();
        if (wanted != height())
            resize(width(), wanted);
        if (heightChanged)
            heightChanged(wanted);
    }

protected:
    bool event(QEvent *event) override
    {
        // The layout has handled the request before the widget hears it.
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest)
            Relay();
        return handled;
    }
};

} // namespace

TimersEditorPanel::TimersEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Timers"), this))
    , mObjectList(new MVResourceListBox)
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"),
                                        nullptr, QStringLiteral("New Timer")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("DeleteButton"), nullptr,
                                           QStringLiteral("Delete Timer")))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("SettingsButton"), nullptr,
                                             QStringLiteral("Extras")))
    , mListCaption(new ListControlFillerBar)
    , mScrollView(new ScrollContainer)
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mLoadIndicator(new StatusWheel(this))
    , mSplitter(new SmartSplitter(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("TimersEditorPanel"));
    resize(620, 500);
    mTitleHelpRegion->setInternalLinkHandler(
        [this](const QString &link) { return TitleHelpRegion_InternalLink(link); });

    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(QStringLiteral("Timers"));
    mObjectList->className = QStringLiteral("TimerResource");
    mObjectList->path = QStringLiteral("timers/");
    mObjectList->resourceName = QStringLiteral("Timer");
    mObjectList->setColumnCount(4);
    mObjectList->setHeadings(
        { QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Details") });
    mObjectList->setColumnWidths(QStringLiteral("30,72,30%"));
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mObjectList->setContextMenuPolicy(Qt::CustomContextMenu);
    mSettingsButton->BuildMenu = [this] {
        return SettingsButton_BuildMenu();
    };

    NumberedRecordActions::LayOut(
        this,
        { mIconCanvas, QStringLiteral("Nav_Trigger_Timer"), QStringLiteral("timers"), mTitleLabel,
          mTitleHelpRegion, mScrollView, mLoadIndicator, mObjectList, mNewButton, mDeleteButton,
          mSettingsButton, mListCaption, mSplitter, mScrollView, mRevertButton, mApplyButton, kSplitterKey });
    connect(mSplitter, &SmartSplitter::UpdateLimits, this, [this] { UpdateSplitterLimits(); });
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { DoNewTimer(false); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this, &TimersEditorPanel::DeleteSelectedTimer);
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toInt() : -1); });
    connect(mApplyButton, &SuperPushButton::Pressed, this, [this] { DoApply(mObjectList->selectedRow()); });
    connect(mRevertButton, &SuperPushButton::Pressed, this, &TimersEditorPanel::RevertButton_Pressed);
    connect(this, &MVEditorPanel::TouchedChanged, this, &TimersEditorPanel::Event_TouchedChanged);
    ConnectList();
    mListAdapter = std::make_unique<ResourceListBoxAdapter>(mObjectList);
    mRules = new ResourceListEditorRules(mListAdapter.get(), this);
    mActions = new NumberedRecordActions(this, this, mObjectList, QStringLiteral("Timer"));
    SetUpRules();
    UpdateListCaption();
}

TimersEditorPanel::~TimersEditorPanel() = default;

// ---- Splitter

void TimersEditorPanel::UpdateSplitterLimits()
{
    // The scroll view keeps at least 100 pixels above its bottom edge.
    const QRect view(mScrollView->mapTo(this, QPoint(0, 0)), mScrollView->size());
    if (view.height() > 0 && isVisible())
        mSplitter->MaxLimit = qMax<qint64>(mSplitter->MinLimit, view.top() + view.height() - 100);
}

void TimersEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    UpdateSplitterLimits();
    mSplitter->behave();
}

void TimersEditorPanel::keyPressEvent(QKeyEvent *event)
{
    // Keys the focused control leaves: Return presses Apply while it is the
    // default button, Escape presses Revert.
    if (NumberedRecordActions::PressFormKey(event, mApplyButton, mRevertButton))
        return;
    MVEditorPanel::keyPressEvent(event);
}

void TimersEditorPanel::ApplySplitterPreference()
{
    NumberedRecordActions::ApplySplitterPreference(mSplitter, kSplitterKey);
}

// ---- Life cycle

void TimersEditorPanel::PanelDidBecomeActive()
{
    mObjectList->DeleteAllRows();
    mObjectList->columnToSort = 1;
    mObjectList->hoverColumn = 0;
    CreateSubPanels();
    mObjectList->RefreshListing(-1);
    ClearTimer();
    ApplySplitterPreference();
    AddObservers();
}

void TimersEditorPanel::PanelDidResume()
{
    AddObservers();
}

void TimersEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    RemoveObservers();
}

bool TimersEditorPanel::PanelWillBeSuspended()
{
    PanelWillBecomeInactive();
    return true;
}

void TimersEditorPanel::AddObservers()
{
    if (Morvantis *device = morvantis())
        device->WebSocketObserverAdd(this, window(), kObserved);
}

void TimersEditorPanel::RemoveObservers()
{
    if (Morvantis *device = morvantis())
        device->WebSocketObserverRemove(this, kObserved);
}

void TimersEditorPanel::CreateSubPanels()
{
    if (mPanelHeader)
        return;
    auto *stack = new SubPanelStack;
    stack->setObjectName(QStringLiteral("SubPanels"));
    auto *column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mPanelHeader = new TimerPanelHeader;
    mPanelTime = new TimerPanelTime;
    mPanelDate = new TimerPanelDate;
    column->addWidget(mPanelHeader);
    column->addWidget(mPanelTime);
    column->addWidget(mPanelDate);
    connect(mPanelHeader, &TimerPanelHeader::DataChanged, this, &TimersEditorPanel::DataChangedHandler);
    connect(mPanelHeader, &TimerPanelHeader::RequestApply, this, &TimersEditorPanel::RequestApplyCallback);
    connect(mPanelTime, &TimerPanelTime::DataChanged, this, &TimersEditorPanel::DataChangedHandler);
    mPanelTime->handlers.TestScript = [this](const QString &script) {
        return TestScriptHandler(script);
    };
    connect(mPanelDate, &TimerPanelDate::DataChanged, this, &TimersEditorPanel::DataChangedHandler);
    stack->heightChanged = [this](int height) {
        mScrollView->setContentHeight(height);
    };
    mSubPanels = stack;
    stack->resize(mScrollView->width(), stack->sizeHint().height());
    mScrollView->EmbedPanel(stack, 0, 0, true);
}

void TimersEditorPanel::LayoutPanels()
{
    // The stack relays itself when a sub-panel's height changes; this only
    // makes the scroll view's height follow at once.
    if (auto *stack = static_cast<SubPanelStack *>(mSubPanels))
        stack->Relay();
}

// ---- Touched state

void TimersEditorPanel::Event_TouchedChanged(bool isTouched)
{
    mActions->ShowFormButtons(mApplyButton, mRevertButton, isTouched, mNewResource >= 0);
}

void TimersEditorPanel::RevertButton_Pressed()
{
    const int row = mObjectList->selectedRow();
    if (row < 0)
        return;
    const bool newTimer = mNewResource >= 0;
    if (newTimer) {
        // The new timer was never stored: it is dropped.
        mNewResource = -1;
        mObjectList->RemoveRow(row);
        ClearTimer();
        UpdateListCaption();
    } else {
        const MVResourceListRowDataRef data = mObjectList->rowData(row);
        if (data->resCopy)
            data->res = data->resCopy->Clone();
        ShowTimer(std::dynamic_pointer_cast<TimerResource>(data->res), false);
    }
    setTouched(false);
    FocusWindow();
    if (!newTimer)
        mObjectList->RefreshRow(row, false);
}

void TimersEditorPanel::FocusWindow()
{
    // No field of the sub-panels keeps the keyboard focus.
    if (QWidget *focused = window()->focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    window()->setFocus(Qt::OtherFocusReason);
}

// ---- Between the panel and its sub-panels

MVResourceListRowDataRef TimersEditorPanel::selectedRowData()
{
    const int row = mObjectList->selectedRow();
    return row >= 0 ? mObjectList->rowData(row) : nullptr;
}

void TimersEditorPanel::ClearTimer()
{
    mViewPath.clear();
    mTimer.reset();
    if (mPanelHeader) {
        mPanelHeader->ClearFields();
        mPanelTime->ClearFields();
        mPanelDate->ClearFields();
    }
    mDeleteButton->setEnabled(false);
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);
    setTouched(false);
    LayoutPanels();
}

void TimersEditorPanel::ShowTimer(const std::shared_ptr<TimerResource> &timer, bool refresh)
{
    mViewPath = timer ? timer->Path() : QString();
    // The very timer shown, handed over again: the fields show it already.
    if (!refresh && timer && timer == mTimer)
        return;
    mTimer = timer;
    if (!mPanelHeader)
        return;
    const QVariant data = QVariant::fromValue(ResourcePtr(timer));
    mPanelHeader->CopyToFields(data, refresh);
    mPanelTime->CopyToFields(data, refresh);
    mPanelDate->CopyToFields(data, refresh);
    LayoutPanels();
}

void TimersEditorPanel::CopyTimerFromFields(const std::shared_ptr<TimerResource> &timer)
{
    if (!mPanelHeader)
        return;
    const QVariant data = QVariant::fromValue(ResourcePtr(timer));
    mPanelHeader->CopyFromFields(data);
    mPanelTime->CopyFromFields(data);
    mPanelDate->CopyFromFields(data);
}

void TimersEditorPanel::DataChangedHandler(const std::shared_ptr<TimerResource> &timer, bool refresh)
{
    const MVResourceListRowDataRef data = selectedRowData();
    if (data) {
        if (data->res == timer) {
            setTouched(!timer->IsEqualTo(data->resCopy.get()));
            if (refresh)
                ShowTimer(timer, true);
            mObjectList->RefreshRowWithResource(timer, false);
        } else {
            DebugExtensions::Assert(QStringLiteral("Resource does not match displayed resource %1, %2, %3")
                                        .arg(data->resID)
                                        .arg(data->res ? data->res->resID : -1)
                                        .arg(timer ? timer->resID : -1));
        }
    }
    LayoutPanels();
}

void TimersEditorPanel::RequestApplyCallback()
{
    if (touched())
        DoApply(mObjectList->selectedRow());
}

bool TimersEditorPanel::TestScriptHandler(const QString &script)
{
    Morvantis *device = morvantis();
    return device && device->TestDravish(script);
}

// ---- Menus

QMenu *TimersEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *duplicate = menu->addAction(QStringLiteral("Duplicate Timer\u2026"));
    duplicate->setData(0);
    duplicate->setEnabled(mObjectList->selectedRow() >= 0);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"))->setData(1);
    return menu;
}

void TimersEditorPanel::SettingsButton_MenuAction(int tag)
{
    if (tag == 0)
        DuplicateShowDialog();
    else if (tag == 1)
        mObjectList->RefreshListing(-1);
}

bool TimersEditorPanel::HandlesCommand(const QString &name) const
{
    return name.compare(QLatin1String("FileNew"), Qt::CaseInsensitive) == 0;
}

bool TimersEditorPanel::RunCommand(const QString &name, int)
{
    if (!HandlesCommand(name))
        return false;
    DoNewTimer(false);
    return true;
}

void TimersEditorPanel::MenuBarSelected()
{
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        action->setEnabled(true);
        action->setText(QStringLiteral("New Timer\u2026"));
    }
}

bool TimersEditorPanel::TitleHelpRegion_InternalLink(const QString &link)
{
    if (link.right(10).compare(QLatin1String("//example/"), Qt::CaseInsensitive) != 0)
        return false;
    DoNewTimer(true);
    return true;
}
