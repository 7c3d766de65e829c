/*
 * Shows a tree of sections, with up to three levels of items below each, as a flat list. The tree
 * under mRoot is what gets edited; Rebuild walks it into the model's rows and mRowNodes, and the
 * look-ups between rows and items repeat the same walk. Edits and look-ups report through
 * mErrorCode and mErrorMessage. Arrow keys and choices from the bus go through SelectRow, a mouse
 * press through CellPressed and then the view's own handling; both ways set LastItemClicked and
 * emit SelectedItem.
 */
#include "controls/sourcelist/SourceList.h"

#include "common/text/StringExtensions.h"
#include "controls/lists/ListSelection.h"
#include "controls/lists/SuperListModel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Rows in display order: each section, then the expanded nodes below it down
// to level 3. visit answers true to stop the walk.
template <typename Visit>
bool WalkNode(const SourceListItem::Ptr &node, int depth, Visit &visit)
{
    if (visit(node))
        return true;
    // Depth is counted along the walk, 0 for a section, and not read from Level. A node at depth 3
    // is visited, but its children are not, whatever its expanded state.
    if (depth >= 3 || node->Children.empty() || !node->Expanded())
        return false;
    for (const SourceListItem::Ptr &child : node->Children)
        if (WalkNode(child, depth + 1, visit))
            return true;
    return false;
}

// The root is not visited and takes no row number, so the first section is row 0. Each step gets
// the same visit object by reference, so a count kept in it lasts for the whole walk.
template <typename Visit>
void WalkRows(const SourceListItem::Ptr &root, Visit visit)
{
    if (!root)
        return;
    for (const SourceListItem::Ptr &section : root->Children)
        if (WalkNode(section, 0, visit))
            return;
}

// Paints through SourceList::PaintRow with the origin at the row's top left. CellPressed takes its
// x and y from the same corner, so a spot painted at some place and its click zone use the same
// numbers.
class SourceListDelegate : public QStyledItemDelegate
{
public:
    explicit SourceListDelegate(SourceList *list) : QStyledItemDelegate(list), mList(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The shift and the clip belong to this row only; without save and restore they would
        // carry over to whatever is painted next.
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(0, 0, option.rect.width(), option.rect.height());
        mList->PaintRow(*painter, index.row(), option.rect.width(), option.rect.height(),
                        option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return { option.rect.width(), 20 };
    }

private:
    SourceList *mList;
};

} // namespace

SourceList::SourceList(QWidget *parent) : QListView(parent), mModel(new SuperListModel(this))
{
    mSelection = new ListSelection(this, mModel);
    setModel(mModel);
    // A row the bus chooses is chosen as a click chooses it; none chosen
    // through it (a deselection) is refused, as a click cannot choose none.
    mSelection->Install([this](int row) {
        if (row < 0)
            return;
        // A heading stands for the row below it: a heading at row 4 asks for row 5. If that is a
        // heading too, SelectRow refuses it and the choice stays.
        const Ptr item = ItemAtRowNumber(row);
        if (item && item->Section)
            ++row;
        // The item that is already chosen is left alone, as choosing it again would emit
        // SelectedItem a second time.
        if (ItemAtRowNumber(row) != LastItemClicked || !LastItemClicked)
            SelectRow(row);
    });
    setItemDelegate(new SourceListDelegate(this));
    setAccessibleName(QStringLiteral("Source list"));
    Initialise();
}

SourceList::~SourceList() = default;

void SourceList::Initialise()
{
    mRoot = SourceListItem::Create(QStringLiteral("root"));
    // The root is always shown, so selecting an item never "expands" it.
    mRoot->setExpanded(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // The view may measure one row and use its height for the others, which holds because sizeHint
    // gives 20 for each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events come only while a button is down, and mouseMoveEvent could
    // neither repaint the row under the mouse nor emit MouseMove.
    setMouseTracking(true);
    // Qt's own drag stays off: mouseMoveEvent starts a drag and mouseReleaseEvent ends it in
    // DragReorderRows.
    setDragEnabled(false);
    // Set before any focus event: the list counts as focused until its first focusOutEvent.
    HasFocus = true;
}

// Open is emitted at the first showing only; hiding the list and showing it again does not repeat
// it.
void SourceList::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Open();
    }
}

// Code 0 means no error. Look-ups such as ItemAtRowNumber, RowNumberOfItem and SectionCount come
// through here too, so an error has to be read before the next such call wipes it.
void SourceList::ResetErrors()
{
    mErrorCode = 0;
    mErrorMessage.clear();
}

// Returns nothing, which lets a void method write "return Fail(...)" to set the error and leave in
// one statement. It has to come after the look-ups of a check, since they clear the error.
void SourceList::Fail(qint64 code, const QString &message)
{
    mErrorCode = code;
    mErrorMessage = message;
}

QString SourceList::EjectIcon()
{
    return QString(QChar(0x23CF));
}

// The level is the index into the style's table: level 2 gives 16 in styles 0 and 1, and 29 in
// style 2. Any other style, or a level outside 0 to 3, gives 0.
int SourceList::Indent(int style, qint64 level)
{
    static const int kPlain[] = { 0, 0, 16, 32 };
    static const int kWide[] = { 0, 15, 29, 45 };
    if (level < 0 || level > 3)
        return 0;
    if (style == 0 || style == 1)
        return kPlain[level];
    if (style == 2)
        return kWide[level];
    return 0;
}

