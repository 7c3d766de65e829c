/*
 * Builds the ports page and keeps its rows in step with the configuration, the device and the
 * window. CopyToFields fills mModel from the container's configuration and makes one list row per
 * tag; the paint handlers then read everything from the model by row. ActivatePanel connects the
 * page to device messages, window messages and the blink clock, and disconnects it again. Module
 * reports go into mModel and LED reports into mLEDs, and just the rows or cells they change are
 * repainted. Popovers report through Notify, which repaints their rows and has the container
 * compare its configuration.
 */
#include "settings/ports/PortSettingsPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Popover.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/PanelLabels.h"
#include "settings/ports/PortFunctionOptionsWindow.h"
#include "settings/ports/PortListModel.h"
#include "settings/ports/PortNameEditorWindow.h"
#include "show/config/ShowConfig.h"

#include <QLabel>

namespace {

} // namespace

// SpokenRowText compares a port's live colour with this one to say "LED off", so it has to stay
// the colour that unlit LEDs really take.
QColor PortSettingsPanel::UnlitLEDColor()
{
    return IndicatorCore::DarkColor();
}

PortSettingsPanel::PortSettingsPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Port/Module Settings"), this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mPortLabel(new HeadingLabel(this))
    , mLabelLabel(new HeadingLabel(this))
    , mTypeLabel(new HeadingLabel(this))
    , mFunctionLabel(new HeadingLabel(this))
    , mTypeSyncButton(new SuperSpriteButton(this))
    , mPortList(new SuperListBox(new PortListModel, this))
    , mListCaption(new ListControlFillerBar(this))
{
    setObjectName(QStringLiteral("PortSettingsPanel"));
    resize(408, 370);

    mTitleLabel->setGeometry(12, 8, 163, 20);
    mTitleHelpRegion->setGeometry(12, 8, 163, 20);
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("module-settings"));
    mTitleHelpRegion->setHelpIcon(true);
    const struct
    {
        HeadingLabel *label;
        const char *text;
        int width;
    } headings[] = { { mPortLabel, "Port", 60 }, { mLabelLabel, "Label", 60 }, { mTypeLabel, "Type", 60 },
                     { mFunctionLabel, "Function", 80 } };
    for (const auto &heading : headings) {
        heading.label->setLabel(QString::fromLatin1(heading.text));
        // Just the top, width and height last: LayoutColumns moves each heading sideways to the
        // middle of its column and keeps its y.
        heading.label->setGeometry(20, 32, heading.width, 27);
    }
    mTypeSyncButton->setGeometry(228, 44, 16, 16);
    mTypeSyncButton->setSprite(Pictures::Get(QStringLiteral("Sync_Sprite"), this));
    mTypeSyncButton->setDarkSprite(Pictures::Get(QStringLiteral("Sync_Sprite_Dark"), this));
    mTypeSyncButton->setAccessibleName(QStringLiteral("Set the port types from the installed modules"));
    mTypeSyncButton->setVisible(false);
    mTypeSyncButton->setEnabled(false);
    connect(mTypeSyncButton, &SuperSpriteButton::Action, this, &PortSettingsPanel::DoModuleSync);

    mPortList->setObjectName(QStringLiteral("PortList"));
    mPortList->setAccessibleName(QStringLiteral("Ports"));
    mPortList->setDefaultRowHeight(kRowHeight);
    mPortList->setHeaderHidden(true);
    mPortList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mPortList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPortList->setMultipleSelection(false);
    mPortList->setMouseTracking(true);
    // The cast holds because the constructor gave the list a PortListModel; another model class
    // there would make it invalid.
    static_cast<PortListModel *>(mPortList->listModel())->setSpokenText([this](int row) {
        return SpokenRowText(row);
    });
    mPortList->handlers.PaintCellBackground = [this](QPainter *g, int row, int) {
        return PortList_PaintCellBackground(g, row);
    };
    mPortList->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) {
        return PortList_PaintCellText(g, row);
    };
    mPortList->handlers.MouseDown = [this](int x, int y) { return PortList_MouseDown(x, y); };
    connect(mPortList, &SuperListBox::MouseMove, this, &PortSettingsPanel::PortList_MouseMove);
    connect(mPortList, &SuperListBox::MouseExit, this, &PortSettingsPanel::PortList_MouseExit);
    connect(mPortList, &SuperListBox::DoublePressed, this, &PortSettingsPanel::PortList_DoublePressed);
    // The columns depend on the list's width and font, so they are worked out again when the list
    // opens as well as on every resize.
    connect(mPortList, &SuperListBox::Opening, this, &PortSettingsPanel::LayoutColumns);
}

