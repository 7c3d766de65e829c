// The program's pane table: every kind and tab the stand-ins cover has its
// real pane, under the same class name, so reuse and listeners stay as decided.
#include "navigator/window/NavigatorPanes.h"
#include "TestFont.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/StandInInspectorPane.h"

#include <gtest/gtest.h>
#include <memory>

TEST(NavigatorPanes, EveryStandInIsReplacedByItsRealPane)
{
    TestFont::Install();
    const InspectorPaneTable standIns = InspectorPaneTable::Standard();
    InspectorPaneTable table = InspectorPaneTable::Standard();
    RegisterNavigatorPanes(table);
    struct Slot
    {
        InspectorKind kind;
        int tab;
    };
    const Slot cells[] = {
        { InspectorKind::Controller, 0 },
        { InspectorKind::Controller, 1 },
        { InspectorKind::Controller, 2 },
        { InspectorKind::Controller, 3 },
        { InspectorKind::LockedController, 1 },
        { InspectorKind::Node, 0 },
        { InspectorKind::Node, 1 },
        { InspectorKind::Node, 2 },
        { InspectorKind::Node, 3 },
        { InspectorKind::Touchscreen, 0 },
        { InspectorKind::Touchscreen, 1 },
        { InspectorKind::Unknown, 0 },
        { InspectorKind::Unknown, 5 },
    };
    for (const Slot &slot : cells) {
        SCOPED_TRACE(testing::Message() << int(slot.kind) << "/" << slot.tab);
        const InspectorPaneEntry *standIn = standIns.Find(slot.kind, slot.tab);
        const InspectorPaneEntry *entry = table.Find(slot.kind, slot.tab);
        ASSERT_NE(standIn, nullptr);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->paneClass, standIn->paneClass);
        EXPECT_EQ(entry->scrollable, standIn->scrollable);
        EXPECT_EQ(entry->takesModuleIndex, standIn->takesModuleIndex);
        std::unique_ptr<InspectorPane> pane(entry->create());
        EXPECT_EQ(dynamic_cast<StandInInspectorPane *>(pane.get()), nullptr);
    }
}
