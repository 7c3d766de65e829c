// The group list: cell texts and painting, the live column with its play
// button, selection, the caption bar and the device's "STAT" and "GRLC".
#include "editors/groups/GroupsEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Polygons.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/NumberedRecordActions.h"
#include "editor/panels/PanelLabels.h"
#include "editors/groups/GroupMembers.h"
#include "show/records/GroupResource.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

// The row states are drawn in fixed colours, the same in the light and the
// dark appearance.
const QColor kNotArrived(0xBB, 0xBB, 0xBB);
// Also wins over the grey of a row still loading when an earlier load has failed.
const QColor kUnreadable(0xFF, 0x80, 0x00);

// The values are the column indexes the list passes to the callbacks below, so they must follow
// the order of its columns.
enum Column { Live = 0, Number = 1, Name = 2, Members = 3 };

// The members text fitted into width as StringExtensions::Truncate fits it,
// without measuring all of a text of thousands of members at every paint:
// Truncate cuts a text that does not fit to width / width(".") characters
// first, so a longer prefix that does not fit gives the same result.
QString FittedMembers(const QString &text, const QFontMetrics &metrics, int width)
{
    const auto measure = [&metrics](const QString &t) { return metrics.horizontalAdvance(t); };
    // With a width of 100 and a dot 4 wide this is 2 * 25 + 8 = 58 characters. The qMax keeps a
    // font that reports a zero-wide dot from dividing by zero.
    const qsizetype prefix = 2 * (width / qMax(1, metrics.horizontalAdvance(QLatin1Char('.')))) + 8;
    // Only the prefix is measured here. If it fits, the whole text may still be too wide, so that
    // case falls through to the full Truncate.
    if (text.size() > prefix && measure(text.left(prefix)) > width)
        return StringExtensions::Truncate(text.left(prefix), measure, width);
    return StringExtensions::Truncate(text, measure, width);
}

} // namespace

// Installs the callbacks through which the list gets its rows, texts, painting and selection
// rules. They capture this panel, so the list must not call them once the panel is gone.
void GroupsEditorPanel::ConnectList()
{
    MVResourceListBox *list = mObjectList;
    list->resourceHandlers.ValidateFilePath = [](const QString &path) {
        // Case does not matter, so an extension of GROUP counts too.
        return StringExtensions::PathExtension(path).compare(QLatin1String("group"), Qt::CaseInsensitive) == 0;
    };
    // Makes an empty group that knows only its number; the second argument is not used.
    list->resourceHandlers.MakeNewResource = [](qint64 id, qint64) -> ResourcePtr {
        return std::make_shared<GroupResource>(id);
    };
    list->resourceHandlers.GetCellText = [this](const ResourcePtr &res, int column) {
        return ObjectList_GetCellText(res, column);
    };
    // A new group has no file yet; the lazy loader also leaves the group being
    // edited alone, since its answer would replace the edits.
    list->resourceHandlers.IsResourceUnsaved = [this](const ResourcePtr &res) {
        // The edited group is matched by pointer, so only the very object in the selected row is
        // held back, and only while there are edits. The new group is matched by number.
        const MVResourceListRowDataRef shown = selectedRowData();
        return res && (res->resID == mNewResource || (touched() && shown && shown->res == res));
    };
    list->handlers.SelectionWillChange = [this](int current, int proposed) {
        return ObjectList_SelectionWillChange(current, proposed);
    };
    list->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return ObjectList_PaintCellBackground(g, row, column);
    };
    list->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return ObjectList_PaintCellText(g, row, column, x, y);
    };
    connect(list, &SuperListBox::UserChanged, this, &GroupsEditorPanel::ObjectList_UserChanged);
    connect(list, &MVResourceListBox::DirectoryUpdated, this, &GroupsEditorPanel::ObjectList_DirectoryUpdated);
    connect(list, &MVResourceListBox::Loading, this, [this](bool loading) { mLoadIndicator->setVisible(loading); });
    connect(list, &SuperListBox::HoverAction, this, [this](int row) { DoSelectGroupInRow(row); });
    connect(list, &MVResourceListBox::DeleteSelectedItems, this, &GroupsEditorPanel::DeleteSelectedGroup);
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The menu lives on the stack and exec blocks, so the chosen action still exists when its
        // tag is read. Closing the menu without a choice gives null and nothing runs.
        QMenu menu(this);
        ObjectList_ConstructContextualMenu(&menu);
        if (QAction *chosen = menu.exec(mObjectList->viewport()->mapToGlobal(at)))
            ObjectList_ContextualMenuItemSelected(chosen->data().toInt());
    });
    // The members cell's whole text as its tooltip.
    list->viewport()->installEventFilter(this);
}

