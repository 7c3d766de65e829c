// The timer list: cell texts and painting (the live column, the number, the
// one-line details), selection, the caption bar and the device's "STAT" and
// "TMLC".
#include "editors/timers/TimersEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Polygons.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/NumberedRecordActions.h"
#include "editors/timers/TimerDetails.h"
#include "show/records/TimerResource.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {

// The row states are drawn in fixed colours, the same in the light and the
// dark appearance.
const QColor kNotArrived(0xBB, 0xBB, 0xBB);
const QColor kUnreadable(0xFF, 0x80, 0x00);

enum Column { Live = 0, Number = 1, Name = 2, Details = 3 };

} // namespace

void TimersEditorPanel::ConnectList()
{
    MVResourceListBox *list = mObjectList;
    list->resourceHandlers.ValidateFilePath = [](const QString &path) {
        return StringExtensions::PathExtension(path).compare(QLatin1String("timer"), Qt::CaseInsensitive) == 0;
    };
    // The placeholder of a listed file: the record's number only, as it was never read.
    list->resourceHandlers.MakeNewResource = [](qint64 id, qint64) -> ResourcePtr {
        return std::make_shared<TimerResource>(id);
    };
    list->resourceHandlers.GetCellText = [this](const ResourcePtr &res, int column) {
        return ObjectList_GetCellText(res, column);
    };
    // A new timer has no file yet; the lazy loader also leaves the timer being
    // edited alone, since its answer would replace the edits.
    list->resourceHandlers.IsResourceUnsaved = [this](const ResourcePtr &res) {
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
    connect(list, &SuperListBox::UserChanged, this, &TimersEditorPanel::ObjectList_UserChanged);
    connect(list, &MVResourceListBox::DirectoryUpdated, this, &TimersEditorPanel::ObjectList_DirectoryUpdated);
    connect(list, &MVResourceListBox::Loading, this, [this](bool loading) { mLoadIndicator->setVisible(loading); });
    connect(list, &SuperListBox::HoverAction, this, [this](int row) { DoExecuteTimerInRow(row); });
    connect(list, &MVResourceListBox::DeleteSelectedItems, this, &TimersEditorPanel::DeleteSelectedTimer);
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        ObjectList_ConstructContextualMenu(&menu);
        if (QAction *chosen = menu.exec(mObjectList->viewport()->mapToGlobal(at)))
            ObjectList_ContextualMenuItemSelected(chosen->data().toInt());
    });
}

QString TimersEditorPanel::ObjectList_GetCellText(const ResourcePtr &res, int column) const
{
    if (!res || (!res->valid && column != Number))
        return QString();
    const auto timer = std::dynamic_pointer_cast<TimerResource>(res);
    switch (column) {
    case Number:
        return QStringLiteral("%1/%2").arg(res->resID, 8, 10, QLatin1Char('0')).arg(res->newResID);
    case Name:
        return timer ? QString(timer->name) : QString();
    case Details:
        // Painted from the record; the text is for readers and searches.
        return timer ? TimerDetails::Text(TimerDetails::Runs(*timer)) : QString();
    default:
        return QString();
    }
}

bool TimersEditorPanel::ObjectList_PaintCellBackground(QPainter *g, int row, int column)
{
    return mActions->PaintLiveBackground(g, row, column);
}

bool TimersEditorPanel::ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y)
{
    if (mActions->PaintLiveCell(g, row, column))
        return true;
    if (column == Details) {
        PaintDetails(g, row, x, y);
        return true;
    }
    if (column != Number)
        return false;
    const QString cell = mObjectList->CellText(row, column);
    const qint64 number = cell.section(QLatin1Char('/'), 0, 0).toLongLong();
    const qint64 pending = cell.section(QLatin1Char('/'), 1, 1).toLongLong();
    const QString text = pending == -1 ? QString::number(number) : QStringLiteral("(%1)").arg(pending);
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    QColor color, background;
    mObjectList->GetRowColors(mObjectList->RowSelected(row), color, background);
    if (data && data->loading)
        color = kNotArrived;
    else if (data && (data->loadFailed || (data->res && !data->res->valid)))
        color = kUnreadable;
    g->setPen(color);
    g->drawText(x, y, text);
    return true;
}

