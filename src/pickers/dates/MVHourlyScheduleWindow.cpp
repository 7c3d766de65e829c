/*
 * Edits the moments of an hour as text rows and hands them back in one list on commit. When a cell
 * edit ends, List_CellAction rewrites the text and starts a 1 ms timer; SortListCallback then
 * orders the rows, drops duplicates and starts a second timer that gives the list the focus. The
 * rows are the only store of the schedule while the window is open, and GetSchedule parses them
 * anew on each call. Commit and Cancel share mClosing, so only the first of them takes effect.
 */
#include "pickers/dates/MVHourlyScheduleWindow.h"

#include "common/SystemHooks.h"
#include "common/colors/Appearance.h"
#include "common/text/StringConversions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "pickers/dates/HourlySchedule.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

SuperSpriteButton *Sprite(const QString &picture, const QString &name, QWidget *parent)
{
    auto *button = new SuperSpriteButton(parent);
    button->setAccessibleName(name);
    button->setFixedSize(26, 21); // one frame of the shared list button strips
    // Each button needs a pair of pictures, such as List_Add_Sprite and List_Add_Sprite_Dark.
    Pictures::Bind(button, [button, picture] {
        button->setSprite(Pictures::Get(picture, button));
        button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), button));
    });
    return button;
}

} // namespace

MVHourlyScheduleWindow::MVHourlyScheduleWindow(QWidget *anchor, const QList<qint16> &schedule)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Hourly Schedule"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    // The warm paper of the schedule, a dark one in the dark appearance.
    Pictures::Bind(this, [this] {
        QPalette warm = palette();
        warm.setColor(QPalette::Window, Appearance::IsDark() ? QColor::fromHsvF(0.0833, 0.3, 0.22)
                                                             : QColor(255, 239, 224));
        setPalette(warm);
    });

    mList = new SuperListBox(this);
    mList->setAccessibleName(QStringLiteral("Hourly times"));
    mList->setHeadings({ QStringLiteral("Minutes:Seconds (MM:SS)") });
    mList->setDefaultRowHeight(22);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mList->setAttribute(Qt::WA_MacShowFocusRect, false);
    mList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    mList->setSortedColumn(0);
    mList->setSortOrder(Qt::AscendingOrder);
    mCaption = new ListControlFillerBar(this);
    mNew = Sprite(QStringLiteral("List_Add_Sprite"), QStringLiteral("New time"), this);
    mDelete = Sprite(QStringLiteral("List_Remove_Sprite"), QStringLiteral("Delete time"), this);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(mNew);
    bar->addWidget(mDelete);
    bar->addWidget(mCaption, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mList, 1);
    column->addLayout(bar);

    // The short delay lets the handler that starts a timer return first, so rows are not moved or
    // removed inside the list's own CellAction signal. Starting a running timer again restarts it,
    // so edits in quick succession share one sort.
    mSortTimer.setSingleShot(true);
    mSortTimer.setInterval(1);
    mFocusTimer.setSingleShot(true);
    mFocusTimer.setInterval(1);
    connect(&mSortTimer, &QTimer::timeout, this, &MVHourlyScheduleWindow::SortListCallback);
    connect(&mFocusTimer, &QTimer::timeout, this, &MVHourlyScheduleWindow::FocusListCallback);
    connect(mList, &SuperListBox::CellAction, this, &MVHourlyScheduleWindow::List_CellAction);
    connect(mList, &SuperListBox::UserChanged, this, &MVHourlyScheduleWindow::CheckDeleteEnabled);
    connect(mNew, &SuperSpriteButton::Action, this, &MVHourlyScheduleWindow::DoAddItem);
    connect(mDelete, &SuperSpriteButton::Action, this, &MVHourlyScheduleWindow::DoDeleteItem);

    int x = 0;
    int y = 0;
    MorvantisUIHelpers::ConvertToGlobalCoordinates(anchor, x, y);
    // With an anchor 22 px high whose top converts to y 100, the window starts at 121. A null
    // anchor adds no height.
    move(x, y + (anchor ? anchor->height() : 0) - 1);
    for (const qint16 entry : schedule)
        mList->AddRow(StringConversions::SecondsToMMSS(entry));
    CheckDeleteEnabled();
}