// Answers the viewport's tooltip requests and leaves other events to the base class. Returning
// true also for the other columns keeps the viewport from handling the request itself; there a
// tooltip still showing is hidden.
bool GroupsEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mObjectList->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = mObjectList->RowFromY(help->pos().y());
        const int column = mObjectList->ColumnFromX(help->pos().x());
        if (row >= 0 && row < mObjectList->RowCount() && column == Members)
            QToolTip::showText(help->globalPos(), mObjectList->CellText(row, Members), mObjectList->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return MVEditorPanel::eventFilter(watched, event);
}

// A group that has not been read yet gives text only for its number; its other cells stay empty
// until it is valid.
QString GroupsEditorPanel::ObjectList_GetCellText(const ResourcePtr &res, int column) const
{
    if (!res || (!res->valid && column != Number))
        return QString();
    const auto group = std::dynamic_pointer_cast<GroupResource>(res);
    switch (column) {
    case Number:
        // Both numbers travel in one text, which ObjectList_PaintCellText takes apart again: group
        // 12 gives "00000012/-1", or "00000012/15" while a change to 15 is pending. The zeros keep
        // numbers of up to eight digits in numeric order when compared as text.
        return QStringLiteral("%1/%2").arg(res->resID, 8, 10, QLatin1Char('0')).arg(res->newResID);
    case Name:
        return group ? QString(group->name) : QString();
    case Members:
        return group ? GroupMembers::MembersCellText(*group) : QString();
    default:
        return QString();
    }
}

bool GroupsEditorPanel::ObjectList_PaintCellBackground(QPainter *g, int row, int column)
{
    return mActions->PaintLiveBackground(g, row, column);
}

// Returns true when the cell has been painted here and false when nothing was drawn, as for the
// name. The live cell is tried first because it has no text of its own.
bool GroupsEditorPanel::ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y)
{
    if (mActions->PaintLiveCell(g, row, column))
        return true;
    if (column != Number && column != Members)
        return false;
    const QString cell = mObjectList->CellText(row, column);
    QString text;
    if (column == Number) {
        // "00000012/-1" is painted as 12 and "00000012/15" as (15), so a pending number takes the
        // place of the current one until it is stored.
        const qint64 number = cell.section(QLatin1Char('/'), 0, 0).toLongLong();
        const qint64 pending = cell.section(QLatin1Char('/'), 1, 1).toLongLong();
        text = pending == -1 ? QString::number(number) : QStringLiteral("(%1)").arg(pending);
    } else {
        // The font is set before the text is measured, so the fitting uses the same metrics as the
        // drawing.
        g->setFont(PanelLabels::Sized(g->font(), 10));
        text = FittedMembers(cell, QFontMetrics(g->font()), mObjectList->CellRect(row, column).width());
    }
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    QColor color, background;
    // Gives the normal colour for a selected or unselected row; the states below override it, also
    // on a selected row. The background is not needed here.
    mObjectList->GetRowColors(mObjectList->RowSelected(row), color, background);
    // An invalid group counts as unreadable only once loading has ended, since a placeholder is
    // invalid while its file is on the way. A failed load counts in either case.
    if (data && (data->loadFailed || (!data->loading && data->res && !data->res->valid)))
        color = kUnreadable;
    else if (data && data->loading)
        color = kNotArrived;
    g->setPen(color);
    g->drawText(x, y, text);
    return true;
}

// ---- Live column

bool GroupsEditorPanel::liveColumnVisible() const
{
    return mActions->LiveColumnVisible();
}

void GroupsEditorPanel::ShowLiveColumn(bool show)
{
    mActions->ShowLiveColumn(show);
}