void TimersEditorPanel::PaintDetails(QPainter *g, int row, int x, int y)
{
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    const auto timer = data ? std::dynamic_pointer_cast<TimerResource>(data->res) : nullptr;
    // Nothing while the record has not arrived, nor for one that could not be
    // read: its fields are only a placeholder's.
    if (!timer || data->loading || data->loadFailed || !timer->valid)
        return;
    QFont font = g->font();
    font.setPointSize(10);
    g->setFont(font);
    QColor color, background;
    mObjectList->GetRowColors(mObjectList->RowSelected(row), color, background);
    g->setPen(color);
    GraphicsExtensions::PrintOrigin(*g, x, y - 1, 99999);
    if (timer->enabled == 0) {
        // The painter stands at the cell's corner.
        g->drawPixmap(QPointF(-2, 0), Pictures::Get(QStringLiteral("Bullet_Red"), mObjectList));
        GraphicsExtensions::PrintSpace(*g, 16);
    }
    for (const TimerDetails::Run &run : TimerDetails::Runs(*timer)) {
        switch (run.style) {
        case TimerDetails::Run::Plain:
            GraphicsExtensions::Print(*g, run.text);
            break;
        case TimerDetails::Run::Bold:
            GraphicsExtensions::PrintBold(*g, run.text);
            break;
        case TimerDetails::Run::Italic:
            GraphicsExtensions::PrintItalic(*g, run.text);
            break;
        }
    }
}

// ---- Live column

bool TimersEditorPanel::mLiveColumnVisible() const
{
    return mActions->LiveColumnVisible();
}

void TimersEditorPanel::ShowLiveColumn(bool show)
{
    mActions->ShowLiveColumn(show);
}

void TimersEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &)
{
    if (identifier == WebSocketMessages::STAT) {
        EditorHost *window = editorWindow();
        ShowLiveColumn(window && window->isActive());
    } else if (identifier == WebSocketMessages::TMLC) {
        if (mLiveColumnVisible())
            mObjectList->RefreshListing(-1);
    }
}

void TimersEditorPanel::DoExecuteTimerInRow(qint64 row)
{
    // Running a timer from its row does nothing; a row without one beeps.
    const MVResourceListRowDataRef data =
        row >= 0 && row < mObjectList->RowCount() ? mObjectList->rowData(int(row)) : nullptr;
    if (!data || !std::dynamic_pointer_cast<TimerResource>(data->res))
        SystemHooks::Beep();
}

// ---- Selection

bool TimersEditorPanel::ObjectList_SelectionWillChange(int current, int)
{
    if (touched())
        DoApply(current);
    return false;
}

void TimersEditorPanel::ObjectList_UserChanged()
{
    const int row = mObjectList->selectedRow();
    if (row < 0) {
        mObjectList->selectIDAfterRefresh = -1;
        ClearTimer();
        return;
    }
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    mObjectList->selectIDAfterRefresh = data->resID;
    const auto timer = std::dynamic_pointer_cast<TimerResource>(data->res);
    if (data->loading || !timer)
        ClearTimer();
    else
        ShowTimer(timer, false);
    setTouched(false);
    // A fresh copy of the timer on every selection (a new timer has no file).
    if (data->res && data->res->resID != mNewResource)
        mActions->RequestFreshCopy(data);
    mDeleteButton->setEnabled(true);
}

void TimersEditorPanel::ObjectList_DirectoryUpdated()
{
    mObjectList->RequestNextDirtyRow(this);
    UpdateListCaption();
}

void TimersEditorPanel::UpdateListCaption()
{
    const int rows = mObjectList->RowCount();
    if (rows == 0)
        mListCaption->setText(QStringLiteral("No Timers (Click \"+\" to add a new Timer)"));
    else
        mListCaption->setText(QStringLiteral("%1 %2").arg(rows).arg(rows == 1 ? QStringLiteral("timer")
                                                                             : QStringLiteral("timers")));
}

// ---- Contextual menu

void TimersEditorPanel::ObjectList_ConstructContextualMenu(QMenu *menu)
{
    QAction *duplicate = menu->addAction(QStringLiteral("Duplicate Timer\u2026"));
    duplicate->setData(0);
    duplicate->setEnabled(mObjectList->selectedRow() >= 0);
}

bool TimersEditorPanel::ObjectList_ContextualMenuItemSelected(int tag)
{
    if (tag == 0)
        DuplicateShowDialog();
    return false;
}
