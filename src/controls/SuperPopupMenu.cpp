#include "controls/SuperPopupMenu.h"

#include "common/Variant.h"
#include "controls/ListBoxExtensions.h"

#include <QSignalBlocker>

SuperPopupMenu::SuperPopupMenu(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &SuperPopupMenu::Menu_Activated);
}

void SuperPopupMenu::AddRow(const QString &text)
{
    AddRow(text, count());
}

void SuperPopupMenu::AddRow(const QString &text, qint64 tag)
{
    const QSignalBlocker blocker(this);
    addItem(text, QVariant::fromValue(tag));
    if (count() == 1)
        setCurrentIndex(-1);
}

qint64 SuperPopupMenu::RowTag(int row) const
{
    return itemData(row).toLongLong();
}

void SuperPopupMenu::setValueController(ValueController *controller)
{
    mValueController = controller;
}

qint64 SuperPopupMenu::itemIndex() const
{
    const int row = currentIndex();
    return row < 0 ? mUndefinedValue : RowTag(row);
}

void SuperPopupMenu::setItemIndex(qint64 value)
{
    const QSignalBlocker blocker(this);
    for (int row = 0; row < count(); ++row) {
        if (RowTag(row) == value) {
            setCurrentIndex(row);
            return;
        }
    }
    setCurrentIndex(-1);
    mUndefinedValue = value;
}

void SuperPopupMenu::selectValueText(const QString &text)
{
    const QSignalBlocker blocker(this);
    ListBoxExtensions::SelectByText(this, text);
}

void SuperPopupMenu::Menu_Activated(int row)
{
    const QPointer<ValueController> controller = mValueController;
    if (!controller || row < 0)
        return;
    if (Variant::TypeCode(controller->userValue()) == Variant::String)
        controller->setUserValue(true, itemText(row));
    else
        controller->setUserValue(true, itemIndex());
    if (controller)
        controller->UpdateValue();
}
