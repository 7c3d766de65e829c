// The sectioned list box that most lists of the application derive from or
// place: a flat SuperListModel in a QTreeView without root decoration, whose
// model rows are the list's rows. Sections are made by AddSection, never by
// a leading "-" in a row's text; a section's column-0 text reads "-" + title
// for searches and the drag image.
//
// Selection protocol: SelectionWillChange may veto a press or a key that moves
// the row (an arrow, Home, End, the page keys, Space, a typed name);
// SelectionChanged follows every change that comes to rest on an item row (or
// on no row); UserChanged follows it only for a press, such a key or when
// forceUserChanged was set. A selection set from outside the list's own calls
// (the accessibility bus's row selection and a cell's Toggle, which write to
// the selection model directly) is a choice of the user's too (ListSelection):
// refused while the list's window is inert (under its question, or closed),
// else asked and chosen as a key chooses (ChooseRowByKey). Section rows are never pressed or
// selected: a selection set on one slides down to the next row, or clears at
// the end.
//
// The header is part of the list: a press in it raises MouseDown first (in
// the rows' coordinates, so above the first row y is negative) and each
// heading it paints raises PaintHeaderBackground.
#pragma once

#include "controls/TypedSearch.h"
#include "controls/lists/SuperListBoxButton.h"
#include "controls/lists/SuperListModel.h"

#include <QFont>
#include <QHash>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QStaticText>
#include <QTreeView>
#include <array>
#include <functional>

class ListSelection;
class QDrag;
class QKeyEvent;
class QLabel;

class SuperListBox : public QTreeView
{
    Q_OBJECT

public:
    explicit SuperListBox(QWidget *parent = nullptr);
    // A list over a model of a SuperListModel subclass; the list takes the model.
    explicit SuperListBox(SuperListModel *model, QWidget *parent = nullptr);
    ~SuperListBox() override;

    SuperListModel *listModel() const { return mModel; }

    // --- rows
    int RowCount() const { return mModel->RowCount(); }
    int ColumnCount() const { return mModel->ColumnCount(); }
    void setColumnCount(int count);
    void setHeadings(const QStringList &headings);
    // Appends an item row; while RowExpanding runs, it goes below the expanding row.
    int AddRow(const QStringList &cells);
    int AddRow(const QString &text) { return AddRow(QStringList { text }); }
    // An item row that can expand (a triangle at its depth).
    int AddFolder(const QStringList &cells);
    int AddSection(const QString &title);
    int AddSpacer();
    void InsertRow(int row, const QStringList &cells, int depth = 0);
    void RemoveRow(int row);
    void DeleteAllRows();
    QString CellText(int row, int column) const { return mModel->CellText(row, column); }
    void setCellText(int row, int column, const QString &text) { mModel->SetCellText(row, column, text); }
    // The cell's text is made by the model's text maker when first read (SuperListModel::SetCellTextLater).
    void setCellTextLater(int row, int column) { mModel->SetCellTextLater(row, column); }
    QVariant CellTag(int row, int column) const { return mModel->CellTag(row, column); }
    void setCellTag(int row, int column, const QVariant &tag) { mModel->SetCellTag(row, column, tag); }
    QString CellToolTip(int row, int column) const { return mModel->CellToolTip(row, column); }
    void setCellToolTip(int row, int column, const QString &text) { mModel->SetCellToolTip(row, column, text); }
    QVariant RowData(int row) const { return mModel->RowData(row); }
    void setRowData(int row, const QVariant &data) { mModel->SetRowData(row, data); }
    int RowDepth(int row) const { return mModel->Depth(row); }
    bool IsSectionRow(int row) const { return mModel->IsSectionRow(row); }
    bool RowExpanded(int row) const { return mModel->Expanded(row); }
    // Expanding raises RowExpanding, whose handler adds the child rows;
    // collapsing removes the deeper rows below and raises RowCollapsing.
    void setRowExpanded(int row, bool expanded);