// --- sections and items

void SourceList::InsertRowFor(const Ptr &node, int row)
{
    SuperListModel::Row data;
    data.cells = QStringList { node->Name };
    data.kind = node->Section ? ListRoles::RowKind::Section : ListRoles::RowKind::Item;
    data.depth = int(node->Level);
    // A row of -1 or past the end means the end. It is settled here so that the model and
    // mRowNodes get the node at the same place, as RowNode pairs the two by number.
    if (row < 0 || row > int(mRowNodes.size()))
        row = int(mRowNodes.size());
    mModel->InsertRow(row, data);
    mRowNodes.insert(mRowNodes.begin() + row, node);
}

// The checks run before the tree is touched, so a refused name changes nothing but the error. A
// new section has no children and goes last, so one added row is enough and no Rebuild is needed.
void SourceList::AppendSection(const QString &name, bool collapsible, bool allowChildDragReordering)
{
    ResetErrors();
    if (name.isEmpty())
        return Fail(3, QStringLiteral("Section names cannot be nil."));
    // Sections are addressed by name, as in GetSection and RemoveSection, so two with the same
    // name could not be told apart.
    if (SectionWithNameExists(name))
        return Fail(1, QStringLiteral("Section names must be unique within a source list."));
    Ptr section = SourceListItem::Create(name);
    section->Collapsible = collapsible;
    section->AllowChildDragReordering = allowChildDragReordering;
    section->setExpanded(true);
    section->Level = 0;
    section->Parent = mRoot;
    section->Section = true;
    mRoot->Children.push_back(section);
    InsertRowFor(section, -1);
    // The place among the siblings, not the row number.
    mLastItemIndex = qint64(mRoot->Children.size()) - 1;
}

void SourceList::InsertEmptySection(const QString &name, qint64 index, bool collapsible)
{
    ResetErrors();
    if (name.isEmpty())
        return Fail(3, QStringLiteral("Section names cannot be nil."));
    if (SectionWithNameExists(name))
        return Fail(1, QStringLiteral("Section names must be unique within a source list."));
    // An index equal to the number of sections is allowed and puts the new one last.
    if (index < 0 || index > qint64(mRoot->Children.size()))
        return Fail(10, QStringLiteral("Cannot insert section as specified index is invalid."));
    Ptr section = SourceListItem::Create(name);
    section->Collapsible = collapsible;
    section->setExpanded(true);
    section->Parent = mRoot;
    section->Section = true;
    mRoot->Children.insert(mRoot->Children.begin() + index, section);
    // The section must already be in the tree, as the walk finds its row there. At index 1, after
    // an open section with three items without open children, it gets row 4: the heading is row 0
    // and the items are rows 1 to 3.
    InsertRowFor(section, int(RowNumberOfItem(section)));
    mLastItemIndex = index;
}

// Puts the passed node itself into the tree and overwrites its Level, Parent and Section. Unlike
// the empty section above, it may bring children that need rows of their own, so the rows are made
// anew.
void SourceList::InsertSection(const Ptr &section, qint64 index)
{
    ResetErrors();
    if (!section)
        return Fail(5, QStringLiteral("Unable to insert the passed item as item = nil."));
    if (section->Name.isEmpty())
        return Fail(3, QStringLiteral("Section names cannot be nil."));
    if (SectionWithNameExists(section->Name))
        return Fail(1, QStringLiteral("Section names must be unique within a source list."));
    if (index < 0 || index > qint64(mRoot->Children.size()))
        return Fail(10, QStringLiteral("Cannot insert section as specified index is invalid."));
    section->Level = 0;
    section->Parent = mRoot;
    section->Section = true;
    mRoot->Children.insert(mRoot->Children.begin() + index, section);
    mLastItemIndex = index;
    Rebuild();
}

// The two indexes pick the parent by place among siblings, not by row. With -1 and -1 the item
// goes into the section at level 1; with 2 and -1 below the section's third item at level 2; with
// 2 and 0 below that item's first child at level 3. An index of -1 followed by a real one is
// refused with error 7.
void SourceList::AppendItem(const Ptr &item, const QString &sectionName, qint64 level1Index, qint64 level2Index)
{
    ResetErrors();
    if (!item)
        return Fail(5, QStringLiteral("Unable to append the passed item as item = nil."));
    if (item->Name.isEmpty())
        return Fail(8, QStringLiteral("Invalid item name."));
    if (item->Icon.isNull())
        return Fail(9, QStringLiteral("You must specify an icon for this item."));
    if (!SectionWithNameExists(sectionName))
        return Fail(4, QStringLiteral("Unable to append the passed item to the section named ") + Quoted(sectionName)
                           + QStringLiteral(" as this section does not exist in the source list."));
    // Not null here: the check above found the name by the same look-up.
    const Ptr section = GetSection(sectionName);
    const auto invalid1 = [&] { Fail(7, QStringLiteral("Invalid Level1Index parameter.")); };
    const auto inRange = [](qint64 index, const Ptr &node) {
        return index >= 0 && index < qint64(node->Children.size());
    };
    Ptr parent;
    if (level1Index == -1 && level2Index == -1) {
        item->Level = 1;
        item->Parent = section;
        item->Collapsible = true;
        parent = section;
    } else if (level2Index == -1) {
        if (!inRange(level1Index, section))
            return invalid1();
        parent = section->Children[size_t(level1Index)];
        item->Level = 2;
        item->Section = false;
        item->Collapsible = true;
        // An item put at level 2 or 3 loses the children it came with; one put at level 1 keeps
        // them.
        item->Children.clear();
    } else {
        if (!inRange(level1Index, section))
            return invalid1();
        const Ptr level1 = section->Children[size_t(level1Index)];
        if (!inRange(level2Index, level1))
            return Fail(7, QStringLiteral("Invalid Level2Index parameter."));
        parent = level1->Children[size_t(level2Index)];
        item->Level = 3;
        item->Section = false;
        // Level 3 is the deepest that WalkNode visits, so there is nothing below it to fold.
        item->Collapsible = false;
        item->Children.clear();
    }
    item->Parent = parent;
    parent->Children.push_back(item);
    mLastItemIndex = qint64(parent->Children.size()) - 1;
    Rebuild();
}