QList<qint16> MVHourlyScheduleWindow::GetSchedule() const
{
    QList<qint16> schedule;
    for (int row = 0; row < mList->RowCount(); ++row) {
        qint16 value = 0;
        // A row whose text RowValue rejects is left out, so the result can be shorter than the
        // list. Values come in row order; nothing is sorted here.
        if (HourlySchedule::RowValue(mList->CellText(row, 0), &value))
            schedule << value;
    }
    return schedule;
}

void MVHourlyScheduleWindow::DoAddItem()
{
    const int row = mList->AddRow(QStringLiteral("00:00"));
    mList->setSelectedRow(row);
    // Editing starts at once, and the row finds its place in the order only after that edit ends,
    // through List_CellAction.
    mList->EditCellBegin(row, 0);
}

void MVHourlyScheduleWindow::DoDeleteItem()
{
    const int row = mList->selectedRow();
    if (row >= 0)
        mList->RemoveRow(row);
}

void MVHourlyScheduleWindow::CheckDeleteEnabled()
{
    mDelete->setEnabled(mList->selectedRow() >= 0);
}

void MVHourlyScheduleWindow::List_CellAction(int row, int column)
{
    bool alert = false;
    const qint64 value = HourlySchedule::CellValue(mList->CellText(row, column), &alert);
    // The beep does not stop the write-back: the cell gets the value CellValue returned either
    // way. Writing all edited times in one form also lets SortListCallback find duplicates by
    // comparing text.
    if (alert)
        SystemHooks::Beep();
    mList->setCellText(row, column, StringConversions::SecondsToMMSS(value));
    mSortTimer.start();
}

void MVHourlyScheduleWindow::SortListCallback()
{
    // This matters when the method is called directly: a timer still pending would sort a second
    // time.
    mSortTimer.stop();
    mList->SortWithNoUpdates();
    // Sorting has made equal texts neighbours. Going from the bottom up keeps the indices still to
    // visit valid after a removal. With 00:00, 01:30, 01:30 the loop starts at n = 1, removes row
    // 2 and selects row 1, then finds rows 0 and 1 different. Fewer than two rows skip the loop.
    for (int n = mList->RowCount() - 2; n >= 0; --n) {
        if (mList->CellText(n, 0) == mList->CellText(n + 1, 0)) {
            mList->RemoveRow(n + 1);
            mList->setSelectedRow(n);
        }
    }
    mFocusTimer.start();
}

void MVHourlyScheduleWindow::FocusListCallback()
{
    mFocusTimer.stop();
    if (!mList->hasFocus())
        mList->setFocus();
}

void MVHourlyScheduleWindow::DidDeactivate()
{
    Commit();
}

void MVHourlyScheduleWindow::Commit()
{
    if (mClosing)
        return;
    // Set before the signals and close(), since closing can deactivate the window and changeEvent
    // would then commit a second time.
    mClosing = true;
    emit ChangeSchedule(GetSchedule());
    emit Closing();
    close();
}

// Without ChangeSchedule the opener's list stays as it was, because the edits were made only in
// the rows.
void MVHourlyScheduleWindow::Cancel()
{
    if (mClosing)
        return;
    mClosing = true;
    emit Closing();
    close();
}

void MVHourlyScheduleWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives on gaining and on losing activation; only a loss by a visible
    // window that is not already closing counts as a click elsewhere.
    if (event->type() == QEvent::ActivationChange && !mClosing && isVisible() && !isActiveWindow())
        DidDeactivate();
}

void MVHourlyScheduleWindow::keyPressEvent(QKeyEvent *event)
{
    // Qt passes a key on to this window only when the focused child has not accepted it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Commit();
        return;
    case Qt::Key_Escape:
        Cancel();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MVHourlyScheduleWindow::closeEvent(QCloseEvent *event)
{
    // Pending sort and focus steps die with the window.
    mSortTimer.stop();
    mFocusTimer.stop();
    QWidget::closeEvent(event);
}