    // Comma-separated widths: pixels, "n%" of the width, "*" for a share of the
    // rest; in a list too narrow for them, the "n%" and "*" columns still keep
    // their headings whole while other columns are wider than their headings.
    QString columnWidths() const { return mColumnWidths; }
    void setColumnWidths(const QString &widths);
    int defaultRowHeight() const { return mRowHeight; }
    void setDefaultRowHeight(int height);
    // First visible row.
    int scrollPosition() const;
    void setScrollPosition(int row);
    bool RowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    bool multipleSelection() const;
    void setMultipleSelection(bool multiple);
    int sortedColumn() const { return mSortedColumn; }
    void setSortedColumn(int column) { mSortedColumn = column; }
    Qt::SortOrder sortOrder() const { return mSortOrder; }
    void setSortOrder(Qt::SortOrder order) { mSortOrder = order; }
    // The row and column under a point of the viewport; a row past the end
    // counts on beyond the row count, a column outside is -1.
    int RowFromY(int y) const;
    int ColumnFromX(int x) const;
    QRect CellRect(int row, int column) const;
    // A cell's place in the viewport; none for a cell wholly outside it,
    // which is not shown (readers are told so: Qt's cells count a place
    // under the header as in view), unless it is being edited.
    QRect visualRect(const QModelIndex &index) const override;

    // --- selection, editing, visibility
    int selectedRow() const;
    void setSelectedRow(int row);
    QList<int> SelectedRows() const;
    QString GetSelectedItemName() const;
    void EditCellBegin(int row, int column);
    // Ends an open cell edit as opening another cell does: its text is
    // checked, taken (CellAction) and the editor closes. False: refused
    // (a beep), the cell stays open.
    bool EndCellEdit();
    // Closes an open cell editor without taking its text and without
    // CellAction: for an owner that goes while a cell is being edited.
    void CancelCellEdit();
    bool IsSelectionVisible() const;
    void MakeSureSelectionIsVisible();
    // The row a key moved to (or the bus chose), asked first and chosen as
    // the user's change: the one way a row becomes the user's choice.
    void ChooseRowByKey(int current, int target);
    void ScrollSelectionToMiddle();
    void SortWithNoUpdates();
    int VisibleRows() const;

    // The Edit menu's commands while the list has the focus; false lets the
    // command go on to the window and the application.
    bool MenuEditCopy() { return HandleEditCopy(); }
    bool MenuEditCut() { return HandleEditCut(); }
    bool MenuEditPaste() { return HandleEditPaste(); }

    // --- section addressing and searches
    int RowSection(int row) const;
    int GetFirstRowOfSection(int section) const;
    void GetSectionAndItemFromRow(int row, int &section, int &item) const;
    void GetSectionedSelection(int &section, int &item) const;
    void SetSectionedSelection(int section, int item);
    int FindRowByName(const QString &name, int column) const;
    int FindRowByNameStartsWith(const QString &prefix, int column) const;
    int ExpandableParentForRow(int row) const;
    void GetRowColors(bool selected, QColor &textColor, QColor &backgroundColor) const;
    void InvalidateAllCells();
    // Repaints a row whose cells keep their texts but not their look.
    void InvalidateRow(int row);
    // The picture a dragged row shows when dragRealImage is set.
    QImage DragImage(int row);

    // --- badges and row buttons
    void BadgeAdd(int row, const QPixmap &picture, bool atFront);
    QList<QPixmap> BadgeList(int row) const;
    void setBadgeList(int row, const QList<QPixmap> &badges);
    void BadgeRemove(int row, const QPixmap &picture);
    void ButtonAdd(int row, const QPixmap &normal, const QPixmap &hover, const QPixmap &darkNormal = {},
                   const QPixmap &darkHover = {});
    SuperListBoxButtonRef ButtonObject(int row) const;
    void setButtonObject(int row, const SuperListBoxButtonRef &button);
    // Takes the row's button away.
    void ButtonRemove(int row);

    // The key as the list's key events give it: the typed text, or the
    // character code of an editing or arrow key (8 Backspace, 127 Delete,
    // 13 Return, 3 Enter, 9 Tab, 27 Escape, 28-31 arrows, 1 Home, 4 End,
    // 11 Page Up, 12 Page Down).
    static QString KeyText(const QKeyEvent *event);