// Adds below a node in hand without a Rebuild, so a caller can add many items and then rebuild
// once to show them. A null argument or a parent at level 3 is passed over without setting an
// error.
void SourceList::AppendItem(const Ptr &item, const Ptr &parent)
{
    if (!item || !parent || parent->Level >= 3)
        return;
    item->Parent = parent;
    // Taken from the parent's level at this moment, so a branch is built from the top down.
    item->Level = parent->Level + 1;
    item->Collapsible = true;
    parent->Children.push_back(item);
    mLastItemIndex = qint64(parent->Children.size()) - 1;
}

void SourceList::AppendItemSorted(const Ptr &item, const Ptr &parent)
{
    if (!item || !parent || parent->Level >= 3)
        return;
    item->Parent = parent;
    item->Level = parent->Level + 1;
    item->Collapsible = true;
    // The children are in natural order: the first one after the name, so a
    // new name goes after its equals.
    const auto at = std::upper_bound(parent->Children.begin(), parent->Children.end(), item,
                                     [](const Ptr &fresh, const Ptr &child) {
                                         // True from the first child that sorts after the new
                                         // name: with children A, B, B, D, a new B goes before D.
                                         // The search halves the range and relies on that order,
                                         // so a child put last by AppendItem in the same parent
                                         // could upset it.
                                         return StringExtensions::NaturalSort(child->Name, fresh->Name) > 0;
                                     });
    // As with the unsorted call, the item gets its row at the next Rebuild.
    parent->Children.insert(at, item);
}

// The last index in use is the slot and those before it name existing parents: 2, -1, -1 inserts
// before the section's third item, while 2, 0, -1 makes the item the first child of that third
// item. When level2Index is -1, level3Index is not looked at.
void SourceList::InsertItem(const Ptr &item, const QString &sectionName, qint64 level1Index, qint64 level2Index,
                            qint64 level3Index)
{
    ResetErrors();
    if (!SectionWithNameExists(sectionName))
        return Fail(4, QStringLiteral("Unable to insert item as the section named ") + Quoted(sectionName)
                           + QStringLiteral(" does not exist in the source list."));
    if (!item)
        return Fail(5, QStringLiteral("Unable to insert the passed item as item = nil."));
    if (item->Name.isEmpty())
        return Fail(8, QStringLiteral("Unable to insert item as it's name is invalid"));
    const Ptr section = GetSection(sectionName);
    const auto existing = [](qint64 index, const Ptr &node) {
        return index >= 0 && index < qint64(node->Children.size());
    };
    // A slot may be one past the last child, which appends; a parent index may not, as there must
    // be a node to insert into.
    const auto slot = [](qint64 index, const Ptr &node) {
        return index >= 0 && index <= qint64(node->Children.size());
    };
    Ptr parent;
    qint64 at = 0;
    if (level2Index == -1) {
        if (!slot(level1Index, section))
            return Fail(10, QStringLiteral("Unable to insert item as Level1Index is invalid."));
        parent = section;
        at = level1Index;
    } else if (level3Index == -1) {
        if (!existing(level1Index, section))
            return Fail(7, QStringLiteral("Invalid Level1Index."));
        parent = section->Children[size_t(level1Index)];
        if (!slot(level2Index, parent))
            return Fail(10, QStringLiteral("Unable to insert item as Level2Index is invalid."));
        at = level2Index;
    } else {
        if (!existing(level1Index, section))
            return Fail(7, QStringLiteral("Invalid Level1Index."));
        const Ptr level1 = section->Children[size_t(level1Index)];
        if (!existing(level2Index, level1))
            return Fail(11, QStringLiteral("There is no item at the specified Level2Index."));
        parent = level1->Children[size_t(level2Index)];
        if (!slot(level3Index, parent))
            return Fail(10, QStringLiteral("Unable to insert item as Level3Index is invalid."));
        at = level3Index;
    }
    // Only Level and Parent are set here; the item's other fields, such as Collapsible and
    // Children, stay as the caller filled them.
    item->Level = parent->Level + 1;
    item->Parent = parent;
    parent->Children.insert(parent->Children.begin() + at, item);
    Rebuild();
}

