/*
 * Edits the instances of one plug-in in place: adding, deleting, renaming and value changes write
 * directly into the instances object of the shared resource given to ShowPlugin. The list is a
 * view built from that object's keys, while mCurrentInstance names the instance shown in the
 * inspector; renames from the list and value edits find their target by this name, not by row.
 * DisplayInstance sets the name and the inspector together, so it has to follow whatever changes
 * the selection. Edits end in RaiseTouched, which reports the plug-in's state to the host.
 */
#include "tools/plugins/PluginInstancesPanel.h"

#include "common/SystemHooks.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "show/resources/PluginResource.h"
#include "tools/plugins/PluginSettingsInspector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Lower case is enough here, since both lookups ignore case.
const QString kNameKeys = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789_");

bool IsNameKey(const QString &key)
{
    if (key.size() != 1)
        return false;
    const ushort c = key.at(0).unicode();
    // Control codes pass as well, among them the ASCII codes for backspace (8), tab (9), return
    // (13), escape (27) and delete (127), so that the filter on name characters does not stop
    // editing keys.
    static const QList<ushort> controls { 8, 127, 13, 3, 30, 31, 29, 28, 1, 4, 27, 9 };
    return controls.contains(c) || kNameKeys.contains(key, Qt::CaseInsensitive);
}

