// The editor window's menu commands and the states it gives the items each
// time the menu bar is used while it is in front.
#include "editor/window/EditorWindow.h"

#include "controls/actions/ActionRegistry.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/window/ConsoleView.h"

#include <QAction>
#include <optional>

namespace {

// The View items by index (1 to 28): the path they navigate to, and the
// sidebar item they check (a parent named too where a name is not enough).
struct ViewRow
{
    // Handed to NavigateTo, which splits it at the slash: "Triggers/DMX" selects DMX under
    // Triggers, while "Stage" is looked up by name alone.
    const char *path;
    const char *name;
    const char *parent; // must be the parent; nullptr: the name alone
    bool orParent;      // the parent may carry the name instead (stacks, zones)
};

// A row's position is its menu index minus one, so index 1 is Stage and index 19 is Triggers/DMX.
// A row inserted in the middle shifts the index of those after it.
const ViewRow kViewRows[] = {
    { "Stage", "Stage", nullptr, false },
    { "Playbacks", "Playbacks", nullptr, false },
    { "Live/Zones", "Zones", nullptr, false },
    { "Status", "Status", nullptr, false },
    { "Cues", "Cues", nullptr, true },
    { "Groups", "Groups", nullptr, false },
    { "Resources/Zones", "Zones", nullptr, false },
    { "Presets", "Presets", nullptr, true },
    { "Macros", "Macros", nullptr, false },
    { "Functions", "Functions", nullptr, false },
    { "Sounds", "Sounds", nullptr, false },
    { "Web Pages", "Web Pages", nullptr, false },
    { "Variables", "Variables", nullptr, false },
    { "Stage Layouts", "Stage Layouts", nullptr, false },
    { "Stations", "Stations", nullptr, false },
    { "Shared Controls", "Shared Controls", nullptr, false },
    { "Timers", "Timers", nullptr, false },
    { "Timecode", "Timecode", nullptr, false },
    { "Triggers/DMX", "DMX", "Triggers", false },
    { "Serial", "Serial", nullptr, false },
    { "MIDI", "MIDI", nullptr, false },
    { "Event Handlers", "Event Handlers", nullptr, false },
    { "Global Rules", "Global Rules", nullptr, false },
    { "General", "General", nullptr, false },
    { "Hardware", "Hardware", nullptr, false },
    { "Settings/DMX", "DMX", "Settings", false },
    { "Plugins", "Plugins", nullptr, false },
    { "Notes", "Notes", nullptr, false },
};

// A command needs both an entry here and a branch in RunCommand: without the entry HandlesCommand
// denies it, without the branch RunCommand returns false.
const char *const kCommands[] = { "DeviceIdentify", "DeviceReboot",  "DeviceSendCommand", "DeviceSetPassword",
                                  "DeviceUpdateFirmware", "EditDravish", "EditHideConsole", "EditJavaScript",
                                  "FileClose", "ViewMenuItem" };

// A null item matches nothing, so callers may pass a missing parent. Case is ignored because the
// sidebar's sections are in capitals: "TRIGGERS" has to match "Triggers".
bool Named(const SourceListItem *item, const char *name)
{
    return item && item->Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Tells whether the selected item should check this row. DMX under TRIGGERS checks row 19 but not
// row 26, and a child of Cues checks the Cues row through orParent.
bool Checks(const ViewRow &row, const SourceListItem *selected)
{
    if (!selected)
        return false;
    // Parent is a weak pointer; the lock keeps the parent alive during the comparison and gives
    // null when it is gone.
    const SourceListItem::Ptr parent = selected->Parent.lock();
    if (row.parent)
        return Named(selected, row.name) && Named(parent.get(), row.parent);
    return Named(selected, row.name) || (row.orParent && Named(parent.get(), row.name));
}

// Without a value for checked, the item's check mark is left as it was. A name with no registered
// action is passed over.
void Set(const char *name, bool enabled, std::optional<bool> checked = std::nullopt)
{
    QAction *action = ActionRegistry::Action(QLatin1String(name));
    if (!action)
        return;
    action->setEnabled(enabled);
    if (checked) {
        // A QAction reports itself checked only while it is checkable, so both are set together.
        action->setCheckable(true);
        action->setChecked(*checked);
    }
}

} // namespace

bool EditorWindow::HandlesCommand(const QString &name) const
{
    for (const char *command : kCommands)
        if (name == QLatin1String(command))
            return true;
    return false;
}

// The result says whether the name was known, not whether anything was done: a firmware update
// without a real device, or a view index outside the table, still returns true.
bool EditorWindow::RunCommand(const QString &name, int index)
{
    // Each command checks its own rule again: a shortcut may outrun the enabling.
    Morvantis *device = mMorvantis.get();
    if (name == QLatin1String("DeviceIdentify"))
        HandleIdentify();
    else if (name == QLatin1String("DeviceReboot"))
        EditorHooks::Reboot(this, device);
    else if (name == QLatin1String("DeviceSendCommand"))
        EditorHooks::SendCommand(this, device);
    else if (name == QLatin1String("DeviceSetPassword"))
        EditorHooks::SetPassword(this, device);
    else if (name == QLatin1String("DeviceUpdateFirmware")) {
        if (device && device->isRealDevice)
            DeviceServices::StartFirmwareUpdate(device, QString());
    } else if (name == QLatin1String("EditDravish"))
        EditConsole(1);
    else if (name == QLatin1String("EditJavaScript"))
        EditConsole(2);
    else if (name == QLatin1String("EditHideConsole"))
        EditConsole(0);
    else if (name == QLatin1String("FileClose"))
        close();
    else if (name == QLatin1String("ViewMenuItem")) {
        // The index comes from the caller and starts at 1, so 0 and 29 are both refused before the
        // table is read.
        if (index >= 1 && index <= int(std::size(kViewRows)))
            NavigateTo(QString::fromLatin1(kViewRows[index - 1].path));
    } else
        return false;
    return true;
}

bool EditorWindow::IsLiveAndActive() const
{
    return mMorvantis && mMorvantis->isRealDevice && mMorvantis->activeEditorWindow == this;
}

// Works from the current selection and focus on each call and keeps nothing between calls. The
// general rules are applied first and the disabledMenus list last, so that the list has the final
// say.
void EditorWindow::MenuBarSelected()
{
    const bool live = mMorvantis && mMorvantis->isRealDevice;
    const bool liveAndActive = IsLiveAndActive();
    const bool shown = IsConsoleVisible();
    // The console is asked for its focus only while it is shown; the 0 used otherwise matches
    // neither language item, and Hide is checked instead.
    const int focused = shown ? EditorHooks::FocusedConsole(mConsole->container()) : 0;
    Set("FileClose", true);
    Set("EditHideConsole", liveAndActive, !shown);
    // 1 and 2 are the same numbers that RunCommand passes to EditConsole for these two items.
    Set("EditDravish", liveAndActive, shown && focused == 1);
    Set("EditJavaScript", liveAndActive, shown && focused == 2);
    const SourceListItem *selected = SelectedSourceListItem();
    for (int index = 1; index <= int(std::size(kViewRows)); ++index) {
        if (QAction *action = ActionRegistry::Action(QStringLiteral("ViewMenuItem"), index)) {
            action->setCheckable(true);
            action->setChecked(Checks(kViewRows[index - 1], selected));
        }
    }
    Set("DeviceIdentify", live);
    Set("DeviceUpdateFirmware", live);
    // Must stay after the calls above: DeviceIdentify, enabled for a real device, would otherwise
    // come back on although the list names it.
    for (const QString &name : disabledMenus)
        if (QAction *action = ActionRegistry::Action(name))
            action->setEnabled(false);
}
