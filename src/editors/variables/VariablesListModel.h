// The variables editor's rows, without widgets: one row per variable with its
// name, default value, current value and scope. The file fills names, default
// values and scopes; a "VARL" fills current values only, so an edit waiting
// for Apply (a default value, a ticked Non-Volatile box) is never replaced by
// a report. A file variable the controller does not report stays, marked.
#pragma once

#include "editors/variables/VariablesFile.h"
#include "editors/variables/VariablesTexts.h"

#include <QAbstractTableModel>
#include <optional>

class VariablesListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn = 0, DefaultColumn, CurrentColumn, NonVolatileColumn, ColumnCount };
    enum Role {
        // A value cell without a value: it shows "(none)" or "(not reported)".
        NoValueRole = Qt::UserRole + 1,
        // A current value that differs from the row's default value.
        DiffersFromDefaultRole,
    };

    struct Row
    {
        QString name;
        std::optional<QString> defaultValue;
        std::optional<QString> current;
        bool nonVolatile = false;
        // The name the controller last reported the variable under; empty for none.
        QString reportedName;
        // Known only from the controller's report, not from the file.
        bool fromDevice = false;
        // A report arrived and did not name this variable.
        bool notReported = false;
        // Added by the user on this page and not in the file: kept, though
        // the file holds it only once it has a default value or is non-volatile.
        bool added = false;
    };

    explicit VariablesListModel(QObject *parent = nullptr);

    const QList<Row> &rows() const { return mRows; }
    // The file's variables onto the rows (names matched ignoring case); rows the
    // file does not name stay; sorted by name.
    void ReadFile(const QList<VariablesFile::Variable> &variables);
    // The rows the file keeps: those with a default value or non-volatile.
    QList<VariablesFile::Variable> Written() const;
    // Current values from a report; rows added for reported names the file
    // lacks; rows of the file the report leaves out kept and marked.
    void ApplyReport(const QList<VariablesTexts::Reported> &reported);
    // The rows known only from the controller removed (the live column hidden).
    void RemoveDeviceRows();
    // The names of rows the user added that the file cannot hold yet (named,
    // volatile, no default value): shown marked, never dropped unsaid.
    QStringList NeedingValues() const;
    // The rows' scopes for the scope request.
    QList<VariablesTexts::ScopedName> Scopes() const;
    // First row named so, ignoring case; -1 for none.
    int RowForVariable(const QString &name) const;
    // A new row at the end, with no name yet.
    int AddRow();
    void RemoveRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A name that is empty, not sendable, holds "," or is taken is refused
    // (the old name stays). A new name sorts the rows again; the edited row
    // keeps its persistent indexes (the selection, the current cell).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A finished edit that changed a row; before: the row as it was.
    void RowEdited(int row, int column, const VariablesListModel::Row &before);
    // A name typed that cannot be taken.
    void NameRefused(int row);

private:
    // By name (natural order, ignoring case); rows without a name stay last.
    void Sort();
    // Sorts as the view looks on; answers where row went.
    int Resort(int row);

    QList<Row> mRows;
};