// A committed name holds only the characters the editor lets one type.
bool IsNameKeyText(const QString &name)
{
    // An empty text passes this loop; ChangeInstanceName tests for it separately.
    for (const QChar c : name)
        if (!kNameKeys.contains(c, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

PluginInstancesPanel::PluginInstancesPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mList(new SuperListBox(this))
    , mAddButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("InstanceAddButton"), this,
                                        QStringLiteral("Add Instance")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("InstanceDeleteButton"), this,
                                           QStringLiteral("Delete Instance")))
    , mCaption(new ListControlFillerBar(this))
    , mInspector(new PluginSettingsInspector(this))
{
    setObjectName(QStringLiteral("PluginInstancesPanel"));
    auto *instancesLabel = PanelLabels::Bold(QStringLiteral("Plugin Instances:"), this);
    auto *propertiesLabel = PanelLabels::Bold(QStringLiteral("Properties:"), this);
    mList->setNameLabel(instancesLabel);
    propertiesLabel->setBuddy(mInspector);
    mList->setObjectName(QStringLiteral("InstanceList"));
    mList->setColumnCount(1);
    mList->setHeaderHidden(true);
    mList->setDefaultRowHeight(17);
    mList->setFixedHeight(82);
    mList->handlers.CellKeyDown = [](int, int, const QString &key) { return !IsNameKey(key); };
    connect(mList, &SuperListBox::UserChanged, this, &PluginInstancesPanel::List_UserChanged);
    connect(mList, &SuperListBox::CellAction, this, &PluginInstancesPanel::List_CellAction);
    // A double press outside the rows, or in another column, must not open an editor.
    connect(mList, &SuperListBox::DoublePressed, this, [this] {
        if (mList->lastRow >= 0 && mList->lastRow < mList->RowCount() && mList->lastColumn == 0)
            mList->EditCellBegin(mList->lastRow, 0);
    });
    mDeleteButton->setEnabled(false);
    connect(mAddButton, &SuperSpriteButton::Action, this, &PluginInstancesPanel::DoInstanceAdd);
    // The lambda reads mCurrentInstance when the button is pressed, so it deletes the instance
    // shown at that moment.
    connect(mDeleteButton, &SuperSpriteButton::Action, this, [this] { DoInstanceDelete(mCurrentInstance); });
    connect(mInspector, &PluginSettingsInspector::ValueChanged, this,
            [this](const QString &key, const QString &, const QVariant &value) { HandleSettingValueChanged(key, value); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(instancesLabel);
    layout->addWidget(mList);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(-1);
    bar->addWidget(mAddButton);
    bar->addWidget(mDeleteButton);
    bar->addWidget(mCaption, 1);
    mCaption->setFixedHeight(21);
    layout->addLayout(bar);
    layout->addSpacing(8);
    layout->addWidget(propertiesLabel);
    layout->addWidget(mInspector, 1);
    // A panel starts hidden; this one is part of the tab, not a page of a host.
    mInspector->setVisible(true);
}

PluginInstancesPanel::~PluginInstancesPanel()
{
    // An open name editor closing as the children go would reach this half-gone panel.
    mList->CancelCellEdit();
}

// True also guarantees that mPlugin is not null, so callers use it without another test. The
// instances object may still be absent and is checked separately.
bool PluginInstancesPanel::Editable() const
{
    return mPlugin && mPlugin->valid;
}

void PluginInstancesPanel::ShowPlugin(const std::shared_ptr<PluginResource> &plugin)
{
    mPlugin = plugin;
    if (!Editable()) {
        mList->DeleteAllRows();
        mCurrentInstance.clear();
        mInspector->ClearFields();
        mDeleteButton->setEnabled(false);
        return;
    }
    // The instance of the same name is shown again when the new plug-in has one.
    const QString remembered = mCurrentInstance;
    BuildInstanceList();
    // An empty name means that nothing was shown before, so no row is searched for.
    const int row = remembered.isEmpty() ? -1 : mList->FindRowByName(remembered, 0);
    if (row >= 0) {
        mList->setSelectedRow(row);
        DisplayInstance(mList->CellText(row, 0));
    } else {
        DisplayInstance(QString());
    }
    mDeleteButton->setEnabled(row >= 0);
}

// Leaves the choice of a selected row to its callers. The sort is case-sensitive, so "Beta" comes
// before "alpha".
void PluginInstancesPanel::BuildInstanceList()
{
    mList->DeleteAllRows();
    if (!mPlugin || !mPlugin->instances)
        return;
    QStringList names = mPlugin->instances->keys();
    names.sort();
    for (const QString &name : std::as_const(names))
        mList->AddRow(name);
}

QJsonObject PluginInstancesPanel::CreateDefaultInstance() const
{
    QJsonObject values;
    if (!mPlugin || !mPlugin->settings)
        return values;
    for (const QJsonValue &item : std::as_const(*mPlugin->settings)) {
        const QJsonObject entry = item.toObject();
        // Going through a variant turns numbers and booleans into text, so a default of 5 is
        // stored as "5". An entry without a key, or whose default is missing or empty, adds
        // nothing to the instance.
        const QString key = entry.value(QStringLiteral("key")).toVariant().toString();
        const QString value = entry.value(QStringLiteral("default")).toVariant().toString();
        if (!key.isEmpty() && !value.isEmpty())
            values.insert(key, value);
    }
    return values;
}

void PluginInstancesPanel::DoInstanceAdd()
{
    if (!Editable())
        return;
    QString name = QStringLiteral("Untitled_Instance");
    // The first free name wins: with "Untitled_Instance" and "Untitled_Instance_2" in the list, n
    // reaches 3. The list stands in for the keys here, so it must be up to date.
    for (int n = 2; mList->FindRowByName(name, 0) >= 0; ++n)
        name = QStringLiteral("Untitled_Instance_") + QString::number(n);
    if (!mPlugin->instances)
        mPlugin->instances = QJsonObject();
    mPlugin->instances->insert(name, CreateDefaultInstance());
    BuildInstanceList();
    RaiseTouched();
    // Sorting decides where the new row lands, so it is looked up after the rebuild.
    const int row = mList->FindRowByName(name, 0);
    if (row >= 0) {
        mList->setSelectedRow(row);
        // Must come before the editor opens, because List_CellAction renames whatever
        // mCurrentInstance names.
        DisplayInstance(name);
        mList->EditCellBegin(row, 0);
    }
}

void PluginInstancesPanel::DoInstanceDelete(const QString &name)
{
    if (!Editable() || !mPlugin->instances || name.isEmpty())
        return;
    // The delete button passes mCurrentInstance itself by reference, so name must be used before
    // DisplayInstance empties that member.
    mPlugin->instances->remove(name);
    BuildInstanceList();
    DisplayInstance(QString());
    mDeleteButton->setEnabled(false);
    RaiseTouched();
}

void PluginInstancesPanel::DisplayInstance(const QString &name)
{
    mCurrentInstance = name;
    mInspector->ShowInstance(mPlugin, name);
}

void PluginInstancesPanel::List_UserChanged()
{
    const int row = mList->selectedRow();
    const QString name = row >= 0 ? mList->CellText(row, 0) : QString();
    DisplayInstance(name);
    mDeleteButton->setEnabled(!name.isEmpty());
}

void PluginInstancesPanel::List_CellAction(int row, int column)
{
    if (column != 0 || row < 0 || row >= mList->RowCount())
        return;
    // The cell already holds the typed text at this point, so a refusal has to write the old name
    // back.
    if (!ChangeInstanceName(mCurrentInstance, mList->CellText(row, 0)))
        mList->setCellText(row, 0, mCurrentInstance);
}

bool PluginInstancesPanel::ChangeInstanceName(const QString &oldName, const QString &newName)
{
    if (!Editable() || !mPlugin->instances || !mPlugin->instances->value(oldName).isObject())
        return false;
    // Committing an unchanged name is no conflict: it succeeds without a beep.
    if (newName == oldName) {
        RaiseTouched();
        return true;
    }
    // Instance names are keys: another instance's values must never be replaced.
    bool taken = newName.isEmpty() || !IsNameKeyText(newName);
    for (const QString &other : mPlugin->instances->keys())
        if (other != oldName && other.compare(newName, Qt::CaseInsensitive) == 0)
            taken = true;
    if (taken) {
        SystemHooks::Beep();
        return false;
    }
    const QJsonValue values = mPlugin->instances->take(oldName);
    mPlugin->instances->insert(newName, values);
    // Follows the insert, so that the inspector is given a name the plug-in already holds. The
    // list is not rebuilt, so the row keeps its place until the next rebuild. oldName may refer to
    // mCurrentInstance, which changes here, and must not be used afterwards.
    DisplayInstance(newName);
    RaiseTouched();
    return true;
}

void PluginInstancesPanel::HandleSettingValueChanged(const QString &key, const QVariant &value)
{
    if (!Editable() || !mPlugin->instances || !mPlugin->instances->value(mCurrentInstance).isObject())
        return;
    // toObject returns a copy, so the changed object has to be inserted again. Unlike the
    // defaults, the value keeps its own type.
    QJsonObject values = mPlugin->instances->value(mCurrentInstance).toObject();
    values.insert(key, QJsonValue::fromVariant(value));
    mPlugin->instances->insert(mCurrentInstance, values);
    RaiseTouched();
}

void PluginInstancesPanel::RaiseTouched()
{
    // Without a plug-in this reports false.
    emit Touched(mPlugin && mPlugin->Touched());
}
