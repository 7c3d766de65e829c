// Which pane the inspector shows for a device kind and a tab, and how to make
// one. The pane rooms register their classes in Shared() at start-up; until a
// room has, Standard() holds a stand-in of the same class name.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class InspectorPane;

// The device kinds of the inspector; the values are the tab categories.
enum class InspectorKind : int {
    None = 0,
    Controller = 1,
    Node = 2,
    Touchscreen = 3,
    Unknown = -1,
    // A show controller with a password that has not been unlocked, on a tab above 0.
    LockedController = 100,
};

struct InspectorPaneEntry
{
    QString paneClass;
    std::function<InspectorPane *()> create;
    // False: the pane fills the inspector's visible height, no scroll bar.
    bool scrollable = true;
    // The pane's InitializeInspectorForModule receives the node's last module.
    bool takesModuleIndex = false;
};

class InspectorPaneTable
{
public:
    static constexpr int kAnyTab = -1;

    // Replaces the entry of (kind, tab); kAnyTab covers every tab without an entry of its own.
    void Register(InspectorKind kind, int tab, InspectorPaneEntry entry);
    // The entry to show, or none when the kind lists no pane for the tab.
    const InspectorPaneEntry *Find(InspectorKind kind, int tab) const;

    // The application's table: stand-ins until a pane room replaces them.
    static InspectorPaneTable Standard();
    // The table the navigator window uses; pane rooms register here.
    static InspectorPaneTable &Shared();

private:
    static quint64 Key(InspectorKind kind, int tab);
    QHash<quint64, InspectorPaneEntry> mEntries;
};