// The root's RemoveChild does the work, and its codes 13 and 14 are turned into errors here. The
// rows are not made anew, so the caller follows with Rebuild, as DragReorderRows does after
// putting the item back.
void SourceList::RemoveItem(const Ptr &item)
{
    ResetErrors();
    if (!item)
        return Fail(5, QStringLiteral("Unable to remove item from source list as item = nil."));
    if (item == mRoot)
        return Fail(12, QStringLiteral("You cannot remove the root item."));
    const qint64 code = mRoot->RemoveChild(item);
    if (code == 13)
        Fail(13, QStringLiteral("Unable to remove item as the source list is empty."));
    else if (code == 14)
        Fail(14, QStringLiteral("Unable to remove item as it is not present in the source list."));
}

// Indexes work as in InsertItem, except that each one used must name an existing node: 2, 1, -1
// removes the second child of the section's third item.
void SourceList::RemoveItem(const QString &sectionName, qint64 level1Index, qint64 level2Index, qint64 level3Index)
{
    ResetErrors();
    if (!SectionWithNameExists(sectionName))
        return Fail(4, QStringLiteral("Unable to remove item as the section named ") + Quoted(sectionName)
                           + QStringLiteral(" does not exist in the source list."));
    const Ptr section = GetSection(sectionName);
    const auto existing = [](qint64 index, const Ptr &node) {
        return index >= 0 && index < qint64(node->Children.size());
    };
    Ptr parent;
    qint64 at = 0;
    if (level2Index == -1) {
        if (!existing(level1Index, section))
            return Fail(11, QStringLiteral("There is no item at the specified Level1Index."));
        parent = section;
        at = level1Index;
    } else {
        if (!existing(level1Index, section))
            return Fail(7, QStringLiteral("Invalid Level1Index."));
        const Ptr level1 = section->Children[size_t(level1Index)];
        if (!existing(level2Index, level1))
            return Fail(11, QStringLiteral("There is no item at the specified Level2Index."));
        if (level3Index == -1) {
            parent = level1;
            at = level2Index;
        } else {
            parent = level1->Children[size_t(level2Index)];
            if (!existing(level3Index, parent))
                return Fail(11, QStringLiteral("There is no item at the specified Level3Index."));
            at = level3Index;
        }
    }
    // The tree lets go of the node together with the branch below it.
    parent->Children.erase(parent->Children.begin() + at);
    Rebuild();
}

void SourceList::RemoveSection(const QString &name)
{
    ResetErrors();
    if (!SectionWithNameExists(name))
        return Fail(4, QStringLiteral("Cannot remove section named ") + Quoted(name)
                           + QStringLiteral(" as it does not exist in the source list."));
    auto &sections = mRoot->Children;
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        // The name is matched without regard to case. Erasing makes the iterator invalid, so the
        // loop has to end at once.
        if ((*it)->Name.compare(name, Qt::CaseInsensitive) == 0) {
            sections.erase(it);
            break;
        }
    }
    Rebuild();
}

void SourceList::Clear()
{
    // The root itself stays, since the walks and look-ups start from it. LastItemClicked is not
    // touched; RowNumberOfItem answers -1 for it once its item is out of the tree.
    mRoot->Children.clear();
    Rebuild();
}

SourceList::Ptr SourceList::GetSection(const QString &name)
{
    ResetErrors();
    if (!SectionWithNameExists(name)) {
        Fail(4, QStringLiteral("There is no section named ") + Quoted(name) + QLatin1Char('.'));
        return nullptr;
    }
    return mRoot->ChildWithName(name);
}

SourceList::Ptr SourceList::ChildWithParent(const QString &name, const QString &parentName) const
{
    return mRoot->ChildWithParent(name, parentName);
}

qint64 SourceList::SectionCount()
{
    // More than a count: it clears the last error, and so do the methods that call it, among them
    // SectionWithNameExists, Rebuild and ItemAtRowNumber.
    ResetErrors();
    return qint64(mRoot->Children.size());
}

bool SourceList::SectionWithNameExists(const QString &name)
{
    if (SectionCount() == 0)
        return false;
    return mRoot->ChildWithName(name) != nullptr;
}

// --- rows

qint64 SourceList::RowCount() const
{
    return mModel->RowCount();
}

void SourceList::Rebuild()
{
    if (!mRoot)
        return;
    // Called for its side effect, the count being dropped: the error is cleared, so an edit that
    // ends in Rebuild leaves code 0.
    SectionCount();
    std::vector<SuperListModel::Row> rows;
    std::vector<std::weak_ptr<SourceListItem>> nodes;
    WalkRows(mRoot, [&](const Ptr &node) {
        SuperListModel::Row data;
        data.cells = QStringList { node->Name };
        data.kind = node->Section ? ListRoles::RowKind::Section : ListRoles::RowKind::Item;
        data.depth = int(node->Level);
        // A collapsible node without children is not marked expandable, as there is nothing to
        // open.
        data.expandable = node->Collapsible && !node->Children.empty();
        data.expanded = node->Expanded();
        rows.push_back(std::move(data));
        nodes.push_back(node);
        // Never stops the walk, so that each visible node gets its row.
        return false;
    });
    // Replaced before the model's reset, because views read the rows again on its signals and
    // RowNode must match the new rows by then. The reset also drops the view's selection and
    // current row, so a choice has to be marked after a Rebuild, not before.
    mRowNodes = std::move(nodes);
    mModel->ResetRows(std::move(rows));
}