PortSettingsPanel::~PortSettingsPanel()
{
    // Unregisters while the members still exist: the observer lists and the blink clock hold this
    // pointer. Called from a destructor, the virtual call runs this class's own version.
    ActivatePanel(false);
    // An open popover edits the container's tree through this page: it goes with it.
    if (mFunctionPopover) {
        // The delegate is dropped before the close, since closing sends "WINDOW_CLOSED" and Notify
        // would then repaint rows and call the container in the middle of teardown. The name
        // popover below is treated the same way.
        if (auto *window = qobject_cast<PortFunctionOptionsWindow *>(mFunctionPopover->content()))
            window->DropDelegate();
        mFunctionPopover->close();
    }
    if (mLabelPopover) {
        if (auto *window = qobject_cast<PortNameEditorWindow *>(mLabelPopover->content()))
            window->DropDelegate();
        mLabelPopover->close();
    }
}

// Null when the page has no parent panel or one of another class, so callers test the result
// before using it.
MVConfigEditorPanel *PortSettingsPanel::container() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

void PortSettingsPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    // At the initial 408 by 370 the list becomes 384 wide and 285 high. The lower limits of 100
    // and 60 keep it from collapsing or going negative in a very small panel.
    mPortList->setGeometry(12, 65, qMax(width() - 24, 100), qMax(height() - 65 - 20, 60));
    // QRect::bottom() is the last pixel inside the list, so the bar overlaps the list by one
    // pixel. At a height of 370 the list ends at 349, and the bar of 21 runs from there to the
    // panel's edge.
    mListCaption->setGeometry(12, mPortList->geometry().bottom() + 1 - 1, mPortList->width(), 21);
    LayoutColumns();
}

void PortSettingsPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *host = container();
    if (!host || !host->config())
        return;
    EditorHost *window = editorWindow();
    mIsActive = window && window->isActive();
    // A refill records the warning areas afresh.
    mToolTips.Clear();
    // Fill has to come before the title and the row tags, which are both read from the filled
    // model.
    mModel.Fill(host->config());
    mTitleLabel->setText(mModel.Title());
    mPortList->DeleteAllRows();
    // List rows are added in the order of the model's tags, because painting looks a tag up by
    // list row and repainting looks a row up by tag. Skipping or inserting a row here would shift
    // every later one.
    for (const qint64 tag : mModel.rowTags()) {
        const int row = tag == PortTableModel::kUnavailableHeader ? mPortList->AddSection(QString())
                                                                  : mPortList->AddRow(QStringLiteral(" "));
        mPortList->setRowData(row, tag);
    }
    CheckSyncButtonVisibility();
}

void PortSettingsPanel::CopyFromFields(const QVariant &)
{
    // Every edit is already in the container's configuration.
}

void PortSettingsPanel::SelectSubpanel(const QString &name)
{
    // The container hands over the window's remembered item and clears it
    // first; a call without one reads the window's.
    EditorHost *window = editorWindow();
    // The item is a row number counted from 1: "3" selects row 2. Text that is not a number, zero
    // and negative numbers change nothing and leave the window's remembered item alone.
    const QString item = !name.isEmpty() || !window ? name : window->pages().lastHardwareSubpanelName;
    bool ok = false;
    const int n = item.toInt(&ok);
    if (!ok || n <= 0)
        return;
    if (n - 1 < mPortList->RowCount())
        mPortList->setSelectedRow(n - 1);
    // Used up even when the number lies past the last row, so it does not select a row on a later
    // call.
    if (window)
        window->pages().lastHardwareSubpanelName.clear();
}

void PortSettingsPanel::CheckTouched()
{
    if (MVConfigEditorPanel *host = container())
        host->CheckTouched();
}

void PortSettingsPanel::CheckSyncButtonVisibility()
{
    // Two separate conditions: the button shows while the window is live, and can be pressed when
    // the model has module types to take over.
    mTypeSyncButton->setEnabled(mModel.SyncWanted());
    mTypeSyncButton->setVisible(mIsActive);
}

void PortSettingsPanel::DoModuleSync()
{
    for (const qint64 port : mModel.ModuleSync())
        RepaintPort(port);
    CheckTouched();
    CheckSyncButtonVisibility();
    RebuildToolTips();
}

void PortSettingsPanel::RebuildToolTips()
{
    // Painting records the areas again, so clearing them must go together with a repaint of all
    // cells.
    mToolTips.Clear();
    mPortList->InvalidateAllCells();
}

void PortSettingsPanel::RepaintRow(int row)
{
    // Takes -1 for "no row", which lets callers pass an unset selected row or the result of a
    // failed tag lookup without testing it.
    if (row >= 0 && row < mPortList->RowCount())
        mPortList->InvalidateRow(row);
}

void PortSettingsPanel::RepaintPort(qint64 port)
{
    RepaintRow(mModel.RowOfTag(port));
}

void PortSettingsPanel::RepaintLED(qint64 port)
{
    const int row = mModel.RowOfTag(port);
    if (row < 0)
        return;
    // The viewport scrolls by whole rows: with row 2 at the top, row 5 starts at (5 - 2) * 48 =
    // 144. The small rectangle is what lets PortList_PaintCellText leave out the other cells.
    mPortList->viewport()->update(
        QRect(portColumnLeft, (row - mPortList->scrollPosition()) * kRowHeight, portColumnWidth, kRowHeight));
}

