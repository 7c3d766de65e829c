// The sidebar list: sections and up to three levels of items kept as a tree of
// SourceListItem nodes under an invisible root, shown as the plain rows of the
// last Rebuild (20 px each) and painted by the list itself in one of three
// styles. Misuse is reported through ErrorCode and ErrorMessage, never thrown.
// Presses, keys, hover, focus and drag reorder are decided by the list before
// the view's own selection; the owner hears of them through the signals below.
#pragma once

#include "controls/TypedSearch.h"
#include "controls/sourcelist/SourceListItem.h"

#include <QListView>

class ListSelection;
class QPainter;
class SuperListModel;

class SourceList : public QListView
{
    Q_OBJECT

public:
    using Ptr = SourceListItem::Ptr;

    explicit SourceList(QWidget *parent = nullptr);
    ~SourceList() override;

    // Drawing style 0, 1 or 2 (the editor window's sidebar uses 2).
    int Style = 0;

    qint64 ErrorCode() const { return mErrorCode; }
    QString ErrorMessage() const { return mErrorMessage; }
    qint64 LastItemIndex() const { return mLastItemIndex; }

    // --- sections and items
    void AppendSection(const QString &name, bool collapsible, bool allowChildDragReordering);
    void InsertEmptySection(const QString &name, qint64 index, bool collapsible);
    void InsertSection(const Ptr &section, qint64 index);
    void AppendItem(const Ptr &item, const QString &sectionName, qint64 level1Index, qint64 level2Index);
    // No checks, no rebuild; does nothing for a missing node or a parent of level 3.
    void AppendItem(const Ptr &item, const Ptr &parent);
    // AppendItem at its place in natural order, after its equals; the parent's
    // children are kept in that order.
    void AppendItemSorted(const Ptr &item, const Ptr &parent);
    void InsertItem(const Ptr &item, const QString &sectionName, qint64 level1Index, qint64 level2Index,
                    qint64 level3Index);
    void RemoveItem(const Ptr &item);
    void RemoveItem(const QString &sectionName, qint64 level1Index, qint64 level2Index, qint64 level3Index);
    void RemoveSection(const QString &name);
    void Clear();
    Ptr GetSection(const QString &name);
    Ptr ChildWithParent(const QString &name, const QString &parentName) const;
    qint64 SectionCount();
    bool SectionWithNameExists(const QString &name);

    // --- rows
    void Rebuild();
    Ptr ItemAtRowNumber(qint64 row);
    qint64 RowNumberOfItem(const Ptr &item);
    void ExpandSection(const QString &name);
    void CollapseSection(const QString &name);
    void ExpandItem(const Ptr &item);
    void ExpandItemAtRow(qint64 row);
    void CollapseItemAtRow(qint64 row);
    void ExpandItemAtIndex(bool expandChildren, const QString &sectionName, qint64 level1Index, qint64 level2Index);
    void CollapseItemAtIndex(bool collapseChildren, const QString &sectionName, qint64 level1Index,
                             qint64 level2Index);
    qint64 RowCount() const;

    // --- selection
    Ptr SelectedItem();
    bool SelectItem(const Ptr &item);
    bool SelectRow(qint64 row);

    // The root's sections, for owners that walk them.
    Ptr Root() const { return mRoot; }
    // The node shown on a row of the last rebuild (none once it has gone).
    Ptr RowNode(int row) const;
    // Indentation of a row by style and level.
    static int Indent(int style, qint64 level);
    static QString EjectIcon();

    // The least row width at which every item's name of the last rebuild shows
    // whole, bold as when selected (scroll bar not counted).
    int WidthShowingNames() const;

    // Painting of one row in cell coordinates (the delegate's work).
    void PaintRow(QPainter &painter, int row, int width, int height, bool selected);

    // True while a key pressed on the list chooses an item (an arrow, Home,
    // End, a page key, a typed name): the owner then leaves the keys here.
    bool choosingByKeys() const { return mChoosingByKeys; }
    // A typed name, timed by its keys (TypedSearch); an empty one starts the next afresh.
    void keyboardSearch(const QString &search) override;

signals:
    void CellBackgroundPaint(QPainter *graphics, int row, int column);
    void CellTextPaint(QPainter *graphics, int row, int column, int x, int y);
    void ClickedButton(const SourceListItem::Ptr &item);
    void ClickedEjectButton(const SourceListItem::Ptr &item);
    void CollapsedItem(const SourceListItem::Ptr &item);
    void ContextualClickedItem(const SourceListItem::Ptr &item);
    void DoubleClickedItem(const SourceListItem::Ptr &item);
    void DraggingItem(const SourceListItem::Ptr &item);
    void ExpandedItem(const SourceListItem::Ptr &item);
    // How the focus came (a click, Tab, Shift+Tab, a shortcut...).
    void GotFocus(Qt::FocusReason reason);
    void LostFocus();
    void MouseEnter();
    void MouseExit();
    void MouseMove(int x, int y);
    void Open();
    void SelectedItem(const SourceListItem::Ptr &item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void showEvent(QShowEvent *event) override;
    // The area below the last row takes the rows' background.
    void paintEvent(QPaintEvent *event) override;

private:
    void Initialise();
    void ResetErrors();
    void Fail(qint64 code, const QString &message);
    // Expand or collapse the item at the two indexes, and its descendants when asked.
    void SetExpandedAtIndex(bool expanded, bool children, const QString &sectionName, qint64 level1Index,
                            qint64 level2Index);
    Ptr ItemUnderMouse();
    void InsertRowFor(const Ptr &node, int row);
    void RepaintRow(qint64 row);
    void MarkSelected(qint64 row, bool selected);
    // The list box hooks; true consumes.
    bool CellPressed(int row, int x, int y, bool contextual);
    bool MouseDownHook();
    bool DragReorderRows(int newPosition);
    QColor RowBackground() const;
    void DrawSection(QPainter &painter, const Ptr &section, int width, int height);
    void DrawItem(QPainter &painter, const Ptr &item, int width, int height, bool selected);
    // The width an item's name may take in a row that wide before it is cut.
    int NameRoom(const Ptr &item, int width) const;
    void DrawBadge(QPainter &painter, const Ptr &item, int width, int height, bool selected);
    void DrawBadgeList(QPainter &painter, const Ptr &item, int width, int height);
    void DrawEjectButton(QPainter &painter, const Ptr &item, int width, bool selected);
    void DrawCustomButton(QPainter &painter, const Ptr &item, int width);
    bool LooksFocused() const;

    SuperListModel *mModel = nullptr;
    // Tells the list's own selections from the bus's (a row it chooses is a click's).
    ListSelection *mSelection = nullptr;
    std::vector<std::weak_ptr<SourceListItem>> mRowNodes;
    Ptr mRoot;
    Ptr LastItemClicked;
    Ptr ItemBeingDragged;
    bool HasFocus = false;
    bool mOpened = false;
    int LastRowInvalidated = 0;
    qint64 mErrorCode = 0;
    QString mErrorMessage;
    qint64 mLastItemIndex = 0;
    int mMouseX = 0;
    int mMouseY = 0;
    // A left press on an item row that may turn into a row drag.
    int mPressRow = -1;
    QPoint mPressPoint;
    bool mDragging = false;
    bool mChoosingByKeys = false;
    TypedSearch mTypedSearch;
};
