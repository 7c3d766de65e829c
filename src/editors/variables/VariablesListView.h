// The variables page's table: one row chosen at a time, edited in place,
// telling whether a cell's editor is open. Its selection model is
// ListSelection's: a row chosen outside the table's own calls (the
// accessibility bus's row selection, a cell's Toggle) is refused while the
// page's window is inert (under its question, or closed) and is otherwise
// chosen as a click chooses it, so Delete removes the row the user sees
// chosen. The table's mouse, keys, timers and closing editors, and the
// page's ChooseCell and ChooseNone, are its own calls.
#pragma once

#include <QTableView>

class ListSelection;

class VariablesListView : public QTableView
{
public:
    VariablesListView(QAbstractItemModel *model, QWidget *parent);

    bool editing() const { return state() == EditingState; }
    // The cell current and its row chosen, as a click on it chooses.
    void ChooseCell(const QModelIndex &cell);
    // No row chosen and no cell current (Delete off).
    void ChooseNone();

protected:
    // Tab moves between the cells; from the last one (Shift+Tab from the
    // first) it leaves the list for the page's next control, so the keys
    // reach the buttons, Revert and Apply instead of going round the cells.
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The bus's choice: a row as a click's, none as Ctrl+click's deselection.
    void ChooseFromOutside(int row);

    ListSelection *mSelection = nullptr;
};