// STAT sets whether the live column shows, and that in turn decides whether GRLC relists the
// groups. The payload is not used for either.
void GroupsEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &)
{
    if (identifier == WebSocketMessages::STAT) {
        EditorHost *window = editorWindow();
        // A panel without a window hides the column, just as an inactive window does.
        ShowLiveColumn(window && window->isActive());
    } else if (identifier == WebSocketMessages::GRLC) {
        if (liveColumnVisible())
            mObjectList->RefreshListing(-1);
    }
}

// Runs the group of a row, reached from the list's HoverAction. A row outside the list beeps;
// without a device nothing is sent and there is no beep.
void GroupsEditorPanel::DoSelectGroupInRow(qint64 row)
{
    // The range is checked on the 64-bit value, before the cast to int could cut it.
    const MVResourceListRowDataRef data =
        row >= 0 && row < mObjectList->RowCount() ? mObjectList->rowData(int(row)) : nullptr;
    if (!data) {
        SystemHooks::Beep();
        return;
    }
    // Sends the current number, not a pending one: group 12 waiting to become 15 still sends
    // "U12".
    if (Morvantis *device = morvantis())
        device->SendDravish(QStringLiteral("U%1").arg(data->resID), nullptr, QVariant(), 0);
}

// ---- Selection

bool GroupsEditorPanel::ObjectList_SelectionWillChange(int current, int)
{
    // Edits are applied to the row being left, while it is still the selected one. How the store
    // went arrives through ApplyDone and not through this return value, which is false either way.
    if (touched())
        DoApply(current);
    return false;
}

void GroupsEditorPanel::ObjectList_UserChanged()
{
    const int row = mObjectList->selectedRow();
    if (row < 0) {
        mObjectList->selectIDAfterRefresh = -1;
        ClearPanelFields();
        return;
    }
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    // The number is remembered rather than the row, because rows move when the list is sorted or
    // relisted.
    mObjectList->selectIDAfterRefresh = data->resID;
    const auto group = std::dynamic_pointer_cast<GroupResource>(data->res);
    // A group still on its way shows empty fields; FILE_ReceiveObjectData fills them when it
    // arrives and its row is still selected.
    if (data->loading || !group)
        ClearPanelFields();
    else
        CopyPanelToFields(group, false);
    // Comes after the fields are filled, so the newly shown group starts without edits whatever
    // the filling has signalled.
    setTouched(false);
    // A fresh copy of the group on every selection (a new group has no file).
    if (data->res && data->res->resID != mNewResource)
        mActions->RequestFreshCopy(data);
    mDeleteButton->setEnabled(true);
}

void GroupsEditorPanel::ObjectList_DirectoryUpdated()
{
    // Starts the lazy chain: this asks for one unread row, and each answer in
    // FILE_ReceiveObjectData asks for the next.
    mObjectList->RequestNextDirtyRow(this);
    UpdateListCaption();
}

// Counts the rows as they are now, so it has to be called after rows were added or removed. One
// row gives "1 group", seven give "7 groups".
void GroupsEditorPanel::UpdateListCaption()
{
    const int rows = mObjectList->RowCount();
    if (rows == 0)
        mListCaption->setText(QStringLiteral("No Groups (Click \"+\" to add a new Group)"));
    else
        mListCaption->setText(QStringLiteral("%1 %2").arg(rows).arg(rows == 1 ? QStringLiteral("group")
                                                                             : QStringLiteral("groups")));
}

// ---- Contextual menu

void GroupsEditorPanel::ObjectList_ConstructContextualMenu(QMenu *menu)
{
    QAction *duplicate = menu->addAction(QStringLiteral("Duplicate Group\u2026"));
    // The tag that ObjectList_ContextualMenuItemSelected tests. An item without a tag would also
    // read as 0, so each further item needs its own.
    duplicate->setData(0);
    duplicate->setEnabled(mObjectList->selectedRow() >= 0);
}

bool GroupsEditorPanel::ObjectList_ContextualMenuItemSelected(int tag)
{
    // DuplicateShowDialog works on the selected row, which is why the item is disabled without
    // one. It applies pending edits first, so the copy is asked for after them.
    if (tag == 0)
        DuplicateShowDialog();
    return false;
}
