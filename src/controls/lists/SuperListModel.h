// The list-model base of every list: a flat table of rows whose model row
// numbers are the list's row numbers. A row has cells (text, tag, sort key),
// a kind (item, section, spacer), the owner's row data, badges, a depth and,
// for an expandable row, its expanded state. Children stand right below their
// parent with a greater depth. A cell's text may be made when it is first read
// (painted, searched, sorted, read aloud) instead of when its row is filled.
#pragma once

#include "controls/lists/ListRoles.h"

#include <QAbstractItemModel>
#include <QPixmap>
#include <functional>
#include <optional>
#include <vector>

class SuperListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    struct Row
    {
        // Filled in on first read for the cells marked in later.
        mutable QStringList cells;
        QVariantList tags;
        QVariantList sortKeys;
        QStringList toolTips;
        QVariant rowData;
        QList<QPixmap> badges;
        ListRoles::RowKind kind = ListRoles::RowKind::Item;
        int depth = 0;
        bool expandable = false;
        bool expanded = false;
        // Bit n: column n's text is still to be made (columns 0 to 63).
        mutable quint64 later = 0;
    };

    // Section and item numbers of a row, in the two counts that callers use:
    // leading item rows in section 0 (sectioned selection) or in section -1.
    struct Numbers
    {
        int section = -1;
        int item = -1;
        int sectionFromMinus1 = -1;
        int itemInSection = -1;
    };

    explicit SuperListModel(QObject *parent = nullptr);

    // --- rows
    int RowCount() const { return int(mRows.size()); }
    int ColumnCount() const { return mColumnCount; }
    void SetColumnCount(int count);
    void SetHeadings(const QStringList &headings);
    // Inserts at row (the end when row is out of range); returns the row.
    int InsertRow(int row, const Row &data);
    // Inserts the rows together at row (the end when out of range), in one notice.
    void InsertRows(int row, std::vector<Row> rows);
    int AddRow(const QStringList &cells, int depth = 0);
    int AddSection(const QString &title);
    int AddSpacer();
    void RemoveRows(int row, int count);
    void DeleteAllRows();
    // Replaces every row in one reset.
    void ResetRows(std::vector<Row> rows);
    const Row &RowAt(int row) const { return mRows[size_t(row)]; }

    // --- cells; a section's column-0 text reads "-" + title
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString &text);
    // Sets an item row's cells from column 0 on, with one change notice for
    // each run of neighbouring cells whose text changed.
    void SetRowTexts(int row, const QStringList &texts);
    // While held, the change notices of neighbouring rows whose changed runs
    // span the same columns go out as one notice of their rectangle when
    // released: a list that writes every row at each message is told once per
    // column run, and no unchanged cell is in a notice. Rows are neither added
    // nor removed while notices are held.
    void HoldChangeNotices();
    void ReleaseChangeNotices();
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant &tag);
    // The tooltip of a cell (empty: none), read by the view through Qt::ToolTipRole.
    void SetCellToolTip(int row, int column, const QString &text);
    // Lists whose tooltips follow their own state give them here; the default
    // is the stored tip, else the tooltip source's.
    virtual QString CellToolTip(int row, int column) const;
    using CellSource = std::function<std::optional<QString>(int row, int column)>;
    void SetToolTipSource(CellSource source) { mToolTipSource = std::move(source); }
    // The cell's text is made by the text maker when it is first read; until
    // then (and when the maker gives nothing) the cell keeps its text. Section
    // rows, and columns past 63, are made at once. A maker may set the cell's
    // sort key too (SetSortKey): sorting reads a key after making its cell.
    void SetCellTextLater(int row, int column);
    void SetCellTextMaker(CellSource maker) { mCellTextMaker = std::move(maker); }
    void SetSortKey(int row, int column, const QVariant &key);
    QVariant SortKey(int row, int column) const;
    QVariant RowData(int row) const;
    void SetRowData(int row, const QVariant &data);
    QList<QPixmap> Badges(int row) const;
    void SetBadges(int row, const QList<QPixmap> &badges);
    ListRoles::RowKind Kind(int row) const;
    bool IsSectionRow(int row) const;
    int Depth(int row) const;
    bool Expandable(int row) const;
    bool Expanded(int row) const;
    void SetExpandedFlag(int row, bool expanded);
    bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }

    // Numbers of a row, computed once per change of the rows.
    const Numbers &NumbersOf(int row) const;
    // First item row of the section counted with leading rows as -1.
    int FirstItemRowOfSection(int section) const;

    // Sorting: items within their section, children under their parents.
    // compare answers <0, 0, >0 for two row numbers of the rows before sorting;
    // no answer falls back to the sort keys.
    using Comparison = std::function<std::optional<int>(int row1, int row2, int column)>;
    void SetComparison(Comparison comparison) { mComparison = std::move(comparison); }
    static int CompareKeys(const QVariant &a, const QVariant &b);

    // What assistive tools read of a cell: the text shown, never its sort key.
    // Lists that paint another text than the cell's give it here, or through
    // the maker (none: the cell's own text).
    virtual QString AccessibleText(int row, int column) const;
    using AccessibleTextMaker = std::function<std::optional<QString>(int row, int column)>;
    void SetAccessibleTextMaker(AccessibleTextMaker maker) { mAccessibleText = std::move(maker); }
    // What they hear after a cell's text (a record's number after its name,
    // on the cell the focus stands on); none without a maker.
    using AccessibleDescriptionMaker = std::function<QString(int row, int column)>;
    void SetAccessibleDescriptionMaker(AccessibleDescriptionMaker maker) { mAccessibleDescription = std::move(maker); }

    // A list whose rows are ticked: the column holding the painted box, whose
    // cell tag (a bool) is the row's tick. Every cell of an item row then
    // tells assistive tools it is checkable and whether it is checked, and
    // the box's cell is read as the row's name (nameColumn). -1: no ticks.
    void SetCheckColumn(int column, int nameColumn);
    int CheckColumn() const { return mCheckColumn; }
    bool RowChecked(int row) const;

    // --- QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void Renumber() const;
    void Changed(int row, int column);
    void Changed(int row, int firstColumn, int lastColumn);
    void SendHeldNotices();
    // The cell's text, made first when it is marked for later.
    const QString &TextOf(int row, int column) const;

    std::vector<Row> mRows;
    int mColumnCount = 1;
    QStringList mHeadings;
    Comparison mComparison;
    AccessibleTextMaker mAccessibleText;
    AccessibleDescriptionMaker mAccessibleDescription;
    int mCheckColumn = -1;
    int mCheckNameColumn = -1;
    CellSource mToolTipSource;
    CellSource mCellTextMaker;
    mutable std::vector<Numbers> mNumbers;
    mutable std::vector<int> mFirstItemOfSection;
    mutable bool mNumbersValid = false;
    // Held change notices: the rectangles not yet told.
    struct HeldNotice
    {
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    int mNoticesHeld = 0;
    std::vector<HeldNotice> mHeldNotices;
};