SourceList::Ptr SourceList::RowNode(int row) const
{
    if (row < 0 || row >= int(mRowNodes.size()))
        return nullptr;
    // The table holds weak pointers and keeps no removed node alive; a node that is gone gives
    // null, as a row out of range does.
    return mRowNodes[size_t(row)].lock();
}

// Counts through the tree on each call instead of reading mRowNodes, so the cost grows with the
// row number. The range is checked against the model's rows but the count runs over the tree, so
// the two agree only once an edit has been followed by Rebuild.
SourceList::Ptr SourceList::ItemAtRowNumber(qint64 row)
{
    ResetErrors();
    if (row < 0 || row >= RowCount()) {
        Fail(2, QStringLiteral("ItemAtRowNumber: invalid row number"));
        return nullptr;
    }
    if (SectionCount() == 0)
        return nullptr;
    // Starts at -1 because the count is raised before it is compared, which makes the first
    // section row 0.
    qint64 counter = -1;
    Ptr found;
    WalkRows(mRoot, [&](const Ptr &node) {
        if (++counter == row) {
            found = node;
            return true;
        }
        return false;
    });
    return found;
}

// Finds the node by identity, not by name. An item below a collapsed parent, or outside the tree,
// gives -1 without an error; only a null item sets one.
qint64 SourceList::RowNumberOfItem(const Ptr &item)
{
    ResetErrors();
    if (!item) {
        Fail(2, QStringLiteral("RowNumberOfItem: item = nil."));
        return -1;
    }
    qint64 counter = -1;
    bool found = false;
    WalkRows(mRoot, [&](const Ptr &node) {
        ++counter;
        found = node == item;
        return found;
    });
    // After a walk without a match, counter holds the last row's number, so found has to decide.
    return found ? counter : -1;
}

SourceList::Ptr SourceList::ItemUnderMouse()
{
    // The position is the one kept by the last press or free move; leaveEvent sets it to -1, which
    // means the mouse is outside.
    if (mMouseX < 0 || mMouseY < 0)
        return nullptr;
    const QModelIndex index = indexAt(QPoint(mMouseX, mMouseY));
    if (!index.isValid())
        return nullptr;
    return ItemAtRowNumber(index.row());
}

void SourceList::ExpandSection(const QString &name)
{
    ResetErrors();
    if (!SectionWithNameExists(name))
        return Fail(4, QStringLiteral("Unable to expand section ") + Quoted(name)
                           + QStringLiteral(" as there is no section with this name in the source list."));
    const Ptr section = mRoot->ChildWithName(name);
    // Written directly: a fixed section reads expanded anyway.
    section->setExpanded(true);
    // The rows come before the signal, so a listener that asks for row numbers gets the new ones.
    Rebuild();
    emit ExpandedItem(section);
}

void SourceList::CollapseSection(const QString &name)
{
    ResetErrors();
    if (!SectionWithNameExists(name))
        return Fail(4, QStringLiteral("Unable to collapse section ") + Quoted(name)
                           + QStringLiteral(" as there is no section with this name in the source list."));
    const Ptr section = mRoot->ChildWithName(name);
    // A fixed section is refused before anything changes, so neither a Rebuild nor a signal
    // follows.
    if (!section->Collapsible)
        return Fail(6, QStringLiteral("Section ") + Quoted(name) + QStringLiteral(" is not collapsible."));
    section->setExpanded(false);
    Rebuild();
    emit CollapsedItem(section);
}

// A null item still leads to a Rebuild and to the signal with a null item, so listeners have to
// allow for null.
void SourceList::ExpandItem(const Ptr &item)
{
    if (item)
        item->setExpanded(true);
    Rebuild();
    emit ExpandedItem(item);
}

void SourceList::ExpandItemAtRow(qint64 row)
{
    const Ptr node = ItemAtRowNumber(row);
    if (node)
        node->setExpanded(true);
    Rebuild();
    emit ExpandedItem(node);
}

void SourceList::CollapseItemAtRow(qint64 row)
{
    // The node is fetched first, since the rebuild renumbers the rows below it: collapsing row 2
    // with three childless children moves row 6 up to row 3.
    const Ptr node = ItemAtRowNumber(row);
    if (node)
        node->setExpanded(false);
    Rebuild();
    emit CollapsedItem(node);
}

void SourceList::ExpandItemAtIndex(bool expandChildren, const QString &sectionName, qint64 level1Index,
                                   qint64 level2Index)
{
    SetExpandedAtIndex(true, expandChildren, sectionName, level1Index, level2Index);
}

void SourceList::CollapseItemAtIndex(bool collapseChildren, const QString &sectionName, qint64 level1Index,
                                     qint64 level2Index)
{
    SetExpandedAtIndex(false, collapseChildren, sectionName, level1Index, level2Index);
}

