#include "settings/hardware/HardwareEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/DeviceExtensions.h"
#include "editor/EditorHost.h"
#include "editor/config/ModelEditorPanel.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "settings/hardware/AudioEditorPanel.h"
#include "settings/hardware/HardwareSourceListModel.h"
#include "settings/hardware/LCDDisplayEditorPanel.h"
#include "settings/hardware/TouchscreenEditorPanel.h"
#include "show/config/ShowConfig.h"

#include <QLabel>

namespace {

const QString kModelRowText = QStringLiteral(" ");
const QString kPortsPanelClass = QStringLiteral("PortSettingsPanel");

bool InModelBlock(qint64 row)
{
    return row >= HardwareEditorPanel::FirstModelRow && row <= HardwareEditorPanel::LastModelRow;
}

} // namespace

HardwareEditorPanel::HardwareEditorPanel(QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Hardware Settings"), this))
    , mSettingListBox(new SuperListBox(new HardwareSourceListModel, this))
    , mScrollView(new EditorPanelScrollContainer(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/show.cfg");
    mModuleMap.fill(kUnknownModule);
    setObjectName(QStringLiteral("HardwareEditorPanel"));
    resize(620, 500);

    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_Model"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("hardware"));
    mTitleHelpRegion->setHelpIcon(true);

    mSettingListBox->setObjectName(QStringLiteral("SettingListBox"));
    mSettingListBox->setAccessibleName(QStringLiteral("Hardware settings pages"));
    mSettingListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mSettingListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    static_cast<HardwareSourceListModel *>(mSettingListBox->listModel())->setSpokenText([this](int row) {
        return SpokenRowText(row);
    });
    mSettingListBox->handlers.SelectionWillChange = [this](int, int) {
        RedrawModelBlock();
        return false;
    };
    mSettingListBox->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return SettingListBox_PaintCellBackground(g, row, column);
    };
    mSettingListBox->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) {
        return SettingListBox_PaintCellText(g, row);
    };
    ListPanelFrame::SectionShell(this, mIconCanvas, mTitleLabel, mSettingListBox, mScrollView, mRevertButton,
                                 mApplyButton);
    mScrollView->setContentHeight(0);

    connect(mApplyButton, &SuperPushButton::Pressed, this, &HardwareEditorPanel::ApplyButton_Pressed);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &HardwareEditorPanel::RevertButton_Pressed);
    connect(mSettingListBox, &SuperListBox::UserChanged, this, &HardwareEditorPanel::SettingListBox_UserChanged);
    connect(this, &MVEditorPanel::TouchedChanged, this, &HardwareEditorPanel::Event_TouchedChanged);
}

HardwareEditorPanel::~HardwareEditorPanel()
{
    ActivatePanel(false);
}

void HardwareEditorPanel::ConfigPanelDidBecomeActive()
{
    mScrollView->setMorvantis(morvantis());
    mScrollView->setEditorWindow(editorWindow());
    mScrollView->parentPanel = this;
    mScrollView->NotifyPanelDidBecomeActive();
    ActivatePanel(true);
}

void HardwareEditorPanel::PanelWillBecomeInactive()
{
    ActivatePanel(false);
    if (touched())
        ApplyChanges();
    mScrollView->NotifyPanelWillBecomeInactive();
}

void HardwareEditorPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    if (!device || active == mRegistered)
        return;
    mRegistered = active;
    if (active)
        device->WebSocketObserverAdd(this, window(), { WebSocketMessages::STAT });
    else
        device->WebSocketObserverRemove(this, { WebSocketMessages::STAT });
}

void HardwareEditorPanel::Event_TouchedChanged(bool value)
{
    mApplyButton->setEnabled(value);
    mRevertButton->setEnabled(value);
}

void HardwareEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVConfigEditorPanel::resizeEvent(event);
    AdjustLayout();
}

void HardwareEditorPanel::ApplyButton_Pressed()
{
    ApplyChanges();
}

void HardwareEditorPanel::RevertButton_Pressed()
{
    DoRevert();
}

void HardwareEditorPanel::ApplyChanges()
{
    mApplyRefused = false;
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data())) {
        if (touched() && !delegate->ReadyToApply()) {
            mApplyRefused = true;
            return;
        }
        delegate->DoApply();
    }
    MVConfigEditorPanel::ApplyChanges();
    mSettingListBox->InvalidateAllCells();
}

void HardwareEditorPanel::DoRevert()
{
    if (!config())
        return;
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data()))
        delegate->DoRevert();
    RevertConfig();
}