    // Paints one cell in cell coordinates (the delegate's work).
    void PaintCell(QPainter *painter, const QRect &rect, int row, int column, bool selected);
    // Draws a cell's text on the baseline at (x, y) in the painter's font and
    // pen, as drawText does; each distinct text is laid out once for the font,
    // so a list repainted every frame shapes only the values it has not shown.
    void DrawCellText(QPainter *painter, int x, int y, const QString &text);
    // The same, centred in a cell of the width on the text's advance (x is
    // never below 0).
    void DrawCellTextCentred(QPainter *painter, int width, int y, const QString &text);
    // The texts laid out so far.
    qint64 textLayouts() const { return mTextLayouts; }
    // The cells painted so far that saved the painter's state for themselves.
    qint64 cellStateSaves() const { return mCellStateSaves; }
    // Set by an owner whose paint hooks draw only inside their cell, through
    // DrawCellText or DrawCellTextCentred, or after ClipToCell: a cell is then
    // clipped only where what it draws could reach out of it.
    bool clipCellsOnDemand = false;
    // Clips the painter to the cell being painted, from a paint hook; the
    // painter then stands at the cell's top left until the cell's end.
    void ClipToCell(QPainter *painter);
    // Set by an owner that repaints its rows many times a second: a row that
    // is not selected, framed for focus or under the mouse then has its cells
    // painted straight from the header's positions, without the tree view's
    // style calls for the row and each cell (which draw nothing on such a row).
    // With clipCellsOnDemand too, such a row's cells neither save nor move
    // the painter unless they clip (the hooks' texts are drawn at the cell's
    // place): a hook's pen, brush or font stays for the row's next cells
    // (each text cell sets its pen) and the row's end puts them back.
    bool paintPlainRowsDirectly = false;
    // Set by an owner whose plain rows show one text in many cells at once
    // (a time in every row): such a text, drawn a second time in a paint on the
    // list's own background, is kept as a picture of its ink on that
    // background and copied from then on, the same pixels as drawing it.
    bool keepRepeatedTextPictures = false;
    // Set by an owner whose rows change in several column runs at once (a
    // log's time and event): the cells noticed between two paints are then
    // repainted as one rectangle while it covers at most half as much again
    // as the cells, as a paint clipped to one rectangle fills and draws its
    // texts about a quarter faster than the same cells in several.
    bool joinChangedCells = false;
    // The texts drawn from their kept picture so far.
    qint64 textPictureCopies() const { return mTextPictureCopies; }

    // The column whose cell stands for its row (the device list's names): the
    // current cell is kept in it, so that the focus names that cell and a typed
    // name is looked for in that column. -1, the default: the cell last
    // pressed, or the first.
    int rowNameColumn() const { return mRowNameColumn; }
    void setRowNameColumn(int column);

    // The caption over the list names it (for assistive tools its name, as the
    // caption reads, in place of the default "List"; the caption's buddy). An
    // owner that changes the caption's text calls it again.
    void setNameLabel(QLabel *label);
    // A typed name is looked for in the name column even before any row was
    // current (Qt's search would start at the first column), timed by its
    // keys (TypedSearch); an empty one starts the next afresh.
    void keyboardSearch(const QString &search) override;

    // The column of the rows' painted tick boxes (cell tag true: ticked), -1
    // for none: assistive tools read each row as checkable and checked or
    // not, and Space on a row raises CheckPressed for the owner to tick it
    // as a click on its box does; the change is then told to readers.
    int checkColumn() const { return mModel->CheckColumn(); }
    void setCheckColumn(int column);

    // --- state (names as the list's callers know them)
    bool dragRealImage = false;
    int editingColumn = -1;
    int editingRow = -1;
    bool forceUserChanged = false;
    int hoverColumn = -1;
    QPointF hoverDeadZone { 0, 0 };
    bool hoverInButton = false;
    int hoverRow = -1;
    bool Indent = false;
    // The modifiers of the key that KeyDown or CellKeyDown is handling.
    Qt::KeyboardModifiers keyModifiers = Qt::NoModifier;
    int lastColumn = 0;
    int lastRow = 0;
    int mHoverButton = -1;
    bool mHoverMouseDown = false;
    bool mKeyboardNav = false;
    // Inside the view's own handling of a key: its change of the row is undone
    // and made again as the user's choice.
    int mKeyMovesRow = 0;
    int mLastSelectedRow = -1;
    bool mMouseDown = false;
    int mSurpressUserChanged = 0;