void PortSettingsPanel::PanelDidBecomeActive()
{
    ActivatePanel(true);
}

void PortSettingsPanel::PanelWillBecomeInactive()
{
    // Pending edits are applied before the page disconnects from the device and the window.
    if (MVConfigEditorPanel *host = container(); host && host->touched())
        host->ApplyChanges();
    ActivatePanel(false);
}

void PortSettingsPanel::ActivatePanel(bool active)
{
    // Repeated calls with the same state are harmless: nothing is registered twice. A repeated
    // deactivation still cancels a pending tool tip.
    if (active == mRegistered) {
        if (!active)
            mToolTips.Cancel();
        return;
    }
    mRegistered = active;
    Morvantis *device = morvantis();
    EditorHost *window = editorWindow();
    const QList<quint32> messages = { WebSocketMessages::STAT, WebSocketMessages::FPIN };
    if (active) {
        if (device)
            device->WebSocketObserverAdd(this, this->window(), messages);
        if (window)
            window->DelegateAdd(this);
        BlinkClock::instance().Listen(this, [this](int phase) { BlinkStep(phase); });
        return;
    }
    if (device)
        device->WebSocketObserverRemove(this, messages);
    if (window)
        window->DelegateRemove(this);
    // The clock's callback captures this page, so it must be removed before the page goes away.
    BlinkClock::instance().Unlisten(this);
    mToolTips.Cancel();
}

void PortSettingsPanel::BlinkStep(int phase)
{
    // LED states exist for ports 0 to 7; a model with fewer ports steps just those it has.
    const qint64 ports = qMin<qint64>(mModel.portCount(), 8);
    for (qint64 j = 0; j < ports; ++j)
        if (mLEDs.Step(int(j), phase))
            RepaintLED(j);
}

void PortSettingsPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    // A message that reaches a closed page makes the page unregister itself instead of touching
    // its controls.
    if (closed()) {
        ActivatePanel(false);
        return;
    }
    if (!data)
        return;
    if (identifier == WebSocketMessages::STAT) {
        SystemStatus status;
        status.SetStringValue(false, *data);
        // A status whose board ID has its top four bits clear is ignored: 0x0FFF is skipped,
        // 0x1000 is read.
        if ((status.boardID() & 0xF000) == 0)
            return;
        EditorHost *window = editorWindow();
        const bool running = window && window->isActive();
        bool changed = false;
        for (int slot = 0; slot < SystemStatus::ModuleSlotCount; ++slot) {
            if (!mModel.TakeModule(slot, status.moduleMap(slot), running))
                continue;
            // A module slot's number is also its port's tag. A change in a slot without a row is
            // kept in the model but needs no repaint and no new warnings.
            if (mModel.RowOfTag(slot) >= 0) {
                changed = true;
                RepaintPort(slot);
            }
        }
        if (changed) {
            // The Type cells' warnings follow the map.
            mToolTips.Clear();
            CheckSyncButtonVisibility();
        }
    } else if (identifier == WebSocketMessages::FPIN) {
        FrontPanelInfo info;
        // The port LEDs start at the panel's indicator 4, so slot 0 reads indicator 4 and slot 3
        // reads indicator 7.
        info.SetStringValue(false, *data);
        // The live colour follows at once; the clock's next step flashes it.
        for (int k = 0; k < IndicatorCore::SlotLEDs::kSlots; ++k)
            if (mLEDs.Take(k, info.pcbIndicators(k + 4), BlinkClock::phase()))
                RepaintLED(k);
    }
}

void PortSettingsPanel::Notify(const QVariant &, const QString &name, const QVariant &value)
{
    if (closed())
        return;
    if (name == QLatin1String("WINDOW_CLOSED")) {
        mCloseClickTime = SystemHooks::NowMSecsSinceEpoch() * 1000;
        mLabelPopover = nullptr;
        mFunctionPopover = nullptr;
        // The row index is reset before the repaint, so the cell is painted as closed. The message
        // does not say which popover closed, so both are handled; the unset one is -1 and repaints
        // nothing.
        RepaintRow(std::exchange(mSelectedLabelRow, -1));
        RepaintRow(std::exchange(mSelectedFunctionRow, -1));
        CheckTouched();
        RebuildToolTips();
    } else if (name == QLatin1String("DATA_CHANGED")) {
        RepaintRow(mSelectedLabelRow);
        RepaintRow(mSelectedFunctionRow);
        CheckTouched();
        RebuildToolTips();
    } else if (name == QLatin1String("ISACTIVE_CHANGED")) {
        if (value.toBool() == mIsActive)
            return;
        // The live flag decides between LED and dashed ring in each port cell, hence the repaint
        // of all cells.
        mIsActive = value.toBool();
        mPortList->InvalidateAllCells();
        CheckSyncButtonVisibility();
    } else {
        DebugExtensions::Log(QStringLiteral("Unhandled delegate message \"%1\"").arg(name));
    }
}