void HardwareEditorPanel::CopyFromFields(const QVariant &)
{
    DebugExtensions::Assert(config() != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    mScrollView->NotifyCopyFromFields(QVariant());
}

void HardwareEditorPanel::CopyToFields(const QVariant &data, bool flag)
{
    mScrollView->NotifyCopyToFields(data, flag);
    BuildSourceList();
}

void HardwareEditorPanel::BuildSourceList()
{
    if (!config() || mSettingListBox->RowCount() > 0)
        return;
    mSettingListBox->DeleteAllRows();
    mSettingListBox->AddSection(QStringLiteral("Model"));
    for (int row = FirstModelRow; row <= LastModelRow; ++row)
        mSettingListBox->AddRow(kModelRowText);
    mSettingListBox->AddSection(QStringLiteral("Settings"));
    mSettingListBox->AddRow(QStringLiteral("Audio"));
    mSettingListBox->AddRow(QStringLiteral("Display"));
    mSettingListBox->AddRow(QStringLiteral("Ports"));

    EditorHost *window = editorWindow();
    const QString name = window ? window->pages().lastHardwarePanelName : QString();
    if (name.isEmpty())
        return;
    const int row = name == kModelRowText ? int(FirstModelRow) : mSettingListBox->FindRowByName(name, 0);
    if (row >= 0) {
        mSettingListBox->setSelectedRow(row);
        mLastRow = row;
    }
    MVEditorPanel *next = GetPanelForRow(name);
    if (!next) {
        // A name that opens no page has no detail either.
        window->pages().lastHardwareSubpanelName.clear();
        ShowPage(nullptr);
        return;
    }
    if (!next->morvantis())
        next->setMorvantis(morvantis());
    if (!next->editorWindow())
        next->setEditorWindow(window);
    if (!next->parentPanel)
        next->parentPanel = this;
    ShowPage(next);
    next->SelectSubpanel(std::exchange(window->pages().lastHardwareSubpanelName, QString()));
}

MVEditorPanel *HardwareEditorPanel::GetPanelForRow(const QString &name)
{
    if (name == kModelRowText) {
        mAllowPanelScrolling = false;
        return new ModelEditorPanel;
    }
    if (name.compare(QLatin1String("Audio"), Qt::CaseInsensitive) == 0) {
        mAllowPanelScrolling = true;
        return new AudioEditorPanel;
    }
    if (name.compare(QLatin1String("Display"), Qt::CaseInsensitive) == 0) {
        mAllowPanelScrolling = true;
        EditorHost *window = editorWindow();
        ShowConfig *shown = window ? window->showConfig() : nullptr;
        const qint64 model = shown ? shown->PreferredModel() : 0;
        if (model == 0 || DeviceExtensions::IsMorvantis3(model)) {
            auto *touchscreen = new TouchscreenEditorPanel;
            connect(touchscreen, &TouchscreenEditorPanel::HeightChanged, this,
                    &HardwareEditorPanel::PanelHeightChanged);
            return touchscreen;
        }
        return new LCDDisplayEditorPanel;
    }
    if (name.compare(QLatin1String("Ports"), Qt::CaseInsensitive) == 0) {
        mAllowPanelScrolling = false;
        return EditorPanelTable::Shared().Make(kPortsPanelClass);
    }
    return nullptr;
}

void HardwareEditorPanel::ShowPage(MVEditorPanel *next)
{
    mPanel = next;
    mScrollView->ShowPanel(next, data, 0, 0);
    AdjustLayout();
}

void HardwareEditorPanel::SettingListBox_UserChanged()
{
    const int row = mSettingListBox->selectedRow();
    // The model tile is one page however many of its rows are pressed.
    if (row == mLastRow || (InModelBlock(row) && InModelBlock(mLastRow)))
        return;
    if (touched()) {
        ApplyChanges();
        if (mApplyRefused) {
            // The page keeps its edits; the list goes back to it.
            mSettingListBox->setSelectedRow(int(mLastRow));
            RedrawModelBlock();
            return;
        }
    }
    mLastRow = row;
    EditorHost *window = editorWindow();
    MVEditorPanel *next = nullptr;
    if (row < 0) {
        if (window)
            window->pages().lastHardwarePanelName.clear();
    } else {
        const QString name = mSettingListBox->CellText(row, 0);
        if (window)
            window->pages().lastHardwarePanelName = name;
        next = GetPanelForRow(name);
    }
    ShowPage(next);
}

void HardwareEditorPanel::AdjustLayout()
{
    if (!mPanel)
        return;
    if (mAllowPanelScrolling) {
        mScrollView->setContentHeight(mPanel->height());
        return;
    }
    const int height = qMax(200, mScrollView->height() - 16);
    mPanel->resize(mPanel->width(), height);
    mScrollView->setContentHeight(height);
}

void HardwareEditorPanel::PanelHeightChanged()
{
    if (mPanel)
        mScrollView->setContentHeight(mPanel->height());
}

bool HardwareEditorPanel::IsRowSelected(int row) const
{
    const int selected = mSettingListBox->selectedRow();
    if (InModelBlock(row))
        return InModelBlock(selected);
    return row == selected && selected >= 0;
}

void HardwareEditorPanel::RedrawModelBlock()
{
    for (int row = FirstModelRow; row <= LastModelRow; ++row)
        mSettingListBox->InvalidateRow(row);
}

void HardwareEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    if (closed()) {
        ActivatePanel(false);
        return;
    }
    if (identifier != WebSocketMessages::STAT || !data)
        return;
    SystemStatus status;
    status.SetStringValue(false, *data);
    if ((status.boardID() & 0xF000) == 0)
        return;
    EditorHost *window = editorWindow();
    const bool running = window && window->isActive();
    bool changed = false;
    for (int slot = 0; slot < SystemStatus::ModuleSlotCount; ++slot) {
        // The map of a show that is not running stays unknown.
        const quint8 module = running ? status.moduleMap(slot) : kUnknownModule;
        if (module == mModuleMap[size_t(slot)])
            continue;
        mModuleMap[size_t(slot)] = module;
        changed = true;
    }
    if (changed)
        mSettingListBox->InvalidateAllCells();
}