    // Answers of the events with a result, for a window that places the list
    // instead of deriving from it. An empty handler answers false.
    struct Handlers
    {
        std::function<bool(int current, int proposed)> SelectionWillChange;
        std::function<bool(int row, int column, int x, int y)> CellClick;
        std::function<bool(const QString &key)> KeyDown;
        std::function<bool(int row, int column, const QString &key)> CellKeyDown;
        std::function<bool(int x, int y)> MouseDown;
        std::function<bool(QDrag *drag, int row)> DragRow;
        std::function<bool(int row, int column, const QString &text)> ValidateCell;
        std::function<bool(int row1, int row2, int column, int &result)> RowComparison;
        std::function<bool()> HandleEditCopy, HandleEditCut, HandleEditPaste;
        std::function<bool(QPainter *g, int row, int column, int x, int y, bool drag)> PaintCellText;
        std::function<bool(QPainter *g, int row, int column)> PaintCellBackground;
        std::function<void(QPainter *g, int row, int column, int &x, int y)> CellIconPaint;
        std::function<bool(QPainter *g, int column)> PaintHeaderBackground;
    } handlers;

signals:
    void ButtonAction(int row);
    // Space on an item row of a list with a check column.
    void CheckPressed(int row);
    void CellAction(int row, int column);
    void DoublePressed();
    void HoverAction(int row);
    // The hover cell was pressed, and the press ended (inside the cell or not).
    void HoverPressed(int row);
    void HoverReleased(int row);
    void HoverContextualAction(int row, int x, int y);
    void MouseExit();
    void MouseMove(int x, int y);
    void Opening();
    void RowCollapsing(int row);
    void RowExpanding(int row);
    void SelectionChanged();
    void UserChanged();

protected:
    // Events with a result: subclasses override, the default asks handlers.
    virtual bool SelectionWillChange(int current, int proposed);
    virtual bool CellClick(int row, int column, int x, int y);
    virtual bool KeyDown(const QString &key);
    // A key typed into the cell being edited, before the cell takes it; true
    // drops it.
    virtual bool CellKeyDown(int row, int column, const QString &key);
    virtual bool MouseDown(int x, int y);
    virtual bool DragRow(QDrag *drag, int row);
    virtual bool ValidateCell(int row, int column, const QString &text);
    virtual bool RowComparison(int row1, int row2, int column, int &result);
    virtual bool HandleEditCopy();
    virtual bool HandleEditCut();
    virtual bool HandleEditPaste();
    // Paint hooks, in cell coordinates (for a plain row painted directly in a
    // list that clips on demand, the painter itself only after ClipToCell);
    // true: the hook painted.
    virtual bool PaintCellBackground(QPainter *g, int row, int column);
    virtual bool PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag);
    virtual void CellIconPaint(QPainter *g, int row, int column, int &x, int y);
    // Raised for each heading the header paints, in the heading's coordinates;
    // true: the hook drew the background and the header adds only the caption.
    virtual bool PaintHeaderBackground(QPainter *g, int column);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    // With the keys and no current row to outline (an empty list, or none
    // chosen), the list outlines its viewport instead.
    void DrawListFocusOutline();

    void timerEvent(QTimerEvent *event) override;

