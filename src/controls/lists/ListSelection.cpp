/*
 * Routes each selection command of the view through TakeOutside, which either lets the base model
 * apply it or keeps it and calls the owner's callbacks instead. The count mOwn decides: above
 * zero, from Own guards or a model change under way, commands pass untouched; at zero they are
 * outside requests. Construction before the view's setModel and Install after it matter because
 * slots run in the order they were connected.
 */
#include "controls/lists/ListSelection.h"

#include "controls/drawing/InertWindows.h"

#include <QAbstractItemView>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

class ListSelectionModel : public QItemSelectionModel
{
public:
    ListSelectionModel(QAbstractItemModel *model, ListSelection *selection, QObject *parent)
        : QItemSelectionModel(model, parent)
        , mSelection(selection)
    { }

    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (!mSelection->TakeOutside(selection, command))
            QItemSelectionModel::select(selection, command);
    }

private:
    ListSelection *mSelection;
};

} // namespace

ListSelection::ListSelection(QAbstractItemView *view, QAbstractItemModel *model)
    : QObject(view)
    , mView(view)
    , mModel(model)
{
    // The model's changes move the selection themselves (a removed row's to
    // a neighbour): those moves are the list's, from before the view hears
    // a change until after it has.
    const auto changing = [this] { ++mOwn; };
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, changing);
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, changing);
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, changing);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, changing);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
}

void ListSelection::Install(std::function<void(int)> choose, std::function<void(bool)> many)
{
    mChoose = std::move(choose);
    mMany = std::move(many);
    QItemSelectionModel *given = mView->selectionModel();
    mView->setSelectionModel(new ListSelectionModel(mModel, this, mView));
    // The view does not delete the selection model it gives up, so the replaced one is deleted
    // here, after the swap.
    delete given;
    // Connected after the view's own slots, so the count drops once the view has handled the
    // change. The floor at 0 keeps an end without a counted start from making it negative.
    const auto changed = [this] { mOwn = std::max(0, mOwn - 1); };
    connect(mModel, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(mModel, &QAbstractItemModel::rowsInserted, this, changed);
    connect(mModel, &QAbstractItemModel::rowsMoved, this, changed);
    connect(mModel, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(mModel, &QAbstractItemModel::columnsInserted, this, changed);
    connect(mModel, &QAbstractItemModel::layoutChanged, this, changed);
    connect(mModel, &QAbstractItemModel::modelReset, this, changed);
}

ListSelection::Own::Own(ListSelection *selection)
    : mSelection(selection)
{
    ++mSelection->mOwn;
}

ListSelection::Own::~Own()
{
    --mSelection->mOwn;
}

bool ListSelection::TakeOutside(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
{
    if (mOwn > 0)
        return false;
    // Past the modality that keeps the mouse and keys away: refused as every
    // other action of the bus is, under a question or once closed.
    if (InertWindows::Inert(mView)) {
        mClearHeld = false;
        return true;
    }
    QItemSelectionModel *model = mView->selectionModel();
    if (mView->selectionMode() != QAbstractItemView::SingleSelection) {
        // The select below comes back into TakeOutside through the override; the raised count
        // makes that call return false, so the base class applies it instead of recursing without
        // end.
        const Own own(this);
        if (mMany)
            mMany(true);
        model->select(selection, command);
        if (mMany)
            mMany(false);
        return true;
    }
    int current = -1;
    for (const QItemSelectionRange &range : model->selection())
        if (range.isValid() && (current < 0 || range.top() < current))
            current = range.top();
    int asked = -1;
    for (const QItemSelectionRange &range : selection)
        if (range.isValid() && (asked < 0 || range.top() < asked))
            asked = range.top();
    if (asked < 0) {
        if (!command.testFlag(QItemSelectionModel::Clear))
            return false;
        // A clear alone; the row, if one follows in this turn, is the choice.
        if (current >= 0 && !mClearHeld) {
            // With row 2 chosen and 5 asked for, the clear is held here, the select that follows
            // takes the flag back and chooses 5, and the timer then finds it false, so the owner
            // hears no -1 in between.
            mClearHeld = true;
            QTimer::singleShot(0, this, [this] {
                if (std::exchange(mClearHeld, false) && !InertWindows::Inert(mView) && mChoose)
                    mChoose(-1);
            });
        }
        return true;
    }
    // The exchange stands first so that it runs whatever the flags are: a held clear left set
    // would let the timer choose -1 after this row.
    const bool cleared = std::exchange(mClearHeld, false) || command.testFlag(QItemSelectionModel::Clear);
    const bool holdsCurrent = current >= 0 && selection.contains(mModel->index(current, 0, mView->rootIndex()));
    // With row 3 chosen and no clear, Deselect of 5 keeps 3, while Toggle or Deselect of 3 gives
    // -1.
    int target = cleared ? -1 : current;
    if (command.testFlag(QItemSelectionModel::Select))
        target = asked;
    else if (command.testFlag(QItemSelectionModel::Toggle))
        target = holdsCurrent ? -1 : asked;
    else if (command.testFlag(QItemSelectionModel::Deselect) && holdsCurrent)
        target = -1;
    if (target != current && mChoose)
        mChoose(target);
    return true;
}
