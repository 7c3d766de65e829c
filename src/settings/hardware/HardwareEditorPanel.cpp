/*
 * Fills the hardware source list, makes the page that belongs to a row's name, and folds the
 * device's STAT reports into the module map the list painting reads. A row the user picks passes
 * SettingListBox_UserChanged, which may refuse it, before ShowRow; a remembered page is restored
 * by BuildSourceList instead. Both GetPanelForRow and AdjustLayout depend on mAllowPanelScrolling:
 * the first sets it along with the new page, the second uses it to size that page. Observer
 * registration goes through ActivatePanel, whose flag keeps adds and removes paired.
 */
#include "settings/hardware/HardwareEditorPanel.h"

#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/DeviceExtensions.h"
#include "editor/EditorHost.h"
#include "editor/config/ModelEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "settings/hardware/AudioEditorPanel.h"
#include "settings/hardware/HardwareSourceListModel.h"
#include "settings/hardware/LCDDisplayEditorPanel.h"
#include "settings/hardware/TouchscreenEditorPanel.h"
#include "show/config/ShowConfig.h"


namespace {

const QString kModelRowText = QStringLiteral(" ");
const QString kPortsPanelClass = QStringLiteral("PortSettingsPanel");

bool InModelBlock(qint64 row)
{
    return row >= HardwareEditorPanel::FirstModelRow && row <= HardwareEditorPanel::LastModelRow;
}

} // namespace

HardwareEditorPanel::HardwareEditorPanel(QWidget *parent)
    : SettingsSectionPanel(QStringLiteral("Hardware Settings"), QStringLiteral("Nav_Setting_Model"),
                           QStringLiteral("hardware"), new HardwareSourceListModel, parent)
{
    // The member starts as zeros, and a zero would count as a reported module, so the slots are
    // marked unknown before anything is painted.
    mModuleMap.fill(kUnknownModule);
    setObjectName(QStringLiteral("HardwareEditorPanel"));
    SuperListBox *list = SettingListBox();
    list->setAccessibleName(QStringLiteral("Hardware settings pages"));
    static_cast<HardwareSourceListModel *>(list->listModel())->setSpokenText([this](int row) {
        return SpokenRowText(row);
    });
    // The tile is highlighted as one piece, so a move into, out of or within it needs all five
    // rows repainted, not just the row left and the row entered.
    list->handlers.SelectionWillChange = [this](int, int) {
        RedrawModelBlock();
        return false;
    };
    list->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return SettingListBox_PaintCellBackground(g, row, column);
    };
    list->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) {
        return SettingListBox_PaintCellText(g, row);
    };
    connect(list, &SuperListBox::UserChanged, this, &HardwareEditorPanel::SettingListBox_UserChanged);
}

HardwareEditorPanel::~HardwareEditorPanel()
{
    // The device was given a pointer to this object, so it has to be withdrawn before the object
    // goes. If the panel is already inactive, the flag makes this a no-op.
    ActivatePanel(false);
}

void HardwareEditorPanel::ConfigPanelDidBecomeActive()
{
    SettingsSectionPanel::ConfigPanelDidBecomeActive();
    ActivatePanel(true);
}

void HardwareEditorPanel::PanelWillBecomeInactive()
{
    ActivatePanel(false);
    SettingsSectionPanel::PanelWillBecomeInactive();
}

void HardwareEditorPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    // The flag changes only when a device is there, so a call made before one is connected does
    // not block a later registration. A repeated call with the same state does nothing.
    if (!device || active == mRegistered)
        return;
    mRegistered = active;
    if (active)
        device->WebSocketObserverAdd(this, window(), { WebSocketMessages::STAT });
    else
        device->WebSocketObserverRemove(this, { WebSocketMessages::STAT });
}

void HardwareEditorPanel::resizeEvent(QResizeEvent *event)
{
    SettingsSectionPanel::resizeEvent(event);
    AdjustLayout();
}

void HardwareEditorPanel::ApplyChanges()
{
    SettingsSectionPanel::ApplyChanges();
    // The tile, the Ports label and its warning are worked out while painting, so a repaint is
    // what brings them up to date after an apply.
    SettingListBox()->InvalidateAllCells();
}

