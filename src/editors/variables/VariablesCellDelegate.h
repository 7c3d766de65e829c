// The variables list's in-place editors and painting: the name cell's editor
// takes only the keys a variable name may hold (others beep), a cell without
// a value paints "(none)" in italics in the disabled text colour, and a
// current value that differs from its default is bold.
#pragma once

#include <QStyledItemDelegate>

class VariablesCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the name cell's editor takes this key: letters, digits, "_" and
    // "-", and Backspace, Escape, the arrows and Enter; Tab moves to the next cell.
    static bool NameKeyAllowed(int key, const QString &text);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;
};