// Reaches levels 1 and 2 only: a level2Index of -1 means the level 1 item itself, any other value
// its child at that place. Unlike the calls by item or by row, it emits neither ExpandedItem nor
// CollapsedItem.
void SourceList::SetExpandedAtIndex(bool expanded, bool children, const QString &sectionName,
                                    qint64 level1Index, qint64 level2Index)
{
    ResetErrors();
    if (!SectionWithNameExists(sectionName))
        return Fail(4, QStringLiteral("There is no section named ") + Quoted(sectionName)
                           + QStringLiteral(" in the source list."));
    const Ptr section = GetSection(sectionName);
    const auto invalid = [&] { Fail(10, QStringLiteral("Invalid Level1Index.")); };
    if (level1Index < 0 || level1Index >= qint64(section->Children.size()))
        return invalid();
    Ptr target = section->Children[size_t(level1Index)];
    if (level2Index != -1) {
        if (level2Index < 0 || level2Index >= qint64(target->Children.size()))
            return invalid();
        target = target->Children[size_t(level2Index)];
    }
    target->setExpanded(expanded);
    if (children) {
        if (expanded)
            target->ExpandChildren();
        else
            target->CollapseChildren();
    }
    Rebuild();
}

// --- selection

void SourceList::RepaintRow(qint64 row)
{
    // Rows out of range are passed over, so callers can hand in the -1 of RowNumberOfItem or a
    // remembered row that no longer exists.
    if (row < 0 || row >= RowCount())
        return;
    viewport()->update(visualRect(mModel->index(int(row), 0)));
}

