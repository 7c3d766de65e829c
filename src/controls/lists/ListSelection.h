// The selection of the program's list views, whoever asks for it. The
// accessibility bus's row selection (AT-SPI's AddRowSelection, Qt's
// QAccessibleTableInterface::selectRow) and a cell's Toggle action write to
// the view's selection model directly, past the press and the keys: such a
// selection, asked for outside the list's own calls, is refused while the
// list's window is inert (InertWindows: under its question, or closed), as
// every other action of the bus is, and is otherwise handed to the list as
// the row it leaves chosen, which the list chooses as a key chooses a row
// (asked first, then the user's change), so the owner shows what the list
// marks. The list's own work (its selection calls, mouse and key handling,
// the model's changes) goes through as it is asked.
#pragma once

#include <QItemSelectionModel>
#include <functional>

class QAbstractItemView;

class ListSelection : public QObject
{
public:
    // Made before the view's setModel (the model's changes are counted from
    // before the view hears them); Install after it.
    ListSelection(QAbstractItemView *view, QAbstractItemModel *model);

    // Puts the view's selection model in place; choose hears the row an
    // outside selection leaves chosen (-1: none), single selection only; a
    // list of many choices takes it as it comes, told by `many`.
    void Install(std::function<void(int row)> choose, std::function<void(bool inside)> many = {});

    // The list's own selection work while it lasts.
    class Own
    {
    public:
        explicit Own(ListSelection *selection);
        ~Own();
        Own(const Own &) = delete;
        Own &operator=(const Own &) = delete;

    private:
        ListSelection *mSelection;
    };

    // True: taken over (refused, or handed on), so the model applies nothing itself.
    bool TakeOutside(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command);

private:
    QAbstractItemView *mView;
    QAbstractItemModel *mModel;
    std::function<void(int)> mChoose;
    std::function<void(bool)> mMany;
    int mOwn = 0;
    // Qt's row selection clears first and selects after: a clear from
    // outside waits for the rest of its turn.
    bool mClearHeld = false;
};
