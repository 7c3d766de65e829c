#include "navigator/inspectors/InspectorPaneTable.h"

#include "navigator/inspectors/StandInInspectorPane.h"

// The kind fills the upper 32 bits and the tab the lower 32: Controller (1) with tab 2 gives
// 0x0000000100000002. The tab passes through quint32 because a negative one widened directly would
// set the upper bits too and wipe out the kind.
quint64 InspectorPaneTable::Key(InspectorKind kind, int tab)
{
    return (quint64(quint32(int(kind))) << 32) | quint32(tab);
}

void InspectorPaneTable::Register(InspectorKind kind, int tab, InspectorPaneEntry entry)
{
    mEntries.insert(Key(kind, tab), std::move(entry));
}

// The result points into the hash, so it must not be held across a later Register, which may move
// the entries.
const InspectorPaneEntry *InspectorPaneTable::Find(InspectorKind kind, int tab) const
{
    if (kind == InspectorKind::None)
        return nullptr;
    auto found = mEntries.constFind(Key(kind, tab));
    // In the standard table Unknown with tab 3 ends at its kAnyTab row, while Controller with tab
    // 7 matches neither key and gives null.
    if (found == mEntries.cend() && tab >= 0)
        found = mEntries.constFind(Key(kind, kAnyTab));
    return found == mEntries.cend() ? nullptr : &found.value();
}

InspectorPaneTable InspectorPaneTable::Standard()
{
    struct Row
    {
        InspectorKind kind;
        int tab;
        const char *paneClass;
        bool scrollable;
        bool listener;
        bool receiver;
        bool takesModule;
    };
    // The listener and receiver flags say what the real pane of that class does.
    static const Row rows[] = {
        { InspectorKind::LockedController, kAnyTab, "MorvantisPasswordInspector", true, false, false, false },
        { InspectorKind::Controller, 0, "MorvantisOverviewInspector", true, true, false, false },
        { InspectorKind::Controller, 1, "MorvantisDisplayInspector", true, true, false, false },
        { InspectorKind::Controller, 2, "MorvantisShowInspector", false, true, false, false },
        { InspectorKind::Controller, 3, "MorvantisSettingsInspector", true, true, true, false },
        { InspectorKind::Node, 0, "NodeOverviewInspector", true, true, true, false },
        { InspectorKind::Node, 1, "NodePortsInspector", true, true, true, true },
        { InspectorKind::Node, 2, "NodeFileInspector", true, true, false, false },
        { InspectorKind::Node, 3, "NodeSettingsInspector", true, true, true, false },
        { InspectorKind::Touchscreen, 0, "VeyraOverviewInspector", true, true, false, false },
        { InspectorKind::Touchscreen, 1, "VeyraSettingsInspector", true, true, true, false },
        { InspectorKind::Unknown, kAnyTab, "UnknownOverviewInspector", true, false, false, false },
    };
    InspectorPaneTable table;
    for (const Row &row : rows) {
        // The factory runs after this loop has ended, so it captures copies and not the row.
        const QString name = QString::fromLatin1(row.paneClass);
        const bool listener = row.listener;
        const bool receiver = row.receiver;
        table.Register(row.kind, row.tab,
                       { name,
                         [name, listener, receiver]() -> InspectorPane * {
                             if (listener)
                                 return new StandInValuePane(name, receiver);
                             return new StandInInspectorPane(name);
                         },
                         row.scrollable, row.takesModule });
    }
    return table;
}

InspectorPaneTable &InspectorPaneTable::Shared()
{
    static InspectorPaneTable table = Standard();
    return table;
}
