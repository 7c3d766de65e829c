// The user's input into a record panel's form, as the panel tests drive it:
// typing into a field (focus, select all, keys) and choosing a menu row by
// its tag, and the rows a menu offers.
#pragma once

#include "controls/SuperPopupMenu.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace FormInput {

inline void Type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

inline void Choose(SuperPopupMenu *menu, qint64 tag)
{
    menu->showPopup();
    menu->hidePopup();
    for (int row = 0; row < menu->count(); ++row)
        if (menu->RowTag(row) == tag) {
            menu->setCurrentIndex(row);
            emit menu->activated(row);
            return;
        }
    ADD_FAILURE() << "no row " << tag;
}

inline QStringList Rows(const SuperPopupMenu *menu)
{
    QStringList rows;
    for (int row = 0; row < menu->count(); ++row)
        rows << menu->itemText(row);
    return rows;
}

} // namespace FormInput