void SourceList::MarkSelected(qint64 row, bool selected)
{
    // Named, so that it lasts to the end of the method; an unnamed temporary would end on this
    // line.
    const ListSelection::Own own(mSelection);
    // Deselecting a row that does not exist, such as -1, clears the whole selection; selecting one
    // does nothing.
    if (row < 0 || row >= RowCount()) {
        if (!selected)
            selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = mModel->index(int(row), 0);
    // Selecting also moves the current row, from which the view's own keys go on. Deselecting
    // leaves the current row where it is.
    if (selected)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(index, QItemSelectionModel::Deselect);
    RepaintRow(row);
}

SourceList::Ptr SourceList::SelectedItem()
{
    // Takes the topmost selected row, because selectedIndexes promises no order.
    int first = -1;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        if (first < 0 || index.row() < first)
            first = index.row();
    if (first < 0)
        return nullptr;
    return ItemAtRowNumber(first);
}

bool SourceList::SelectItem(const Ptr &item)
{
    if (!item || item->Section)
        return false;
    // Only an item of this tree, at most three levels below its section, can
    // ever have a row; anything else is refused before anything changes.
    std::vector<Ptr> ancestors;
    Ptr node = item;
    while (node != mRoot) {
        const Ptr parent = node->Parent.lock();
        // Parent links are weak and may have ended, and a node taken out of the tree may still
        // point to a parent that no longer lists it.
        if (!parent || node->IndexInParent() < 0)
            return false;
        ancestors.push_back(parent);
        node = parent;
    }
    // The root is counted too: a level 3 item has its level 2 and level 1 parents, its section and
    // the root, which makes 4.
    if (ancestors.size() > 4)
        return false;
    // Each expansion rebuilds the rows, which shifts row numbers and drops the selection. That is
    // why the row is looked up and marked only after this loop.
    for (const Ptr &ancestor : ancestors)
        if (!ancestor->Expanded())
            ExpandItem(ancestor);
    // Set before the signal, so a listener that reads it finds the new choice.
    LastItemClicked = item;
    emit SelectedItem(item);
    MarkSelected(RowNumberOfItem(item), true);
    return true;
}

// Answers false for a heading or a row out of range and leaves the choice as it was; keyPressEvent
// relies on this to step over headings.
bool SourceList::SelectRow(qint64 row)
{
    const Ptr item = ItemAtRowNumber(row);
    if (!item || item->Section)
        return false;
    // The walk finds a row's item only through expanded parents, so this loop normally has nothing
    // to open and the given row still fits when it is marked below.
    for (Ptr node = item->Parent.lock(); node; node = node->Parent.lock())
        if (!node->Expanded())
            ExpandItem(node);
    LastItemClicked = item;
    emit SelectedItem(item);
    MarkSelected(row, true);
    return true;
}

// --- interaction

bool SourceList::CellPressed(int row, int x, int y, bool contextual)
{
    // Answers true when the press is used up here, so that mousePressEvent keeps it from
    // QListView; false lets the view go on and select the row. x and y count from the row's top
    // left corner.
    const Ptr item = ItemAtRowNumber(row);
    if (!item)
        return false;
    // Set for a press anywhere on the row, even one that only folds it; the arrow keys then step
    // from this row.
    LastItemClicked = item;
    const int indent = Indent(Style, item->Level);
    // The rows' width: a shown scroll bar takes its part.
    const int width = viewport()->width();
    const auto consume = [&] {
        // The row number still fits after folding, since opening or closing a node only moves the
        // rows below it.
        MarkSelected(row, false);
        return true;
    };
    const bool inTriangleY = y > 5 && y < 15;
    if (item->Section && item->Collapsible) {
        if (Style == 0) {
            // Style 0 has its folding spot at the right: in a width of 200, x from 169 to 194, at
            // any height. Folding there does not use up the press.
            if (x > width - 32 && x < width - 5 && !contextual) {
                if (item->Expanded())
                    CollapseSection(item->Name);
                else
                    ExpandSection(item->Name);
            }
        } else if (Style == 1 || Style == 2) {
            // The triangle is 9 pixels wide: x from 3 to 11 in style 1 and from 9 to 17 in style
            // 2, with y from 6 to 14 in both.
            const int from = Style == 1 ? 3 : 9;
            if (!contextual && x >= from && x <= from + 8 && inTriangleY) {
                if (item->Expanded())
                    CollapseItemAtRow(row);
                else
                    ExpandItemAtRow(row);
                return consume();
            }
            if (x <= indent)
                return consume();
        }
    } else if (!item->Section && item->Collapsible) {
        // An item's triangle moves with its indent: at level 2 in style 0 the indent is 16, so x
        // runs from 19 to 27.
        if (!contextual && x >= indent + 3 && x <= indent + 11 && inTriangleY) {
            if (item->Expanded())
                CollapseItemAtRow(row);
            else
                ExpandItemAtRow(row);
            return consume();
        }
        // The space left of the indent does not count as the item: the press ends here and
        // SelectedItem is not emitted.
        if (x <= indent)
            return consume();
    }
    // In a width of 200 this is x from 180 to 194.
    if (item->EjectButton() && x > width - 21 && x < width - 5 && !contextual) {
        emit ClickedEjectButton(item);
        return consume();
    }
    if (item->Button && !item->ButtonImage.isNull() && item->ButtonActive && !contextual) {
        const int iw = item->ButtonImage.width();
        // The button's zone moves left to make room for what stands at the edge. In a width of 200
        // with a 16-pixel image, its bounds are 179 and 195 when alone, 158 and 174 beside an
        // eject button, and 154 and 170 beside a badge 20 wide. An eject button goes before a
        // badge.
        int from = width - iw - 5, to = width - 5;
        if (item->EjectButton()) {
            from = width - iw - 26;
            to = width - 26;
        } else if (item->ShowBadge && item->BadgeCount >= 1) {
            const int bw = int(item->BadgeWidth());
            from = width - iw - bw - 10;
            to = width - bw - 10;
        }
        if (x > from && x < to) {
            emit ClickedButton(item);
            return consume();
        }
    }
    if (contextual) {
        // Emitted before the selection is taken away, so listeners still find it as it was.
        emit ContextualClickedItem(item);
        MarkSelected(row, false);
        selectionModel()->clearSelection();
        // Clears the current row as well; NoUpdate keeps this from touching the selection.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }
    if (!item->Section) {
        // The signal goes out before the row is marked; answering false then lets QListView select
        // it.
        emit SelectedItem(item);
        return false;
    }
    return false;
}

bool SourceList::MouseDownHook()
{
    // Works from the stored mouse position, so mousePressEvent has to store it first. A press on
    // empty space or on a fixed heading chooses nothing: the last item is marked again and the
    // press ends. A collapsible heading passes, as it may be folded.
    const Ptr item = ItemUnderMouse();
    if (!item || (item->Section && !item->Collapsible)) {
        // An item that has no visible row gives -1, and the selection is then left alone.
        const qint64 row = LastItemClicked ? RowNumberOfItem(LastItemClicked) : -1;
        if (row >= 0)
            MarkSelected(row, true);
        return true;
    }
    return false;
}

// Answers true when nothing was moved and false after a move. An item moves only among its own
// siblings, and both its section and its direct parent must allow reordering.
bool SourceList::DragReorderRows(int newPosition)
{
    const Ptr dragged = ItemBeingDragged;
    if (!dragged || dragged->Section)
        return true;
    const Ptr section = dragged->MySection();
    if (!section || !section->AllowChildDragReordering)
        return true;
    const Ptr parent = dragged->Parent.lock();
    if (!parent || !parent->AllowChildDragReordering)
        return true;
    const Ptr target = ItemAtRowNumber(newPosition);
    if (!target || target == dragged)
        return true;
    if (target->MySection() != section)
        return true;
    if (target->Parent.lock() != parent || target->Level != dragged->Level)
        return true;
    // Read before the removal, so the dragged item takes the target's old place. In A, B, C,
    // dropping A on C gives index 2 and B, C, A; dropping C on A gives index 0 and C, A, B. As
    // both share a parent, the index is at most the number of children left, so the insertion
    // stays in range.
    const qint64 index = target->IndexInParent();
    if (index < 0)
        return true;
    RemoveItem(dragged);
    parent->Children.insert(parent->Children.begin() + index, dragged);
    ItemBeingDragged.reset();
    Rebuild();
    return false;
}

void SourceList::mousePressEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    const QPoint pos = event->position().toPoint();
    mMouseX = pos.x();
    mMouseY = pos.y();
    // Stays -1 unless a left press gets as far as the view, so a press used up by a triangle or a
    // button cannot start a drag.
    mPressRow = -1;
    mDragging = false;
    if (MouseDownHook()) {
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(pos);
    const bool contextual = event->button() == Qt::RightButton;
    if (index.isValid()) {
        const QRect cell = visualRect(index);
        if (CellPressed(index.row(), pos.x() - cell.left(), pos.y() - cell.top(), contextual)) {
            event->accept();
            return;
        }
    }
    // A right press goes no further, so the view never selects a row with it.
    if (contextual) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && index.isValid()) {
        mPressRow = index.row();
        mPressPoint = pos;
    }
    QListView::mousePressEvent(event);
}

void SourceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press does what a press does, then the double press follows.
    mousePressEvent(event);
    if (LastItemClicked)
        emit DoubleClickedItem(LastItemClicked);
}

