// The small frameless window under an hourly schedule button: one "MM:SS" row
// per moment of the hour, New and Delete below. Return, Enter or a click
// elsewhere commits the rows (ChangeSchedule, then Closing); Escape only closes.
#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

class ListControlFillerBar;
class SuperListBox;
class SuperSpriteButton;

class MVHourlyScheduleWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 174;

    // Opens under anchor, overlapping its bottom edge by one pixel; the rows
    // keep the schedule's order.
    MVHourlyScheduleWindow(QWidget *anchor, const QList<qint16> &schedule);

    QList<qint16> GetSchedule() const;

    void DoAddItem();
    void DoDeleteItem();
    void CheckDeleteEnabled();
    // The user ended editing a cell: the text is checked and written back, the
    // sort follows on the event loop.
    void List_CellAction(int row, int column);
    void SortListCallback();
    void FocusListCallback();
    bool sortPending() const { return mSortTimer.isActive(); }

    // The window's handler; tests call it, as activation is unreliable offscreen.
    void DidDeactivate();

    SuperListBox *list() const { return mList; }
    SuperSpriteButton *newButton() const { return mNew; }
    SuperSpriteButton *deleteButton() const { return mDelete; }

signals:
    void ChangeSchedule(const QList<qint16> &schedule);
    void Closing();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Commit();
    void Cancel();

    SuperListBox *mList = nullptr;
    ListControlFillerBar *mCaption = nullptr;
    SuperSpriteButton *mNew = nullptr;
    SuperSpriteButton *mDelete = nullptr;
    QTimer mSortTimer;
    QTimer mFocusTimer;
    bool mClosing = false;
};
