// A popup menu bound to a ValueController. Each row carries a tag (its row
// number unless given); itemIndex is the selected row's tag.
#pragma once

#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QComboBox>
#include <QPointer>

class SuperPopupMenu : public QComboBox, public ValueControl
{
    Q_OBJECT

public:
    explicit SuperPopupMenu(QWidget *parent = nullptr);

    void AddRow(const QString &text);
    void AddRow(const QString &text, qint64 tag);
    qint64 RowTag(int row) const;

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    // The selected row's tag; with no row selected, the undefined value last set.
    qint64 itemIndex() const;
    // Selects the row whose tag equals value without raising change events; a
    // value that no row carries clears the selection and is remembered.
    void setItemIndex(qint64 value);

    Kind valueControlKind() const override { return Kind::PopupMenu; }
    void setValueIndex(qint64 value) override { setItemIndex(value); }
    void selectValueText(const QString &text) override;

private:
    void Menu_Activated(int row);

    QPointer<ValueController> mValueController;
    qint64 mUndefinedValue = -1;
};
