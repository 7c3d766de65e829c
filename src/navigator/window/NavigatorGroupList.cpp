// The group filter list: one row per group line, a check mark in column 0,
// the name in column 1 and the visible members' count in column 2.
#include "navigator/window/NavigatorWindow.h"

#include "common/SystemHooks.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "navigator/devicelist/NavigatorGroupSelectorWindow.h"

#include <QEvent>

namespace {
// Shows the stored device groups as rows and turns clicks, keys and dialog results into changes of
// the groups or the filter. UpdateGroupList wires the controls on its first run and refills the
// rows on each run. The handlers use a row number as an index into mGroups.lines(), so both must
// keep the same order. A row's check lives in its cells and is lost when the rows are refilled,
// which is why StoreGroup collects the checked names first and puts them back afterwards.
const QString kCheckMark = QStringLiteral("✓");
}

bool NavigatorWindow::GroupRowChecked(int row) const
{
    return FilterGroupListbox()->CellTag(row, 0).toBool();
}

// Tag and mark are written together because GroupRowChecked reads the tag alone. The filter is
// left as it was: ToggleGroupRow and StoreGroup bring it up to date themselves.
void NavigatorWindow::SetGroupRowChecked(int row, bool checked)
{
    FilterGroupListbox()->setCellTag(row, 0, checked);
    FilterGroupListbox()->setCellText(row, 0, checked ? kCheckMark : QString());
}

void NavigatorWindow::ToggleGroupRow(int row)
{
    SetGroupRowChecked(row, !GroupRowChecked(row));
    UpdateFilterGroup();
}

void NavigatorWindow::UpdateGroupList()
{
    SuperListBox *list = FilterGroupListbox();
    // An empty CellClick means nothing is wired yet. Without this test each refill would connect
    // the signals again, and one press of New would open several dialogs.
    if (!list->handlers.CellClick) {
        list->handlers.CellClick = [this](int row, int column, int, int) {
            if (column != 0 || row < 0 || row >= FilterGroupListbox()->RowCount())
                return false;
            ToggleGroupRow(row);
            return true;
        };
        connect(list, &SuperListBox::CheckPressed, this, &NavigatorWindow::ToggleGroupRow);
        list->handlers.KeyDown = [this](const QString &key) {
            const int row = FilterGroupListbox()->selectedRow();
            // Deletion takes the same path as an edit, with the new name left empty.
            if ((key == QChar(8) || key == QChar(127)) && row >= 0) {
                StoreGroup(FilterGroupListbox()->CellText(row, 1), QString(), QString());
                return true;
            }
            return false;
        };
        connect(list, &SuperListBox::DoublePressed, this, [this] {
            const int row = FilterGroupListbox()->selectedRow();
            // The bound is the size of mGroups.lines(), the list being indexed; with no row
            // selected nothing opens.
            if (row >= 0 && row < mGroups.lines().size())
                OpenGroupSelectorWindow(DeviceGroups::NameOf(mGroups.lines()[row]),
                                        DeviceGroups::MembersOf(mGroups.lines()[row]));
        });
        connect(list, &SuperListBox::SelectionChanged, this,
                [this] { Button("FilterGroupEditButton")->setEnabled(FilterGroupListbox()->selectedRow() >= 0); });
        list->installEventFilter(this);
        Button("FilterGroupNewButton")->installEventFilter(this);
        Button("FilterGroupEditButton")->installEventFilter(this);
        connect(Button("FilterGroupNewButton"), &SuperPushButton::Pressed, this,
                [this] { OpenGroupSelectorWindow(QString(), QString()); });
        connect(Button("FilterGroupEditButton"), &SuperPushButton::Pressed, this, [this] {
            const int row = FilterGroupListbox()->selectedRow();
            if (row >= 0 && row < mGroups.lines().size())
                OpenGroupSelectorWindow(DeviceGroups::NameOf(mGroups.lines()[row]),
                                        DeviceGroups::MembersOf(mGroups.lines()[row]));
        });
    }
    list->DeleteAllRows();
    for (const QString &line : mGroups.lines())
        list->AddRow(QStringList {QString(), DeviceGroups::NameOf(line), QString()});
    Button("FilterGroupEditButton")->setEnabled(false);
}

void NavigatorWindow::OpenGroupSelectorWindow(const QString &name, const QString &members)
{
    if (groupSelector) {
        groupSelector(this, name, members);
        return;
    }
    auto *dialog = new NavigatorGroupSelectorWindow(name, members, mGroups.Names(), mManager, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the result arrives later through the StoreGroup signal. Until
    // then the modal dialog keeps the user from changing the groups in this window.
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &NavigatorGroupSelectorWindow::StoreGroup, this, &NavigatorWindow::StoreGroup);
    dialog->open();
}

void NavigatorWindow::StoreGroup(const QString &oldName, const QString &newName, const QString &members)
{
    // The checked names survive the rebuild of the rows where the group still
    // exists; a renamed or deleted group drops out of the filter.
    QStringList checked;
    for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row) {
        if (GroupRowChecked(row))
            checked.append(FilterGroupListbox()->CellText(row, 1));
    }
    mGroups.Store(oldName, newName, members);
    QString error;
    // A failed write is reported but does not stop the update: the list goes on with the groups as
    // Store left them in memory.
    if (!mGroups.Write(&error)) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The device groups could not be saved to \"%1\".").arg(mGroups.filePath());
        message.explanation = error;
        SystemHooks::ShowMessage(message);
    }
    UpdateGroupList();
    QStringList kept;
    for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row) {
        const QString name = FilterGroupListbox()->CellText(row, 1);
        // With "Hall" and "Stage" checked, storing "Stage" as "Foyer" keeps only "Hall". A group
        // stored again under its old name comes back unchecked too. An empty old name rules out no
        // row.
        const bool changed = name.compare(oldName, Qt::CaseInsensitive) == 0 && !oldName.isEmpty();
        if (!changed && checked.contains(name, Qt::CaseInsensitive)) {
            SetGroupRowChecked(row, true);
            kept.append(name);
        }
    }
    mFilterGroup = kept.join(QLatin1Char(','));
    mExcludeFromCounting = DeviceFilter::kCountAll;
    UpdateDeviceList();
    UpdateClearFilterButton();
}
