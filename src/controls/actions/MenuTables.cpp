/*
 * Builds the rows of two menu bars as plain data; no QAction is created here and no command runs.
 * Small helpers turn names, captions and shortcuts into items, a builder per menu gathers them,
 * and two accessors assemble the menus into a bar on first use and keep it. The File, Edit and
 * Help builders serve both bars, so a change in one of them shows in both. A row is identified by
 * its name together with its index, which is why rows that share a name carry different indexes.
 */
#include "controls/actions/MenuTables.h"

namespace MenuTables {

namespace {

// Fills the fields most rows need and leaves the rest at their defaults: auto-enabled, no icon, no
// children. The kind comes last, so a row with a special kind must spell out the index before it,
// as Quit does with -1.
Item Entry(const QString &name, const QString &caption, const QString &shortcut = QString(), int index = -1,
           ItemKind kind = ItemKind::Plain)
{
    Item item;
    item.name = name;
    item.caption = caption;
    item.shortcut = shortcut;
    item.index = index;
    item.kind = kind;
    return item;
}

// The names S1, S2 and S3 recur from menu to menu, so the index keeps the pairs apart: S1 is 0 in
// File, 1 in Edit, 3 in Help and 4 in the diagnostics submenu. Since one action stands for each
// name and index, a new separator needs a pair that its bar does not use yet.
Item Separator(const QString &name, int index = -1)
{
    return Entry(name, QStringLiteral("-"), QString(), index, ItemKind::Separator);
}

// Takes the item by value and returns the changed copy. With autoEnabled off, the enabling pass,
// which first disables every item, does not turn the row on again even if a handler for its name
// is in reach; a target can still do so in MenuBarSelected.
Item Dimmed(Item item)
{
    item.autoEnabled = false;
    return item;
}

Menu FileMenu()
{
    return { QStringLiteral("FileMenu"), QStringLiteral("&File"), -1, {
        Entry(QStringLiteral("FileNew"), QStringLiteral("New…"), QStringLiteral("Cmd+N")),
        Entry(QStringLiteral("FileNewOfflineShow"), QStringLiteral("New Offline Show…"), QStringLiteral("Cmd+Option+N")),
        Entry(QStringLiteral("FileOpen"), QStringLiteral("Open Show…"), QStringLiteral("Cmd+O")),
        Entry(QStringLiteral("FileOpenWeb"), QStringLiteral("Open Web…"), QStringLiteral("Cmd+Option+O")),
        Separator(QStringLiteral("S1"), 0),
        Entry(QStringLiteral("FileClose"), QStringLiteral("Close"), QStringLiteral("Cmd+W")),
        Entry(QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Cmd+S")),
        Entry(QStringLiteral("FileSaveAs"), QStringLiteral("Save As…"), QStringLiteral("Cmd+Shift+S")),
        Separator(QStringLiteral("S2"), 0),
        Entry(QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Cmd+Q"), -1, ItemKind::Quit),
    } };
}

Menu EditMenu()
{
    return { QStringLiteral("EditMenu"), QStringLiteral("&Edit"), -1, {
        Entry(QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z")),
        Separator(QStringLiteral("S1"), 1),
        Entry(QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X")),
        Entry(QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C")),
        Entry(QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V")),
        Entry(QStringLiteral("EditClear"), QStringLiteral("Clear")),
        Entry(QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Cmd+A")),
        Separator(QStringLiteral("S2"), 1),
        Entry(QStringLiteral("EditHideConsole"), QStringLiteral("Hide Console"), QStringLiteral("Cmd+Shift+L")),
        Entry(QStringLiteral("EditDravish"), QStringLiteral("Dravish Console"), QStringLiteral("Cmd+L")),
        Entry(QStringLiteral("EditJavaScript"), QStringLiteral("JavaScript Console"), QStringLiteral("Cmd+J")),
        Separator(QStringLiteral("S3"), 0),
        Entry(QStringLiteral("HelpPreferences"), QStringLiteral("Preferences…"), QStringLiteral("Cmd+,"), -1,
              ItemKind::Preferences),
    } };
}

Menu HelpMenu()
{
    // Built ahead of the menu because Entry takes no children. The list below copies this item, so
    // its entries must be in place by then; a child added to the local afterwards would not reach
    // the menu.
    Item diagnostics = Entry(QStringLiteral("HelpDiagnostics"), QStringLiteral("Diagnostic Tools"), QString(), -1,
                             ItemKind::Submenu);
    diagnostics.children = {
        Entry(QStringLiteral("DiagnosticsShowNetworkInfo"), QStringLiteral("Show Network Info…"),
              QStringLiteral("Cmd+Shift+Option+N")),
        Separator(QStringLiteral("S1"), 4),
        Entry(QStringLiteral("DiagnosticsOpalink"), QStringLiteral("Opalink Network Monitor…"),
              QStringLiteral("Cmd+Shift+Option+C")),
        Entry(QStringLiteral("DiagnosticsSACN"), QStringLiteral("sACN Network Monitor…"),
              QStringLiteral("Cmd+Shift+Option+S")),
        Separator(QStringLiteral("S2"), 4),
        Entry(QStringLiteral("DiagnosticsUnpackMV2"), QStringLiteral("Unpack '.mv2' File to Folder…")),
        Entry(QStringLiteral("DiagnosticsCreateMV2"), QStringLiteral("Create '.mv2' File from Folder…")),
    };
    return { QStringLiteral("HelpMenu"), QStringLiteral("&Help"), -1, {
        Entry(QStringLiteral("AboutMenuItem"), QStringLiteral("About Ostrand Vavazi..."), QString(), -1,
              ItemKind::ApplicationMenu),
        Entry(QStringLiteral("HelpLegalNotices"), QStringLiteral("Legal Notices…"), QString(), -1,
              ItemKind::ApplicationMenu),
        Separator(QStringLiteral("S1"), 3),
        Entry(QStringLiteral("HelpUsersManual"), QStringLiteral("User's Manual…")),
        Entry(QStringLiteral("HelpSupport"), QStringLiteral("Support Website…")),
        Entry(QStringLiteral("HelpReleaseNotes"), QStringLiteral("Release Notes…")),
        Entry(QStringLiteral("HelpExampleProjects"), QStringLiteral("Example Shows Folder…")),
        Entry(QStringLiteral("HelpExampleFixtures"), QStringLiteral("Example Fixtures Folder…")),
        Separator(QStringLiteral("S2"), 3),
        Entry(QStringLiteral("HelpShowMOTD"), QStringLiteral("Show Message of the Day…")),
        Entry(QStringLiteral("HelpCheckUpdates"), QStringLiteral("Check for Updates…")),
        Separator(QStringLiteral("S3"), 2),
        diagnostics,
    } };
}

Menu DeviceMenu()
{
    // Held in a variable rather than returned at once, because the tag rows and the entries after
    // them are appended below. The list therefore has to end with the tag header, which stands
    // directly above its rows.
    Menu menu { QStringLiteral("DeviceMenu"), QStringLiteral("Device"), -1, {
        Entry(QStringLiteral("DeviceAdd"), QStringLiteral("Add New Device…"), QStringLiteral("Cmd+Shift+A")),
        Entry(QStringLiteral("DeviceRemove"), QStringLiteral("Remove Device…"), QStringLiteral("Backspace")),
        Separator(QStringLiteral("Separator1")),
        Entry(QStringLiteral("DeviceIdentify"), QStringLiteral("Identify…"), QStringLiteral("Cmd+Shift+I")),
        Entry(QStringLiteral("DeviceSetPassword"), QStringLiteral("Set Password…"), QStringLiteral("Cmd+Shift+P")),
        Entry(QStringLiteral("DeviceSendCommand"), QStringLiteral("Send Command…"), QStringLiteral("Cmd+Shift+C")),
        Entry(QStringLiteral("DeviceUpdateFirmware"), QStringLiteral("Update Firmware…"), QStringLiteral("Cmd+Shift+U")),
        Entry(QStringLiteral("DeviceReboot"), QStringLiteral("Reboot…"), QStringLiteral("Cmd+Shift+R")),
        Separator(QStringLiteral("Separator2"), 5),
        Dimmed(Entry(QStringLiteral("DeviceTagHeader"), QStringLiteral("Tag"))),
    } };
    // The order is significant: a tag's position becomes its index, the number a command handler
    // receives. "None" is 0, "Red" 1 and "Gray" 7, so inserting or moving a tag renumbers those
    // after it.
    const QStringList tags { QStringLiteral("None"), QStringLiteral("Red"), QStringLiteral("Orange"),
                             QStringLiteral("Yellow"), QStringLiteral("Green"), QStringLiteral("Blue"),
                             QStringLiteral("Purple"), QStringLiteral("Gray") };
    for (int i = 0; i < tags.size(); ++i) {
        Item tag = Entry(QStringLiteral("DeviceTag"), tags[i], QString(), i);
        // The picture name is made from the caption, "Tag_Red" for "Red", so rewording a caption
        // also changes which picture is asked for.
        tag.icon = QStringLiteral("Tag_") + tags[i];
        menu.items.append(tag);
    }
    menu.items.append(Separator(QStringLiteral("UntitledSeparator")));
    menu.items.append(Entry(QStringLiteral("DeviceExportDevices"), QStringLiteral("Export Devices…")));
    menu.items.append(Entry(QStringLiteral("DeviceImportDevices"), QStringLiteral("Import Devices…")));
    menu.items.append(Entry(QStringLiteral("DeviceClearDeviceCache"), QStringLiteral("Clear Device Cache…")));
    return menu;
}

Menu EditorViewMenu()
{
    // Both strings are read as Latin-1 below, so a character outside it, such as the "…" used in
    // other menus, would come out garbled here. An empty shortcut string means none.
    struct Row { const char *caption; const char *shortcut; };
    // Sections with their entries; the entries' indexes run on from 1.
    const QList<std::pair<QString, QList<Row>>> sections {
        { QStringLiteral("ViewLiveSection|Live"),
          { { "Stage", "Cmd+1" }, { "Playbacks", "Cmd+2" }, { "Zones", "Cmd+3" }, { "Status", "Cmd+4" } } },
        { QStringLiteral("ViewResourcesSection|Resources"),
          { { "Cues", "Cmd+Option+C" }, { "Groups", "Cmd+Option+U" }, { "Zones", "Cmd+Option+Z" },
            { "Presets", "Cmd+Option+R" }, { "Macros", "Cmd+Option+M" }, { "Functions", "Cmd+Option+F" },
            { "Sounds", "Cmd+Option+A" }, { "Web Pages", "Cmd+Option+W" }, { "Variables", "Cmd+Option+V" },
            { "Stage Layouts", "Cmd+Option+L" } } },
        { QStringLiteral("ViewTriggersSection|Triggers"),
          { { "Stations", "Cmd+Option+S" }, { "Shared Controls", "Cmd+Option+K" }, { "Timers", "Cmd+Option+T" },
            { "Timecode", "" }, { "DMX", "" }, { "Serial", "" }, { "MIDI", "" }, { "Event Handlers", "" },
            { "Global Rules", "Cmd+Option+B" } } },
        // "Notes" would share Cmd+Option+N with "New Offline Show…", and Qt fires
        // neither of two actions with one shortcut: the File item keeps it.
        { QStringLiteral("ViewSettingsSection|Settings"),
          { { "General", "Cmd+Option+G" }, { "Hardware", "Cmd+Option+H" }, { "DMX", "Cmd+Option+D" },
            { "Plugins", "" }, { "Notes", "" } } },
    };
    // Index 1 sets this menu apart from the main bar's View menu, which has the same name with
    // index -1.
    Menu menu { QStringLiteral("ViewMenu"), QStringLiteral("View"), 1, {} };
    // Not reset between sections: Live takes 1 to 4, Resources 5 to 14, Triggers 15 to 23 and
    // Settings 24 to 28. The items all share one name and some captions occur twice, "Zones" at 3
    // and 7 and "DMX" at 19 and 26, so the index is what tells them apart. A row added in the
    // middle shifts every later number.
    int index = 1;
    for (int s = 0; s < sections.size(); ++s) {
        // Separators go between sections, none above the first: the four sections give three, with
        // indexes 0 to 2.
        if (s > 0)
            menu.items.append(Separator(QStringLiteral("ViewSeparator"), s - 1));
        // The part before the bar is the header's item name, the part after it the caption. Both
        // are read unchecked, so each section string must contain the "|".
        const QStringList header = sections[s].first.split(QLatin1Char('|'));
        menu.items.append(Dimmed(Entry(header[0], header[1])));
        for (const Row &row : sections[s].second)
            menu.items.append(Entry(QStringLiteral("ViewMenuItem"), QStringLiteral("    ") + QLatin1String(row.caption),
                                    QLatin1String(row.shortcut), index++));
    }
    return menu;
}

// These rows repeat five of the Device menu's, with the same names and no index, so both bars
// share their actions. Keep captions and shortcuts identical in the two places when changing
// either.
Menu MorvantisMenu()
{
    return { QStringLiteral("MorvantisMenu"), QStringLiteral("Morvantis"), -1, {
        Entry(QStringLiteral("DeviceIdentify"), QStringLiteral("Identify…"), QStringLiteral("Cmd+Shift+I")),
        Entry(QStringLiteral("DeviceSetPassword"), QStringLiteral("Set Password…"), QStringLiteral("Cmd+Shift+P")),
        Entry(QStringLiteral("DeviceSendCommand"), QStringLiteral("Send Command…"), QStringLiteral("Cmd+Shift+C")),
        Entry(QStringLiteral("DeviceUpdateFirmware"), QStringLiteral("Update Firmware…"), QStringLiteral("Cmd+Shift+U")),
        Entry(QStringLiteral("DeviceReboot"), QStringLiteral("Reboot…"), QStringLiteral("Cmd+Shift+R")),
    } };
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Its View menu holds a single dimmed placeholder instead of the editor's sections.
const QList<Menu> &MainMenuBar()
{
    static const QList<Menu> bar { FileMenu(), EditMenu(),
                                   { QStringLiteral("ViewMenu"), QStringLiteral("View"), -1,
                                     { Dimmed(Entry(QStringLiteral("ViewNothingtoView"),
                                                    QStringLiteral("Nothing to View..."))) } },
                                   DeviceMenu(), HelpMenu() };
    return bar;
}

const QList<Menu> &MorvantisMenuBar()
{
    // Runs the shared builders again, so its File, Edit and Help rows are separate copies equal to
    // the main bar's, with the same names and indexes.
    static const QList<Menu> bar { FileMenu(), EditMenu(), EditorViewMenu(), MorvantisMenu(), HelpMenu() };
    return bar;
}

} // namespace MenuTables