void HardwareEditorPanel::BuildSourceList()
{
    SuperListBox *list = SettingListBox();
    // The list is filled once; later calls leave its rows and selection alone. The order of the
    // rows added below must match the Row enum, since painting and the spoken texts use those
    // numbers.
    if (!config() || list->RowCount() > 0)
        return;
    list->DeleteAllRows();
    list->AddSection(QStringLiteral("Model"));
    // The single blank is more than filler: painting recognises the tile's rows by it, and
    // GetPanelForRow takes it as the name of the model page.
    for (int row = FirstModelRow; row <= LastModelRow; ++row)
        list->AddRow(kModelRowText);
    list->AddSection(QStringLiteral("Settings"));
    list->AddRow(QStringLiteral("Audio"));
    list->AddRow(QStringLiteral("Display"));
    list->AddRow(QStringLiteral("Ports"));

    EditorHost *window = editorWindow();
    const QString name = window ? window->pages().lastHardwarePanelName : QString();
    if (name.isEmpty())
        return;
    // Five rows share the blank name, so the tile is addressed by its first row instead of by a
    // search.
    const int row = name == kModelRowText ? int(FirstModelRow) : list->FindRowByName(name, 0);
    if (row >= 0) {
        list->setSelectedRow(row);
        // Recorded by hand because no user change took place; pressing the restored row again then
        // counts as no change.
        mLastRow = row;
    }
    MVEditorPanel *next = GetPanelForRow(name);
    if (!next) {
        // A name that opens no page has no detail either.
        window->pages().lastHardwareSubpanelName.clear();
        ShowPage(nullptr);
        return;
    }
    // The page gets its device, window and parent before it is shown, because pages look up their
    // config through parentPanel. Values the page already has are kept.
    if (!next->morvantis())
        next->setMorvantis(morvantis());
    if (!next->editorWindow())
        next->setEditorWindow(window);
    if (!next->parentPanel)
        next->parentPanel = this;
    ShowPage(next);
    // The exchange empties the remembered name while reading it, so a subpage is restored once and
    // not again on a later visit.
    next->SelectSubpanel(std::exchange(window->pages().lastHardwareSubpanelName, QString()));
}

MVEditorPanel *HardwareEditorPanel::GetPanelForRow(const QString &name)
{
    // A page that may not scroll is stretched to the view by AdjustLayout; one that may keeps its
    // own height.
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
        // With no show config or no preferred model the number is 0, and the touchscreen page is
        // the default.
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

void HardwareEditorPanel::PageShown()
{
    AdjustLayout();
}

void HardwareEditorPanel::SettingListBox_UserChanged()
{
    const int row = SettingListBox()->selectedRow();
    // The model tile is one page however many of its rows are pressed.
    if (row == mLastRow || (InModelBlock(row) && InModelBlock(mLastRow)))
        return;
    // On a refusal ShowRow is not reached, and the tile is repainted so that its highlight matches
    // the selection again.
    if (!ApplyBeforeLeaving()) {
        RedrawModelBlock();
        return;
    }
    ShowRow(row);
}

QString *HardwareEditorPanel::RememberedPage()
{
    EditorHost *window = editorWindow();
    return window ? &window->pages().lastHardwarePanelName : nullptr;
}

MVEditorPanel *HardwareEditorPanel::MakePage(const QString &name)
{
    return GetPanelForRow(name);
}

void HardwareEditorPanel::AdjustLayout()
{
    MVEditorPanel *shown = page();
    if (!shown)
        return;
    if (mAllowPanelScrolling) {
        ScrollView()->setContentHeight(shown->height());
        return;
    }
    // The page fills the view less 16 pixels but keeps at least 200: a view 500 high gives 484, a
    // view 150 high gives 200 and so content taller than the view.
    const int height = qMax(200, ScrollView()->height() - 16);
    shown->resize(shown->width(), height);
    ScrollView()->setContentHeight(height);
}

void HardwareEditorPanel::PanelHeightChanged()
{
    if (page())
        ScrollView()->setContentHeight(page()->height());
}

bool HardwareEditorPanel::IsRowSelected(int row) const
{
    const int selected = SettingListBox()->selectedRow();
    // With row 3 selected, rows 1 to 5 all answer true, which is what lights the whole tile.
    if (InModelBlock(row))
        return InModelBlock(selected);
    return row == selected && selected >= 0;
}

void HardwareEditorPanel::RedrawModelBlock()
{
    for (int row = FirstModelRow; row <= LastModelRow; ++row)
        SettingListBox()->InvalidateRow(row);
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
    // A report whose board ID has its top four bits clear is ignored: 0x0F12 is dropped, 0x1012 is
    // used.
    if ((status.boardID() & 0xF000) == 0)
        return;
    EditorHost *window = editorWindow();
    const bool running = window && window->isActive();
    bool changed = false;
    // The map has eight entries, so ModuleSlotCount must not exceed eight. Unchanged slots are
    // skipped, and a report that changes none causes no repaint.
    for (int slot = 0; slot < SystemStatus::ModuleSlotCount; ++slot) {
        // The map of a show that is not running stays unknown.
        const quint8 module = running ? status.moduleMap(slot) : kUnknownModule;
        if (module == mModuleMap[size_t(slot)])
            continue;
        mModuleMap[size_t(slot)] = module;
        changed = true;
    }
    if (changed)
        SettingListBox()->InvalidateAllCells();
}
