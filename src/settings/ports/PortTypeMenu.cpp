// The type menu of a port: the installed module, the target model's types and
// the other models' types, the current type checked; a choice changes the
// type with its companion keys.
#include "settings/ports/PortSettingsPanel.h"

#include "controls/lists/SuperListBox.h"

#include <QMenu>

void PortSettingsPanel::PopupTypeMenu(int row)
{
    const qint64 port = mModel.TagOfRow(row);
    QMenu menu(this);
    for (const PortTableModel::MenuLine &line : mModel.TypeMenu(port)) {
        switch (line.kind) {
        case PortTableModel::MenuLine::Separator:
            menu.addSeparator();
            break;
        case PortTableModel::MenuLine::Header:
            menu.addAction(line.text)->setEnabled(false);
            break;
        case PortTableModel::MenuLine::Item: {
            QAction *item = menu.addAction(line.text);
            item->setData(line.code);
            item->setCheckable(true);
            item->setChecked(line.checked);
            break;
        }
        }
    }
    const QPoint at(typeColumnLeft + 4, (row + 1 - mPortList->scrollPosition()) * kRowHeight);
    QAction *chosen = popUpMenuRunner ? popUpMenuRunner(&menu) : menu.exec(mPortList->viewport()->mapToGlobal(at));
    if (!chosen || !chosen->data().isValid())
        return;
    if (mModel.ChangePortType(PortTableModel::PortPath(port), chosen->data().toLongLong()))
        CheckSyncButtonVisibility();
    CheckTouched();
    RebuildToolTips();
}
