// The ports table's mouse: a click on the selected row's Label, Type or
// Function cell opens the name popover, the type menu or the function
// popover; the header's delete picture removes the ports the model lacks; a
// double click opens the live module monitor on the row's port. A click that
// arrives within 5 ms of a popover's close is the one that closed it.
#include "settings/ports/PortSettingsPanel.h"

#include "common/SystemHooks.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Popover.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "settings/ports/PortFunctionOptionsWindow.h"
#include "settings/ports/PortNameEditorWindow.h"

#include <QTimer>

namespace {

// The clock counts milliseconds, so the result moves in steps of 1000; it shares its unit with
// mCloseClickTime, which makes the 5000 in PortList_MouseDown 5 ms.
qint64 NowMicroseconds()
{
    return SystemHooks::NowMSecsSinceEpoch() * 1000;
}

// Both ends count: left 100 and width 50 accept 100 to 150. Where two columns share an edge pixel,
// the column tested first in PortList_MouseDown gets it.
bool Within(int x, int left, int width)
{
    return x >= left && x <= left + width;
}

} // namespace

bool PortSettingsPanel::PortList_MouseDown(int x, int y)
{
    if (NowMicroseconds() - mCloseClickTime < 5000)
        return true;
    // For 400 ms after PopupLabelWindow shows the name popover, a click on the table only puts the
    // focus back into the name editor and is used up.
    if (mPopoverFocusTimer && mLabelPopover) {
        if (auto *editor = qobject_cast<PortNameEditorWindow *>(mLabelPopover->content()))
            editor->SetInitialFocus();
        return true;
    }
    mToolTips.Cancel();
    const int row = mPortList->RowFromY(y);
    // This range check has to precede TagOfRow, which answers kUnavailableHeader for a row outside
    // the model and would turn a click on empty space into one on the header.
    if (row < 0 || row >= mPortList->RowCount())
        return false;
    const qint64 tag = mModel.TagOfRow(row);
    // y becomes relative to the header row's own top: row 5 with scroll position 3 takes off two
    // row heights.
    if (tag == PortTableModel::kUnavailableHeader)
        return MouseDownInVirtualPortHeader(x, y - (row - mPortList->scrollPosition()) * kRowHeight,
                                            mPortList->width() - 2);
    // Cells open only on a row that is already selected, so the first click on another row returns
    // false here.
    if (row != mPortList->selectedRow() || tag < 0)
        return false;
    const auto open = [&](int &field) {
        mPortList->setFocus();
        const int previous = mPortList->selectedRow();
        mPortList->setSelectedRow(row);
        field = row;
        if (row != previous)
            RepaintRow(previous);
        RepaintRow(row);
    };
    if (Within(x, labelColumnLeft, labelColumnWidth)) {
        open(mSelectedLabelRow);
        PopupLabelWindow(row);
        return true;
    }
    if (Within(x, typeColumnLeft, typeColumnWidth)) {
        open(mSelectedTypeRow);
        PopupTypeMenu(row);
        // The exchange runs before the call, so mSelectedTypeRow is already -1 when RepaintRow
        // gets the old row number.
        RepaintRow(std::exchange(mSelectedTypeRow, -1));
        return true;
    }
    if (Within(x, functionColumnLeft, functionColumnWidth)) {
        // No open() here: PopupFunctionWindow selects the row itself, once it knows that the
        // port's type has an options window.
        PopupFunctionWindow(row);
        return true;
    }
    return false;
}

bool PortSettingsPanel::MouseDownInVirtualPortHeader(int x, int y, int right)
{
    const QPixmap sprite = Pictures::Get(QStringLiteral("Delete_Sprite"), this);
    // Dividing by the pixel ratio turns the picture's device pixels into the logical pixels of x
    // and y; 32 pixels at ratio 2 give a side of 16.
    const int side = int(sprite.width() / sprite.devicePixelRatio());
    if (!QRect(right - 26, 22, side, side).contains(x, y))
        return false;
    // This edits the config alone; the model's row list still holds the removed ports until Fill
    // runs again.
    mModel.RemoveUnavailablePorts();
    CheckTouched();
    CopyToFields(QVariant(), false);
    return true;
}

void PortSettingsPanel::PortList_MouseMove(int x, int y)
{
    mToolTips.Hover(mPortList->viewport(), QPoint(x, y), mPortList->scrollPosition() * kRowHeight);
}

void PortSettingsPanel::PortList_MouseExit()
{
    mToolTips.Cancel();
}

void PortSettingsPanel::PortList_DoublePressed()
{
    EditorHost *window = editorWindow();
    const qint64 port = mModel.TagOfRow(mPortList->selectedRow());
    // Header rows and no selection open no module.
    if (!window || port < 0)
        return;
    // Tags count ports from 0 and the path counts from 1, so port 0 opens module 1.
    window->NavigateTo(QStringLiteral("Live/Status/I//O Modules/%1").arg(port + 1));
}

Popover *PortSettingsPanel::ShowPopover(QWidget *content, const QSize &size, int row, int left, int width)
{
    auto *popover = new Popover(this);
    popover->setContent(content);
    popover->setContentSize(size);
    QWidget *viewport = mPortList->viewport();
    const int top = (row - mPortList->scrollPosition()) * kRowHeight;
    // The anchor is the cell in viewport coordinates, 4 pixels short at top and bottom.
    popover->ShowAt(viewport, Popover::Bottom, QRect(left, top + 4, width, kRowHeight - 8));
    return popover;
}

void PortSettingsPanel::PopupFunctionWindow(int row)
{
    if (mFunctionPopover || !mModel.config())
        return;
    setFocus();
    const qint64 port = mModel.TagOfRow(row);
    const qint64 type = mModel.EffectiveType(port);
    PortFunctionOptionsWindow *window = PortFunctionOptionsWindow::Make(type, mModel.config(),
                                                                        PortTableModel::PortPath(port), morvantis(),
                                                                        this);
    // Returning before the selection and mSelectedFunctionRow are touched leaves the table as it
    // was when Make yields no window.
    if (!window)
        return;
    const int previous = mPortList->selectedRow();
    mPortList->setSelectedRow(row);
    mSelectedFunctionRow = row;
    if (row != previous)
        RepaintRow(previous);
    RepaintRow(row);
    mFunctionPopover = ShowPopover(window, window->size(), row, functionColumnLeft, functionColumnWidth);
    window->Attach(mFunctionPopover);
}

void PortSettingsPanel::PopupLabelWindow(int row)
{
    if (mLabelPopover || !mModel.config())
        return;
    setFocus();
    const qint64 port = mModel.TagOfRow(row);
    auto *window = new PortNameEditorWindow(mModel.config(), PortTableModel::PortPath(port), morvantis(), this);
    mLabelPopover = ShowPopover(window, window->size(), row, labelColumnLeft, labelColumnWidth);
    window->Attach(mLabelPopover);
    mPopoverFocusTimer = true;
    // Passing this as context drops the timer if the panel is destroyed first, so the lambda can't
    // write to a dead object.
    QTimer::singleShot(400, this, [this] { mPopoverFocusTimer = false; });
}