private:
    friend class SuperListBoxDelegate;
    friend class SuperListBoxHeader;
    // The row a selection from outside the list leaves chosen (ListSelection).
    void ChooseFromOutside(int target);
    void Selection_Changed();
    // Space on a list with ticks: the owner ticks, readers hear the new state.
    void PressCheck(int row);
    void ProcessSelectionChange(bool doublePressed);
    bool RowButtonPress(int row, int column);
    bool HoverCellPress(int row, int column, int x, int y, bool contextual);
    void TrackRowButton(int row, int column, int x);
    void TrackHover(int row, int column, int x, int y);
    void RepaintCell(int row, int column);
    void ApplyColumnWidths();
    void KeepHeadingsWhole(QList<int> &widths, const QList<bool> &flexible, int total) const;
    int ColumnWidthFromText(int column) const;
    int TextLeft(int row) const;
    bool Dark() const;
    // The baseline's rise above a cell's middle, doubled: ascent less descent.
    int BaselineRise(const QFont &font);
    // Sets the cells' text colour (interface colour 22).
    void SetTextPen(QPainter *painter);

    SuperListModel *mModel = nullptr;
    // Tells the list's own selections from the bus's.
    ListSelection *mSelection = nullptr;
    QString mColumnWidths;
    int mRowHeight = 20;
    int mSortedColumn = 0;
    int mRowNameColumn = -1;
    TypedSearch mTypedSearch;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
    int mInsertionRow = -1;
    int mInsertionDepth = 0;
    bool mHierarchical = false;
    bool mOpened = false;
    QPointer<QWidget> mEditor;
    // The viewport's area being repainted, while paintEvent runs.
    QRegion mPaintRegion;
    // The cells changed since the last paint (joinChangedCells).
    QRect mChangedArea;
    qint64 mChangedPixels = 0;
    bool mPainting = false;
    // DrawCellText's layouts with their advances, for one font; emptied when full.
    struct LaidOutText
    {
        QStaticText text;
        int advance = 0;
        // The ink from the baseline's start.
        QRect ink;
        // Its pictures (keepRepeatedTextPictures) for the last two looks it
        // was drawn in (a red and a plain cell of one column alternate).
        struct Picture
        {
            // The colours, the fraction of a pixel and the pixel ratio it is for.
            QRgb pen = 0;
            QRgb background = 0;
            QPointF fraction;
            qreal ratio = 0;
            // The paint that last drew it without a picture: a second draw in
            // the same paint makes the picture.
            qint64 paint = -1;
            QImage image;
        };
        std::array<Picture, 2> pictures;
        int nextPicture = 0;
    };
    // The text's kept layout; none where the text is drawn as it stands.
    LaidOutText *LaidOut(QPainter *painter, const QString &text);
    // Draws the laid-out text with its baseline's start at (x, y) in the
    // painter's pen, from its picture where the cell allows one.
    void DrawLaidOut(QPainter *painter, int x, int y, LaidOutText &laidOut);
    // The solid colour the plain cell being painted shows beneath its text,
    // invalid where something else may lie there.
    QColor mCellBackground;
    QColor mPaintBackground;
    int mTextPictures = 0;
    qint64 mTextPictureCopies = 0;
    qint64 mPaints = 0;
    // Clips the cell unless the laid-out text at (x, y) stays inside it.
    void ClipUnlessInside(QPainter *painter, int x, int y, const LaidOutText *laidOut);
    QHash<QString, LaidOutText> mTextCache;
    QFont mTextCacheFont;
    qreal mTextCacheAscent = 0;
    // The cell being painted, and whether its clip is still to be set.
    QSize mCellSize;
    bool mCellClipPending = false;
    // Saves the painter and moves it to the cell being painted, for the
    // cell's end to restore.
    void MoveToCell(QPainter *painter);
    // Whether the cell being painted saved and moved the painter, where the
    // cell stands while it has not, and whether it is a plain row's cell
    // painted without moving the painter first.
    bool mCellStateSaved = false;
    QPoint mCellOrigin;
    bool mPaintingPlainRow = false;
    // While the tree view draws the focused row: its cells end on an empty
    // clip, so the style's focus frame drawn after them does not show.
    bool mHidingFocusFrame = false;
    // The text pen's colour was asked for in this paint.
    bool mTextPenReady = false;
    qint64 mTextLayouts = 0;
    qint64 mCellStateSaves = 0;
    QFont mRiseFont;
    int mRise = 0;
    bool mRiseUnknown = true;
    QPen mTextPen;
};
