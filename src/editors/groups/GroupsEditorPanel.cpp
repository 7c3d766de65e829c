#include "editors/groups/GroupsEditorPanel.h"

#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/splitter/SmartSplitter.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListBoxAdapter.h"
#include "editors/groups/GroupPropertiesPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace { } // namespace

GroupsEditorPanel::GroupsEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Group List"), this))
    , mObjectList(new MVResourceListBox)
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("DeleteButton"), nullptr,
                                           QStringLiteral("Delete Group")))
    , mListCaption(new ListControlFillerBar)
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"),
                                        nullptr, QStringLiteral("New Group")))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("SettingsButton"), nullptr,
                                             QStringLiteral("Extras")))
    , mScrollView(new ScrollContainer)
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mLoadIndicator(new StatusWheel(this))
    , mSplitter(new SmartSplitter(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("GroupsEditorPanel"));
    resize(620, 500);
    mTitleHelpRegion->setInternalLinkHandler(
        [this](const QString &link) { return TitleHelpRegion_InternalLink(link); });

    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(QStringLiteral("Groups"));
    mObjectList->className = QStringLiteral("GroupResource");
    mObjectList->path = QStringLiteral("groups/");
    mObjectList->resourceName = QStringLiteral("Group");
    mObjectList->setColumnCount(4);
    mObjectList->setHeadings({ QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"),
                               QStringLiteral("Channels/Fixtures") });
    mObjectList->setColumnWidths(QStringLiteral("30,72,40%"));
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mObjectList->setContextMenuPolicy(Qt::CustomContextMenu);
    mObjectList->columnToSort = 0;
    mSettingsButton->BuildMenu = [this] {
        return SettingsButton_BuildMenu();
    };

    auto *propertiesPane = new QWidget;
    auto *propertiesLayout = new QVBoxLayout(propertiesPane);
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    propertiesLayout->addWidget(mScrollView);
    NumberedRecordActions::LayOut(this,
                                  { mIconCanvas, QStringLiteral("Nav_Resource_Group"),
                                    QStringLiteral("groups"), mTitleLabel, mTitleHelpRegion, mScrollView,
                                    mLoadIndicator, mObjectList, mNewButton, mDeleteButton, mSettingsButton,
                                    mListCaption, mSplitter, propertiesPane, mRevertButton, mApplyButton,
                                    kSplitterKey });
    connect(mSplitter, &SmartSplitter::UpdateLimits, this, [this] { UpdateSplitterLimits(); });
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { DoNewGroup(false); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this, &GroupsEditorPanel::DeleteSelectedGroup);
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toInt() : -1); });
    connect(mApplyButton, &SuperPushButton::Pressed, this, [this] { DoApply(mObjectList->selectedRow()); });
    connect(mRevertButton, &SuperPushButton::Pressed, this, &GroupsEditorPanel::Revert);
    connect(this, &MVEditorPanel::TouchedChanged, this, &GroupsEditorPanel::Event_TouchedChanged);
    ConnectList();
    mListAdapter = std::make_unique<ResourceListBoxAdapter>(mObjectList);
    mRules = new ResourceListEditorRules(mListAdapter.get(), this);
    mActions = new NumberedRecordActions(this, this, mObjectList, QStringLiteral("Group"));
    SetUpRules();
    UpdateListCaption();
}

GroupsEditorPanel::~GroupsEditorPanel() = default;

// ---- Splitter

void GroupsEditorPanel::UpdateSplitterLimits()
{
    // The properties area keeps at least 100 pixels above its bottom edge.
    const QRect view(mScrollView->mapTo(this, QPoint(0, 0)), mScrollView->size());
    if (view.height() > 0 && isVisible())
        mSplitter->MaxLimit = qMax<qint64>(mSplitter->MinLimit, view.top() + view.height() - 100);
}

void GroupsEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    UpdateSplitterLimits();
    mSplitter->behave();
}

void GroupsEditorPanel::keyPressEvent(QKeyEvent *event)
{
    // Keys the focused control leaves: Return presses the default button
    // (Apply while enabled), Escape the cancel button (Revert).
    if (NumberedRecordActions::PressFormKey(event, mApplyButton, mRevertButton))
        return;
    MVEditorPanel::keyPressEvent(event);
}

void GroupsEditorPanel::ApplySplitterPreference()
{
    NumberedRecordActions::ApplySplitterPreference(mSplitter, kSplitterKey);
}

// ---- Hosting the properties panel

void GroupsEditorPanel::CreateProperties()
{
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new GroupPropertiesPanel;
    connect(mPropertiesPanel, &GroupPropertiesPanel::DataChanged, this,
            &GroupsEditorPanel::DataChangedHandler);
    connect(mPropertiesPanel, &GroupPropertiesPanel::RequestApply, this,
            &GroupsEditorPanel::RequestApplyCallback);
    mScrollView->EmbedPanel(mPropertiesPanel, 0, 0, true);
    // The bar's design place, or nearer the top in a panel too short for it.
    layout()->activate();
    mSplitter->setPosition(kSplitterDesignPosition);
}

// ---- Help link

bool GroupsEditorPanel::TitleHelpRegion_InternalLink(const QString &link)
{
    if (link.right(10).compare(QLatin1String("//example/"), Qt::CaseInsensitive) != 0)
        return false;
    DoNewGroup(true);
    return true;
}