void SourceList::mouseMoveEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // The way is measured as across plus down: 6 right and 4 down count as 10. mDragging lets
        // DraggingItem go out once per drag, however many moves follow.
        if (mPressRow >= 0 && !mDragging
            && (pos - mPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            mDragging = true;
            ItemBeingDragged = ItemAtRowNumber(mPressRow);
            emit DraggingItem(ItemBeingDragged);
        }
        // While the left button is down the view gets no move events, and neither the stored mouse
        // position nor MouseMove follows the pointer.
        event->accept();
        return;
    }
    mMouseX = pos.x();
    mMouseY = pos.y();
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) {
        // Both the row the mouse left and the one it is on now are painted again.
        RepaintRow(LastRowInvalidated);
        RepaintRow(index.row());
        LastRowInvalidated = index.row();
    }
    emit MouseMove(mMouseX, mMouseY);
}

void SourceList::mouseReleaseEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    if (mDragging) {
        const QModelIndex index = indexAt(event->position().toPoint());
        mDragging = false;
        mPressRow = -1;
        // Letting go outside the rows passes -1, which finds no target and moves nothing.
        DragReorderRows(index.isValid() ? index.row() : -1);
        event->accept();
        return;
    }
    mPressRow = -1;
    QListView::mouseReleaseEvent(event);
}

void SourceList::keyPressEvent(QKeyEvent *event)
{
    const ListSelection::Own own(mSelection);
    // Put back to its former value on each way out, including the early returns.
    const QScopedValueRollback<bool> byKeys(mChoosingByKeys, true);
    mTypedSearch.SetKey(event);
    // The event lives only as long as this call, so the search must not keep it; the guard takes
    // it back on each way out.
    const auto keyHandled = qScopeGuard([this] { mTypedSearch.SetKey(nullptr); });
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        const int before = currentIndex().row();
        // A typed character reaches keyboardSearch from in here, while the search still has the
        // event.
        QListView::keyPressEvent(event);
        // Home, End, the page keys and a typed name move the view's own row:
        // the item there is chosen as an arrow or a click chooses it, so its
        // page shows. A heading gives its first item; without one, the
        // choice stays. The first heading, the row a fresh list's focus
        // shows on, is where Home and Page Up lead, though the row stays.
        const int after = currentIndex().row();
        const bool paging = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown;
        if (after < 0 || (after == before && !paging))
            return;
        qint64 row = after;
        Ptr item = ItemAtRowNumber(row);
        if (item && item->Section)
            item = ItemAtRowNumber(++row);
        if (item && !item->Section) {
            // Typing on through a name finds the chosen row again: no second choice.
            if (item == LastItemClicked)
                MarkSelected(row, true);
            else
                SelectRow(row);
            return;
        }
        const qint64 chosen = RowNumberOfItem(LastItemClicked);
        // The view's row has moved onto a heading with no item below it, so the mark goes back to
        // the chosen item. If that has no visible row, clear drops the current row along with the
        // selection.
        if (chosen >= 0)
            MarkSelected(chosen, true);
        else
            selectionModel()->clear();
        return;
    }
    // Steps count from the chosen item, not from the view's current row. With nothing chosen the
    // row is -1, so Down tries row 0, a heading, and then takes row 1.
    const qint64 row = RowNumberOfItem(LastItemClicked);
    const int step = key == Qt::Key_Up ? -1 : 1;
    // A refused row is stepped over once: from row 3 with a heading at row 4, Down takes row 5.
    // Two headings in a row, or the end of the list, leave the choice as it is.
    if (!SelectRow(row + step))
        SelectRow(row + 2 * step);
    event->accept();
}

void SourceList::keyboardSearch(const QString &search)
{
    const QModelIndex found = mTypedSearch.Find(*this, search);
    // Only moves the current row; keyPressEvent then sees that it changed and makes the choice.
    if (found.isValid())
        setCurrentIndex(found);
}

void SourceList::enterEvent(QEnterEvent *event)
{
    QListView::enterEvent(event);
    if (const Ptr item = ItemUnderMouse())
        RepaintRow(RowNumberOfItem(item));
    emit MouseEnter();
}

void SourceList::leaveEvent(QEvent *event)
{
    QListView::leaveEvent(event);
    // Looked up before the position is cleared, as ItemUnderMouse finds nothing at -1. The repaint
    // is only scheduled here and runs after the clearing.
    if (const Ptr item = ItemUnderMouse())
        RepaintRow(RowNumberOfItem(item));
    mMouseX = -1;
    mMouseY = -1;
    emit MouseExit();
}

void SourceList::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // Set before the repaint and the signal, so both work with the new state.
    HasFocus = true;
    viewport()->update();
    emit GotFocus(event->reason());
}

void SourceList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A heading is no choice: a fresh list reached by Tab stands on its first
    // one, and readers heard it named before the list itself.
    const Ptr item = current.isValid() ? ItemAtRowNumber(current.row()) : nullptr;
    if (item && item->Section) {
        // Goes past QListView to its base class: the view's own upkeep is done, but not the
        // accessibility focus event that QListView sends for the new row.
        QAbstractItemView::currentChanged(current, previous);
        return;
    }
    QListView::currentChanged(current, previous);
}

void SourceList::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    HasFocus = false;
    viewport()->update();
    emit LostFocus();
}
