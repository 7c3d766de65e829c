// The node's Modules pane driven as a user drives it, offscreen, on a node
// that holds what a node reports: the module buttons, the module settings,
// the data-flow panels and what reaches the node's values.
#include "CaseNames.h"
#include "PortsTestSupport.h"
#include "RecordingHooks.h"
#include "TabWalk.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/display/WarningIconCanvas.h"
#include "controls/drawing/BlinkClock.h"
#include "navigator/inspectors/node/ports/EndpointPanelList.h"
#include "navigator/inspectors/node/ports/NodeEndpointPortContainer.h"
#include "navigator/inspectors/node/ports/NodeEndpointStationContainer.h"
#include "navigator/inspectors/node/ports/NodeEndpointStreamContainer.h"
#include "navigator/inspectors/node/ports/NodePortUnsupportedSourceContainer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace PortsTest;

namespace {

// These keep the endpoint tables short. A row starts with protocol, direction and universe, so {
// 258, kIn, 1 } is an sACN source of universe 1. The protocols used below are 257 local, 258 sACN,
// 259 Art-Net, 260 KiNET v1, 261 KiNET v2 and 770 for a station endpoint, whose direction is 3.
constexpr qint64 kIn = NodeEndpoint::DirectionInput;
constexpr qint64 kOut = NodeEndpoint::DirectionOutput;

// Lists each row's text from the top, with separators as the "-" the tables expect. A row's place
// is not its value: in the DMX function list "Station Bus" stands at place 5, while the menu's
// itemIndex for it is 30.
QStringList Rows(const SuperPopupMenu *menu)
{
    QStringList rows;
    for (int row = 0; row < menu->count(); ++row)
        rows.append(menu->itemText(row));
    return rows;
}

// Runs the pane against a node filled in directly by Discover and SetModule, without a node
// double. Slot numbers count from 0 throughout. A two-slot node uses the middle buttons, so slot 0
// is on button 1 and slot 1 on button 2.
class PortsPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two DMX 5-pin female modules, each fed by one sACN source.
        Discover(*node, 2, QByteArray("\x0e\x0e", 2));
        SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 1 } });
        SetModule(*node, 1, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 2 } });
        freshPane();
    }

    // Gives a test or a table row a pane with nothing left over from the one before. The node is
    // kept, and the new pane is bound to it only by open or by a call to
    // InitializeInspectorForModule.
    void freshPane()
    {
        pane = std::make_unique<NodePortsInspector>();
        pane->setInspectorHost(&host);
        pane->resize(NodePortsInspector::kWidth, 900);
        pane->show();
    }

    // Endpoint panels are rebuilt on a later turn of the event loop, so Settle has to follow
    // before a test looks at the stack or at a stream's fields.
    void open(qint64 module = 0)
    {
        pane->InitializeInspectorForModule(node.get(), module);
        Settle();
    }

    // Gives null when the slot has no panel or holds a station panel, so tests that are not sure
    // of the kind assert on it first. A rebuild replaces the panels, so a pointer from here should
    // be fetched again afterwards.
    NodeEndpointStreamContainer *stream(int slot) const
    {
        return qobject_cast<NodeEndpointStreamContainer *>(pane->EndpointContainer(slot));
    }

    // The stack from the top: "N" notice, "H" header, "S0" stream of slot 0, "T1" station of slot 1.
    QStringList stack() const
    {
        // Each panel is told by its class, and stream and station panels add the slot they edit. A
        // module with one source therefore reads "S0", "H", because sources stand above the
        // header, and one with a single destination reads "H", "S0".
        QStringList names;
        for (int i = 0; i < pane->panelList()->panelCount(); ++i) {
            QWidget *panel = pane->panelList()->panelAt(i);
            if (auto *s = qobject_cast<NodeEndpointStreamContainer *>(panel))
                names.append(QStringLiteral("S%1").arg(s->endpointIndex));
            else if (auto *t = qobject_cast<NodeEndpointStationContainer *>(panel))
                names.append(QStringLiteral("T%1").arg(t->endpointIndex));
            else if (qobject_cast<NodeEndpointPortContainer *>(panel))
                names.append(QStringLiteral("H"));
            else if (qobject_cast<NodePortUnsupportedSourceContainer *>(panel))
                names.append(QStringLiteral("N"));
        }
        return names;
    }

    NodeModule &module(int m) { return ModuleOf(*node, m); }
    NodeEndpoint &endpoint(int m, int slot) { return EndpointOf(*node, m, slot); }

    RecordingHooks hooks;
    RecordingHost host;
    std::shared_ptr<Node> node = std::make_shared<Node>();
    // The pane is declared last and so destroyed first, while the node and the host it was given
    // still exist. Tests that bind it to a node of their own must reset it before that node goes
    // out of scope.
    std::unique_ptr<NodePortsInspector> pane;
};

} // namespace

// ---- Entry and selection

TEST_F(PortsPane, OpensOnTheRequestedModuleAndBindsIt)
{
    open(1);
    EXPECT_EQ(pane->selectedModuleIndex(), 1);
    EXPECT_EQ(host.lastModuleIndex, 1);
    EXPECT_EQ(pane->NameField()->text(), QStringLiteral("Module B"));
    // The type and function menus answer with the value of the chosen row, not its position: 10 is
    // the module type set in SetUp, and 2 below is the DMX output function.
    EXPECT_EQ(pane->TypeMenu()->itemIndex(), 10);
    EXPECT_EQ(pane->FunctionMenu()->itemIndex(), 2);
    // Two slots use the middle buttons.
    EXPECT_EQ(pane->buttonOffset(), 1);
    EXPECT_FALSE(pane->ModuleButton(0)->isVisible());
    EXPECT_FALSE(pane->ModuleButton(3)->isVisible());
    // ... in the second and third of four places (12 points apart), not slid left.
    pane->layout()->activate();
    // The geometry is only current after the layout has been activated. The first button shown
    // starts 12 + 119 + 12 = 143 points right of the left margin, past one empty place, and the
    // next one 131 points further on.
    const QMargins margins = pane->layout()->contentsMargins();
    const QRect second(margins.left() + 12 + 119 + 12, margins.top() + 12, 119, 109);
    EXPECT_EQ(pane->ModuleButton(1)->geometry(), second);
    EXPECT_EQ(pane->ModuleButton(2)->x(), second.x() + 119 + 12);
    // On screen: the first place is empty, the second holds a button.
    const QImage seen = pane->grab().toImage();
    // Counts the different colours inside a place. Plain background gives exactly one, while a
    // painted button with its label gives many, so the test sees what is drawn and not only what
    // the layout claims.
    const auto colours = [&](const QRect &place) {
        QSet<QRgb> found;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                found.insert(seen.pixel(x, y));
        return found.size();
    };
    EXPECT_EQ(colours(second.translated(-(119 + 12), 0)), 1);
    EXPECT_GT(colours(second), 10);
    EXPECT_FALSE(pane->ModuleButton(1)->selected());
    EXPECT_TRUE(pane->ModuleButton(2)->selected());
    EXPECT_EQ(pane->ModuleButton(2)->label(), QStringLiteral("Module B"));
    EXPECT_EQ(stack(), QStringList({ "S0", "H" }));
    EXPECT_EQ(stream(0)->UniverseField()->text(), QStringLiteral("2"));
    // The pane's height is its content's, and the host hears it.
    EXPECT_EQ(pane->height(), pane->sizeHint().height());
    EXPECT_EQ(host.contentHeight, pane->height());
    // Showing a module edits nothing.
    EXPECT_FALSE(ValueController::IsChanged(node.get()));

    // A click on button 1 reports slot 0.
    QTest::mouseClick(pane->ModuleButton(1), Qt::LeftButton);
    Settle();
    EXPECT_EQ(pane->selectedModuleIndex(), 0);
    EXPECT_EQ(host.lastModuleIndex, 0);
    EXPECT_TRUE(pane->ModuleButton(1)->selected());
    EXPECT_FALSE(pane->ModuleButton(2)->selected());
    EXPECT_EQ(stream(0)->UniverseField()->text(), QStringLiteral("1"));
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
}

// By the keys alone, as by the mouse: Tab reaches each module's button, the
// one with the keys is outlined at 3:1, and Space chooses it.
TEST_F(PortsPane, TheKeysReachEachModuleAndSpaceChoosesIt)
{
    // Starting on slot 0 leaves slot 1 to be chosen by Space, so the selection has to move for the
    // test to pass.
    open(0);
    pane->activateWindow();
    // Key focus goes to the active window only, so the Tab presses mean nothing until the window
    // system has made this one active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get(), TestSupport::kProgramWaitMs));
    pane->NameField()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pane->NameField()->hasFocus());
    QList<QWidget *> reached;
    // The walk ends when Tab has come round to the name field again. The limit of 60 presses ends
    // it too if the focus never returns there.
    for (int press = 0; press < 60 && !reached.contains(pane->NameField()); ++press)
        reached.append(TestSupport::PressTab());
    EXPECT_TRUE(reached.contains(pane->ModuleButton(1)));
    ASSERT_TRUE(reached.contains(pane->ModuleButton(2)));

    ModulePushbutton *second = pane->ModuleButton(2);
    second->setFocus(Qt::TabFocusReason);
    const QImage seen = second->grab().toImage();
    const double ratio = seen.devicePixelRatio();
    // Takes logical points and reads the pixel at the point's centre, so that the test also holds
    // on a scaled screen. At a ratio of 2, x = 3 becomes int(3.5 * 2) = 7.
    const auto at = [&](int x, int y) {
        return seen.pixelColor(QPoint(int((x + 0.5) * ratio), int((y + 0.5) * ratio)));
    };
    const int middle = second->height() / 2;
    // Along the button's middle row, x = 3 lies on the outline and x = 6 inside it. The two
    // colours must differ by at least 3:1.
    EXPECT_GE(ColorExtensions::ContrastRatio(at(3, middle), at(6, middle)), 3.0)
        << "no outline where the keys are";

    QTest::keyClick(second, Qt::Key_Space);
    Settle();
    EXPECT_EQ(pane->selectedModuleIndex(), 1);
    EXPECT_EQ(host.lastModuleIndex, 1);
    EXPECT_TRUE(second->selected());
    EXPECT_FALSE(pane->ModuleButton(1)->selected());
    EXPECT_EQ(stream(0)->UniverseField()->text(), QStringLiteral("2"));
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
}

TEST_F(PortsPane, ReinitialisingWithTheSameNodeKeepsThePanels)
{
    open(0);
    // The guarded pointer turns null if the panel is destroyed, so equality afterwards means that
    // the very same panel survived, not that a new one took its place.
    QPointer<QWidget> panel = stream(0);
    pane->InitializeInspectorForModule(node.get(), 0);
    Settle();
    EXPECT_EQ(panel.data(), stream(0));
}

TEST_F(PortsPane, AStaleModuleIndexIsClampedToTheNodesSlots)
{
    // Another node's slot 3 on a node of two slots.
    open(3);
    // Slot 3 does not exist here, so the last slot, 1, is taken instead. The host is told the
    // corrected index, not the one it asked for.
    EXPECT_EQ(pane->selectedModuleIndex(), 1);
    EXPECT_EQ(host.lastModuleIndex, 1);
    EXPECT_TRUE(pane->ModuleButton(2)->selected());
    EXPECT_EQ(pane->NameField()->text(), QStringLiteral("Module B"));
    EXPECT_EQ(stack(), QStringList({ "S0", "H" }));
}

TEST_F(PortsPane, TheButtonRowShowsTheNodesSlots)
{
    // The offset is the button of slot 0. With two modules, the requested slot 5 falls back to
    // slot 1, and an offset of 1 puts that on button 2. With six modules there are still four
    // buttons, so the selection stops at slot 3 on button 3.
    struct Case
    {
        int modules;
        QList<bool> visible;
        qint64 offset;
        int selectedButton;
    };
    // Each opened on another node's slot 5.
    const Case cases[] = {
        { 1, { true, false, false, false }, 0, 0 }, { 2, { false, true, true, false }, 1, 2 },
        { 3, { true, true, true, false }, 0, 2 },   { 4, { true, true, true, true }, 0, 3 },
        { 6, { true, true, true, true }, 0, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modules);
        // Each row has a node of its own, so the slot count of the row before cannot influence
        // which buttons appear.
        auto other = std::make_shared<Node>();
        Discover(*other, c.modules);
        for (int m = 0; m < c.modules; ++m)
            SetModule(*other, m, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, m + 1 } });
        freshPane();
        pane->InitializeInspectorForModule(other.get(), 5);
        Settle();
        QList<bool> visible;
        for (int b = 0; b < NodePortsInspector::kButtonCount; ++b)
            visible.append(pane->ModuleButton(b)->isVisible());
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(pane->buttonOffset(), c.offset);
        EXPECT_TRUE(pane->ModuleButton(c.selectedButton)->selected());
        EXPECT_EQ(pane->selectedModuleIndex(), c.selectedButton - c.offset);
        // The letter follows the slot, not the button: with two modules, button 2 less the offset
        // of 1 gives slot 1, which is "Module B".
        EXPECT_EQ(pane->ModuleButton(c.selectedButton)->label(),
                  QStringLiteral("Module %1").arg(QChar(char16_t(u'A' + c.selectedButton - c.offset))));
        // The row's node is released at the end of this pass, so the pane bound to it has to go
        // first.
        pane.reset();
    }
}

TEST_F(PortsPane, ANodeWithoutModulesWaitsForThem)
{
    // This node has had no discovery reply, so it has no slots yet. The requested slot 1 cannot be
    // selected now, but the pane must remember it until the slots arrive.
    auto empty = std::make_shared<Node>();
    pane->InitializeInspectorForModule(empty.get(), 1);
    Settle();
    EXPECT_TRUE(pane->WaitingLabel()->isVisible());
    EXPECT_EQ(pane->WaitingLabel()->text(), QStringLiteral("Waiting for node configuration"));
    EXPECT_FALSE(pane->ModuleInfoPlacard()->isVisible());
    // While there is nothing to select the index is -1, not 0, so no module is taken as chosen by
    // mistake.
    EXPECT_EQ(pane->selectedModuleIndex(), -1);
    EXPECT_EQ(pane->panelList()->panelCount(), 0);
    for (int b = 0; b < NodePortsInspector::kButtonCount; ++b)
        EXPECT_FALSE(pane->ModuleButton(b)->isVisible());

    // The first discovery reply brings the slots; the requested one is selected.
    Discover(*empty, 4);
    SetModule(*empty, 1, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 9 } });
    // Announcing the values is what makes the waiting pane look at the node again. The node now
    // has four slots, so the offset is 0 and slot 1 is on button 1.
    ValueController::UpdateAllValues(empty.get(), false, 0);
    Settle();
    EXPECT_FALSE(pane->WaitingLabel()->isVisible());
    EXPECT_EQ(pane->selectedModuleIndex(), 1);
    EXPECT_TRUE(pane->ModuleButton(1)->selected());
    EXPECT_EQ(stream(0)->UniverseField()->text(), QStringLiteral("9"));
    // The node is local to this test while the pane belongs to the fixture and would outlive it.
    pane.reset();
}

TEST_F(PortsPane, AnotherNodeShowsTheRequestedSlotAfresh)
{
    open(0);
    auto other = std::make_shared<Node>();
    Discover(*other, 4);
    // The universes start at 40, a number the first node does not use, so the field's text shows
    // whose module is on display.
    for (int m = 0; m < 4; ++m)
        SetModule(*other, m, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 40 + m } });
    pane->InitializeInspectorForModule(other.get(), 0);
    Settle();
    // Moving from two slots to four also changes the button offset from 1 to 0. The selected slot
    // 0 therefore moves from button 1 to button 0.
    EXPECT_EQ(pane->node(), other.get());
    EXPECT_EQ(pane->buttonOffset(), 0);
    for (int b = 0; b < NodePortsInspector::kButtonCount; ++b)
        EXPECT_TRUE(pane->ModuleButton(b)->isVisible()) << b;
    EXPECT_TRUE(pane->ModuleButton(0)->selected());
    EXPECT_EQ(stream(0)->UniverseField()->text(), QStringLiteral("40"));
    pane.reset();
}

// ---- Type and function

TEST_F(PortsPane, TheFunctionMenuFollowsTheModuleType)
{
    // Rows are the menu's texts and selected is the value of the chosen row. A function the type
    // does not offer is added after a separator, with a note that the node holds it. Type 10 with
    // function 22 gets the DMX list plus "RS-232 (held by the node)", while 99, which has no name,
    // appears as "Function 99".
    struct Case
    {
        qint64 type;
        qint64 fn;
        QStringList rows;
        bool enabled;
        qint64 selected; // the row shown
    };
    // The longest list, which the table expects for types -1 and 1. The shorter one below belongs
    // to types 10 and 23.
    const QStringList design = { "Off",        "-",      "DMX Input", "DMX Output", "-", "8 Channel I/O",
                                 "Quad Relay", "RS-232", "RS-485",    "MIDI",       "-", "Station Bus" };
    const QStringList dmx = { "Off", "-", "DMX Input", "DMX Output", "-", "Station Bus" };
    const Case cases[] = {
        // A function the type does not offer is the node's: a row names it.
        { 0, 2, { "None", "-", "DMX Output (held by the node)" }, false, 2 },
        { 0, 0, { "None" }, false, 0 },
        { 22, 1, { "Off", "-", "DMX Input (held by the node)" }, false, 1 },
        { 24, 0, { "Off" }, false, 0 },
        { 31, 1, { "Off", "-", "Station Bus", "-", "DMX Input (held by the node)" }, true, 1 },
        { 31, 30, { "Off", "-", "Station Bus" }, true, 30 },
        { 10, 30, dmx, true, 30 },
        { 10, 22, dmx + QStringList { "-", "RS-232 (held by the node)" }, true, 22 },
        { 10, 99, dmx + QStringList { "-", "Function 99 (held by the node)" }, true, 99 },
        { 23, 2, dmx, true, 2 },
        { 30, 1, { "Off", "-", "Station Bus", "-", "DMX Input", "DMX Output" }, true, 1 },
        { 20, 0, { "I/O", "-", "Off (held by the node)" }, true, 0 },
        { 21, 2, { "Relay", "-", "DMX Output (held by the node)" }, true, 2 },
        { -1, 2, design, true, 2 },
        { 1, 1, design, true, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 fn %2").arg(c.type).arg(c.fn).toStdString());
        SetModule(*node, 0, c.type, c.fn, {});
        freshPane();
        open(0);
        EXPECT_EQ(Rows(pane->FunctionMenu()), c.rows);
        EXPECT_EQ(pane->FunctionMenu()->isEnabled(), c.enabled);
        // The build shows the node's function as it holds it; it makes no edit.
        EXPECT_EQ(UserInt(module(0).fn), c.fn);
        EXPECT_FALSE(ValueController::IsChanged(node.get()));
        // The menu selects the held function even where its row was added only to name it, so what
        // the user sees agrees with the node.
        EXPECT_EQ(pane->FunctionMenu()->itemIndex(), c.selected);
    }
}

// A function the new type also offers stays, as DMX Output does for types 23 and 30. Otherwise the
// type's own function is taken, 20 for type 20 and 21 for type 21, or Off where the type has none
// of its own.
TEST_F(PortsPane, AChosenTypeReplacesAFunctionItDoesNotOffer)
{
    struct Case
    {
        qint64 type;
        qint64 fnAfter;
    };
    // From a DMX output module.
    const Case cases[] = { { 20, 20 }, { 21, 21 }, { 22, 0 }, { 31, 0 }, { 0, 0 }, { 23, 2 }, { 30, 2 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The module goes back to a DMX output for each row, as the pick of the row before has
        // changed its type and perhaps its function.
        SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 1 } });
        freshPane();
        open(0);
        Pick(pane->TypeMenu(), c.type);
        Settle();
        EXPECT_EQ(UserInt(module(0).fn), c.fnAfter);
        // When the function is kept, it must not be marked as edited: only the type is then a
        // pending change.
        EXPECT_EQ(module(0).fn->changed(), c.fnAfter != NodeModule::FunctionDMXOutput);
        EXPECT_EQ(pane->FunctionMenu()->itemIndex(), c.fnAfter);
    }
}

// The three endpoints are an sACN stream, a station and a KiNET v2 stream. Picking DMX Input
// removes the station in slot 1, and the KiNET stream moves up from slot 2 to fill it, so the used
// slots stay together from slot 0 and the rest read protocol 0.
TEST_F(PortsPane, AChosenFunctionFitsTheEndpoints)
{
    // DMX Input keeps the streams as destinations, drops the station endpoint.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput,
              { { 258, kIn, 1 }, { 770, 3, 0 }, { 261, kIn, 7 } });
    open(0);
    Pick(pane->FunctionMenu(), NodeModule::FunctionDMXInput);
    Settle();
    // UserInt reads the value as the user has it, pending edits included. Nothing has been applied
    // at this point, so these are edits the pane has made on the user's behalf.
    EXPECT_EQ(UserInt(endpoint(0, 0).protocolType), 258);
    EXPECT_EQ(UserInt(endpoint(0, 0).direction), kOut);
    EXPECT_EQ(UserInt(endpoint(0, 1).protocolType), 261);
    EXPECT_EQ(UserInt(endpoint(0, 1).direction), kOut);
    // A broadcast type of 1 is unicast. KiNET offers no multicast, so this is the only fitting
    // value for the stream.
    EXPECT_EQ(UserInt(endpoint(0, 1).broadcastType), 1);
    EXPECT_EQ(UserInt(endpoint(0, 2).protocolType), 0);
    EXPECT_EQ(UserInt(endpoint(0, 3).protocolType), 0);
    EXPECT_EQ(stack(), QStringList({ "H", "S0", "S1" }));
    EXPECT_EQ(host.lastState(), 1);

    // Station Bus puts the station endpoint in slot 0 and nothing after it; the
    // function's deliveries ask for the rebuild again and again, and get one.
    QSignalSpy rebuilds(pane.get(), &NodePortsInspector::EndpointPanelsRebuilt);
    Pick(pane->FunctionMenu(), NodeModule::FunctionStationBus);
    Settle();
    EXPECT_EQ(rebuilds.count(), 1);
    // The station endpoint takes slot 0 although a stream was there. The streams are dropped, and
    // the stack shows a station panel above the header.
    EXPECT_EQ(UserInt(endpoint(0, 0).protocolType), 770);
    EXPECT_EQ(UserInt(endpoint(0, 0).direction), 3);
    EXPECT_EQ(UserInt(endpoint(0, 1).protocolType), 0);
    EXPECT_EQ(UserInt(module(0).portThreshold), 1800);
    EXPECT_EQ(stack(), QStringList({ "T0", "H" }));
    auto *station = qobject_cast<NodeEndpointStationContainer *>(pane->EndpointContainer(0));
    // The cast gives null if slot 0 shows another kind of panel, and the station's menus are used
    // right below.
    ASSERT_TRUE(station);
    EXPECT_EQ(station->ProtocolMenu()->currentText(), QStringLiteral("Opalink"));
    EXPECT_EQ(station->HubIDMenu()->currentText(), QStringLiteral("Any"));
    Pick(station->HubIDMenu(), 7);
    EXPECT_EQ(UserInt(endpoint(0, 0).hubID), 7);
    // The threshold shows on the 2-wire module only.
    EXPECT_FALSE(pane->StationThresholdField()->isVisible());
    EXPECT_FALSE(pane->DMXRateMenu()->isVisible());
}

TEST_F(PortsPane, TheWarningIconCorrectsTheTypeToTheInstalledModule)
{
    // Slot 0 holds a DMX 5-pin female module (ID 14), configured as male.
    SetModule(*node, 0, 11, NodeModule::FunctionDMXOutput, { { 258, kIn, 1 } });
    open(0);
    // The icon compares two things the node reports: the module found in the slot, set by Discover
    // in SetUp, and the type configured for it, changed to 11 above.
    ASSERT_TRUE(pane->TypeWarningIcon()->isVisible());
    EXPECT_TRUE(pane->TypeWarningIcon()->toolTip().contains(QStringLiteral("(DMX 5-Pin Female)")));
    QTest::mouseClick(pane->TypeWarningIcon(), Qt::LeftButton);
    Settle();
    // The click makes an ordinary edit of the type. The menu follows it, and the icon goes because
    // configuration and module now agree.
    EXPECT_EQ(UserInt(module(0).type), 10);
    EXPECT_EQ(pane->TypeMenu()->itemIndex(), 10);
    EXPECT_FALSE(pane->TypeWarningIcon()->isVisible());
}

TEST_F(PortsPane, CancelShowsTheNodesFunctionAgain)
{
    open(0);
    Pick(pane->FunctionMenu(), NodeModule::FunctionStationBus);
    Settle();
    ASSERT_EQ(stack(), QStringList({ "T0", "H" }));
    // Cancel goes to the pane and then to the node. The node's own call drops the pending values,
    // here the function, the endpoints and the threshold that came with the station bus.
    pane->InspectorCancel();
    node->InspectorCancel();
    Settle();
    EXPECT_EQ(pane->FunctionMenu()->itemIndex(), 2);
    // Undoing the function has to bring the former endpoint back with it, so the stack is built
    // again from the node's own values.
    EXPECT_EQ(stack(), QStringList({ "S0", "H" }));
    EXPECT_TRUE(pane->DMXRateMenu()->isVisible());
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
}

// ---- The endpoint panel list

TEST_F(PortsPane, ThePanelsStackSourcesHeaderAndDestinations)
{
    // Two sources of a DMX output: the second chains to the first.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 1 }, { 259, kIn, 2 } });
    // Only a source with another source above it can chain, so the menu is hidden on the first and
    // shown on the second.
    open(0);
    ASSERT_EQ(stack(), QStringList({ "S0", "S1", "H" }));
    EXPECT_FALSE(stream(0)->ChainMenu()->isVisible());
    EXPECT_TRUE(stream(1)->ChainMenu()->isVisible());
    EXPECT_EQ(Rows(stream(1)->ChainMenu()), QStringList({ "Merge With Source 1", "Use If Above Offline" }));
    // An arrow leads to the next panel down, following the data. Both sources have one because the
    // header stands below them, and the header, last in this stack, has none.
    EXPECT_TRUE(stream(0)->MainPlacard()->hasArrow);
    EXPECT_TRUE(stream(1)->MainPlacard()->hasArrow);
    EXPECT_FALSE(pane->PortContainer()->MainPlacard()->hasArrow);
    EXPECT_EQ(stream(0)->SourceLabel()->text(), QStringLiteral("Source 1"));
    EXPECT_EQ(stream(1)->SourceLabel()->text(), QStringLiteral("Source 2"));
    EXPECT_EQ(stream(0)->RangeLabel()->text(), QStringLiteral("Receive Channels"));
    EXPECT_TRUE(pane->PortContainer()->AddInputButton()->isVisible());
    EXPECT_FALSE(pane->PortContainer()->AddOutputButton()->isVisible());
    EXPECT_TRUE(pane->DMXRateMenu()->isVisible());
    // Sources collapse the transmit method; a module without patch rows shows the range.
    EXPECT_TRUE(stream(0)->BroadcastGroup()->isCollapsed());
    EXPECT_TRUE(stream(0)->PatchGroup()->isCollapsed());
    EXPECT_FALSE(stream(0)->RangeGroup()->isCollapsed());

    // Two destinations of a DMX input: the header first, the last without arrow.
    SetModule(*node, 1, 10, NodeModule::FunctionDMXInput, { { 258, kOut, 1 }, { 258, kOut, 2 } });
    // Button 2 stands for slot 1 on a two-slot node, hence the letter B expected further down. The
    // panels of slot 0 are replaced, so every stream is fetched anew after this click.
    QTest::mouseClick(pane->ModuleButton(2), Qt::LeftButton);
    Settle();
    ASSERT_EQ(stack(), QStringList({ "H", "S0", "S1" }));
    EXPECT_TRUE(pane->PortContainer()->MainPlacard()->hasArrow);
    EXPECT_TRUE(stream(0)->MainPlacard()->hasArrow);
    EXPECT_FALSE(stream(1)->MainPlacard()->hasArrow);
    EXPECT_FALSE(stream(0)->BroadcastGroup()->isCollapsed());
    // Chaining belongs to sources: the second destination shows no chain menu although another
    // destination stands above it.
    EXPECT_FALSE(stream(1)->ChainMenu()->isVisible());
    EXPECT_EQ(stream(1)->SourceLabel()->text(), QStringLiteral("Destination 2"));
    EXPECT_EQ(stream(1)->RangeLabel()->text(), QStringLiteral("Transmit Channels"));
    EXPECT_FALSE(pane->DMXRateMenu()->isVisible());
    EXPECT_EQ(pane->PortContainer()->ModuleLetterLabel()->text(), QStringLiteral("B"));
    EXPECT_EQ(pane->PortContainer()->ModuleFunctionLabel()->text(), QStringLiteral("DMX Input"));
}

TEST_F(PortsPane, AFullModuleOffersNoFurtherEndpoint)
{
    // A module holds at most four endpoints. With two sources and two destinations all are used,
    // so the header's buttons and the one on each panel must be disabled together.
    SetModule(*node, 0, 20, NodeModule::FunctionIO,
              { { 258, kIn, 1 }, { 258, kIn, 2 }, { 258, kOut, 3 }, { 258, kOut, 4 } });
    open(0);
    ASSERT_EQ(stack(), QStringList({ "S0", "S1", "H", "S2", "S3" }));
    EXPECT_FALSE(pane->PortContainer()->AddInputButton()->isEnabled());
    EXPECT_FALSE(pane->PortContainer()->AddOutputButton()->isEnabled());
    for (int j = 0; j < 4; ++j)
        EXPECT_FALSE(stream(j)->AddButton()->isEnabled()) << j;
    // I/O modules patch eight rows instead of a range.
    EXPECT_EQ(stream(0)->PatchLabel(7)->text(), QStringLiteral("I/O 8"));
    EXPECT_FALSE(stream(0)->PatchGroup()->isCollapsed());
    EXPECT_TRUE(stream(0)->RangeGroup()->isCollapsed());

    // Deleting any endpoint frees a slot for both directions. The deletion rebuilds the stack,
    // which is why the panels are looked up again for the checks below.
    QTest::mouseClick(stream(3)->DeleteButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(pane->PortContainer()->AddInputButton()->isEnabled());
    EXPECT_TRUE(stream(0)->AddButton()->isEnabled());
}

TEST_F(PortsPane, RelayModulesPatchFourRows)
{
    // The panel has eight patch rows and a relay module uses the first four. Row 3 is therefore
    // the last visible one, labelled "Relay 4", and the fields and boxes from row 4 on are hidden.
    SetModule(*node, 0, 21, NodeModule::FunctionRelay, { { 258, kIn, 1 } });
    open(0);
    EXPECT_EQ(stream(0)->PatchLabel(0)->text(), QStringLiteral("Relay 1"));
    EXPECT_EQ(stream(0)->PatchLabel(3)->text(), QStringLiteral("Relay 4"));
    EXPECT_TRUE(stream(0)->PatchField(3)->isVisible());
    EXPECT_FALSE(stream(0)->PatchField(4)->isVisible());
    EXPECT_FALSE(stream(0)->PatchCheckbox(7)->isVisible());
}

TEST_F(PortsPane, AnUnsupportedModuleShowsItsNoticeAndNoEndpoint)
{
    open(0);
    // An RS-232 module whose endpoints are still those of its former type.
    module(0).type->setUserValue(false, qint64(22));
    // Two direct rebuilds in a row check that the second one clears away what the first one made.
    // The counts below would otherwise find two notices or two headers.
    pane->RebuildEndpointPanels();
    pane->RebuildEndpointPanels();
    Settle();
    EXPECT_EQ(stack(), QStringList({ "N", "H" }));
    // The endpoints are still present in the node's values, but an unsupported type gets no panel
    // for them, so looking one up gives null.
    EXPECT_EQ(pane->EndpointContainer(0), nullptr);
    ASSERT_TRUE(pane->NoticeContainer());
    // Every panel of the first rebuild has gone.
    EXPECT_EQ(pane->findChildren<NodePortUnsupportedSourceContainer *>().size(), 1);
    EXPECT_EQ(pane->findChildren<NodeEndpointStreamContainer *>().size(), 0);
    EXPECT_EQ(pane->findChildren<NodeEndpointPortContainer *>().size(), 1);
    EXPECT_EQ(pane->NoticeContainer()->height(), NodePortUnsupportedSourceContainer::kHeight);
}

// ---- Add and Delete, pressed on the panels themselves

TEST_F(PortsPane, DeleteOnAPanelRebuildsAfterItsHandlerReturned)
{
    // The universes 1, 2 and 3 serve as marks: after the first source is deleted, slots 0 and 1
    // must hold 2 and 3, which shows that the later ones moved up in order.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput,
              { { 258, kIn, 1 }, { 258, kIn, 2 }, { 258, kIn, 3 } });
    open(0);
    ASSERT_EQ(stack(), QStringList({ "S0", "S1", "S2", "H" }));
    // The guarded pointer shows whether the panel still exists at each stage. The spy is set up
    // before the click, so a rebuild that came too early would be counted.
    QPointer<NodeEndpointStreamContainer> pressed = stream(0);
    QSignalSpy rebuilds(pane.get(), &NodePortsInspector::EndpointPanelsRebuilt);

    // No question: nothing reaches the node before Apply.
    QTest::mouseClick(pressed->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(hooks.messages.isEmpty());
    // The pressed panel outlives its handler; the rebuild waits for the next turn.
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(pane->rebuildQueued());
    EXPECT_EQ(rebuilds.count(), 0);
    Settle();
    EXPECT_FALSE(pressed);
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(stack(), QStringList({ "S0", "S1", "H" }));
    EXPECT_EQ(UserInt(endpoint(0, 0).universe), 2);
    EXPECT_EQ(UserInt(endpoint(0, 1).universe), 3);
    // The slot left over at the end must be emptied, otherwise the last source would be there
    // twice. A protocol of 0 marks an unused slot.
    EXPECT_EQ(UserInt(endpoint(0, 2).protocolType), 0);
    EXPECT_EQ(UserInt(endpoint(0, 3).protocolType), 0);
    EXPECT_EQ(stream(0)->UniverseField()->text(), QStringLiteral("2"));
}

TEST_F(PortsPane, AddOnAPanelCopiesItsEndpointBelowIt)
{
    // The new endpoint takes the protocol of the pressed panel and the next universe, so the copy
    // of { 258, universe 1 } has universe 2. It goes in directly below, and the Art-Net source
    // moves from slot 1 to slot 2.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 1 }, { 259, kIn, 5 } });
    open(0);
    QPointer<NodeEndpointStreamContainer> pressed = stream(0);
    QTest::mouseClick(pressed->AddButton(), Qt::LeftButton);
    // The panel has to exist until its own click handler has returned, and goes only when the
    // queued rebuild runs.
    ASSERT_TRUE(pressed);
    Settle();
    EXPECT_FALSE(pressed);
    EXPECT_EQ(stack(), QStringList({ "S0", "S1", "S2", "H" }));
    EXPECT_EQ(UserInt(endpoint(0, 1).protocolType), 258);
    EXPECT_EQ(UserInt(endpoint(0, 1).universe), 2);
    EXPECT_EQ(UserInt(endpoint(0, 2).protocolType), 259);
    EXPECT_EQ(stream(1)->UniverseField()->text(), QStringLiteral("2"));
    EXPECT_EQ(stream(2)->SourceLabel()->text(), QStringLiteral("Source 3"));
    EXPECT_EQ(host.lastState(), 1);
}

TEST_F(PortsPane, TheHeaderAddsASourceOrADestination)
{
    // Sources come before destinations in the slots. A new source is therefore put in after the
    // last source, at slot 1, and the destination moves to slot 2 with its universe 2. A new
    // destination simply follows at the end.
    SetModule(*node, 0, 20, NodeModule::FunctionIO, { { 258, kIn, 1 }, { 258, kOut, 2 } });
    open(0);
    ASSERT_EQ(stack(), QStringList({ "S0", "H", "S1" }));
    // The header is part of the stack that gets rebuilt, so pressing its own button leads to its
    // replacement. It must survive the handler and be gone after Settle.
    QPointer<NodeEndpointPortContainer> header = pane->PortContainer();
    QTest::mouseClick(header->AddInputButton(), Qt::LeftButton);
    ASSERT_TRUE(header);
    Settle();
    EXPECT_FALSE(header);
    EXPECT_EQ(stack(), QStringList({ "S0", "S1", "H", "S2" }));
    EXPECT_EQ(UserInt(endpoint(0, 1).direction), kIn);
    EXPECT_EQ(UserInt(endpoint(0, 2).direction), kOut);
    EXPECT_EQ(UserInt(endpoint(0, 2).universe), 2);

    QTest::mouseClick(pane->PortContainer()->AddOutputButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(stack(), QStringList({ "S0", "S1", "H", "S2", "S3" }));
    EXPECT_EQ(UserInt(endpoint(0, 3).direction), kOut);
    // Labels count within a direction: the panel of slot 3 is the second destination, not the
    // fourth.
    EXPECT_EQ(stream(3)->SourceLabel()->text(), QStringLiteral("Destination 2"));
}

// ---- Protocols

TEST_F(PortsPane, EachProtocolShowsItsControlsAndKeepsItsUniverse)
{
    // The flags tell what the panel should offer. Local means that the protocol menu has a "Local"
    // row, which sources get and destinations do not. Priority is for sACN destinations, any for
    // both KiNET versions, port for KiNET v2 alone, and multicast for every protocol except KiNET.
    struct Case
    {
        const char *what;
        int module;
        qint64 protocol, direction, universe;
        bool local, priority, any, port, multicast;
    };
    // The build shows each endpoint as the node holds it, also where the page
    // offers no such choice (a universe out of the protocol's range, a
    // destination taking the other module's data): it makes no edit.
    const Case cases[] = {
        { "sACN source 0", 0, 258, kIn, 0, true, false, false, false, true },
        { "sACN destination 64000", 0, 258, kOut, 64000, false, true, false, false, true },
        { "local destination", 0, 257, kOut, 1, false, false, false, false, true },
        { "Art-Net 70000", 0, 259, kIn, 70000, true, false, false, false, true },
        { "Art-Net -5", 0, 259, kOut, -5, false, false, false, false, true },
        { "KiNET v1 any", 0, 260, kOut, 0, false, false, true, false, false },
        { "KiNET v2", 0, 261, kOut, 5, false, false, true, true, false },
        { "local on A", 0, 257, kIn, 1, true, false, false, false, true },
        { "local on B", 1, 257, kIn, 0, true, false, false, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The function has to agree with the direction: a destination is fed by a DMX input, a
        // source feeds a DMX output.
        const qint64 fn = c.direction == kOut ? NodeModule::FunctionDMXInput : NodeModule::FunctionDMXOutput;
        SetModule(*node, c.module, 10, fn, { { c.protocol, c.direction, c.universe } });
        NodeEndpoint &e = endpoint(c.module, 0);
        const bool kinet = c.protocol == 260 || c.protocol == 261;
        // The node reads KiNET's universe 0 as universe 1 with the flag set.
        if (kinet && c.universe == 0) {
            e.universe->setValue(qint64(1));
            e.universeAny->setValue(true);
        }
        // Read back from the node rather than taken from the row, because KiNET's universe 0 was
        // turned into 1 just above.
        const qint64 universe = Variant::ToInt64(e.universe->value());
        freshPane();
        open(c.module);
        NodeEndpointStreamContainer *panel = stream(0);
        ASSERT_TRUE(panel);
        EXPECT_FALSE(ValueController::IsChanged(node.get()));
        EXPECT_EQ(UserInt(e.protocolType), c.protocol);
        EXPECT_EQ(UserInt(e.universe), universe);
        // A local destination is held by the node but not offered by the menu, so no row is
        // selected and the index is -1. In the other rows the menu shows the held protocol.
        EXPECT_EQ(panel->ProtocolMenu()->itemIndex(), c.local || c.protocol != 257 ? c.protocol : -1);
        EXPECT_EQ(Rows(panel->ProtocolMenu()).contains(QStringLiteral("Local")), c.local);
        EXPECT_EQ(panel->PriorityMenu()->isVisible(), c.priority);
        EXPECT_EQ(panel->PriorityLabel()->isVisible(), c.priority);
        EXPECT_EQ(panel->UniverseAnyCheckbox()->isVisible(), c.any);
        EXPECT_EQ(panel->PortMenu()->isVisible(), c.port);
        EXPECT_EQ(panel->ChromasicCheckbox()->isVisible(), c.port);
        EXPECT_EQ(panel->BroadcastMulticastButton()->isEnabled(), c.multicast);
        const bool local = c.protocol == NodeEndpoint::ProtocolLocal;
        EXPECT_EQ(panel->LocalModuleMenu()->isVisible(), local);
        EXPECT_EQ(panel->UniverseField()->isVisible(), !local);
        if (local) {
            // The local menu lists the other module only, never the one being edited. Its value is
            // that module's slot, stored as the universe: module A shows "B" with value 1, and
            // module B shows "A" with value 0.
            EXPECT_EQ(Rows(panel->LocalModuleMenu()), QStringList({ c.module == 0 ? "B" : "A" }));
            EXPECT_EQ(panel->LocalModuleMenu()->itemIndex(), universe);
        } else if (c.any) {
            // KiNET's any universe: the field is off and empty.
            const bool any = c.universe == 0;
            EXPECT_EQ(panel->UniverseAnyCheckbox()->isChecked(), any);
            EXPECT_EQ(panel->UniverseField()->isEnabled(), !any);
            EXPECT_EQ(panel->UniverseField()->text(), any ? QString() : QString::number(universe));
        } else {
            EXPECT_EQ(panel->UniverseField()->text(), QString::number(universe));
        }
    }
}

TEST_F(PortsPane, AChosenProtocolFitsTheUniverse)
{
    // A universe outside the new protocol's range goes to the nearest end of it: for sACN, 0
    // becomes 1 and 70000 becomes 63999. For KiNET, 0 turns into the any flag, and for Local the
    // number becomes the slot of the other module, 1. A universe that fits, such as 9 for KiNET
    // v2, is kept.
    struct Case
    {
        const char *what;
        qint64 from, universe, to;
        qint64 universeAfter;
        bool anyAfter;
    };
    const Case cases[] = {
        { "Art-Net 0 to sACN", 259, 0, 258, 1, false },
        { "Art-Net 70000 to sACN", 259, 70000, 258, 63999, false },
        { "sACN 64000 to Art-Net", 258, 64000, 259, 64000, false },
        { "Art-Net 0 to KiNET v1", 259, 0, 260, 0, true },
        { "Art-Net 9 to KiNET v2", 259, 9, 261, 9, false },
        { "sACN 9 to Local", 258, 9, 257, 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { c.from, kIn, c.universe } });
        freshPane();
        open(0);
        ASSERT_TRUE(stream(0));
        Pick(stream(0)->ProtocolMenu(), c.to);
        Settle();
        NodeEndpoint &e = endpoint(0, 0);
        EXPECT_EQ(UserInt(e.protocolType), c.to);
        EXPECT_EQ(UserInt(e.universe), c.universeAfter);
        // The flag is checked in every row, since only a change to KiNET from universe 0 may set
        // it.
        EXPECT_EQ(Variant::ToBool(e.universeAny->userValue()), c.anyAfter);
        // KiNET offers no multicast.
        EXPECT_EQ(UserInt(e.broadcastType), c.to == 260 || c.to == 261 ? 1 : 0);
    }
}

TEST_F(PortsPane, SwitchingProtocolRebindsTheUniverse)
{
    // Starts from KiNET v2 because it shows the most protocol-specific controls, so the change to
    // Local has several to take away.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { 261, kIn, 0 } });
    open(0);
    NodeEndpointStreamContainer *panel = stream(0);
    ASSERT_TRUE(panel->PortMenu()->isVisible());

    Pick(panel->ProtocolMenu(), NodeEndpoint::ProtocolLocal);
    Settle();
    // A change of protocol rearranges the existing panel and does not rebuild the stack, so the
    // pointer taken at the start stays valid for the rest of the test.
    ASSERT_EQ(panel, stream(0));
    EXPECT_TRUE(panel->LocalModuleMenu()->isVisible());
    EXPECT_FALSE(panel->UniverseAnyCheckbox()->isVisible());
    EXPECT_FALSE(panel->PortMenu()->isVisible());
    EXPECT_TRUE(panel->BroadcastMulticastButton()->isEnabled());
    // The universe now means a slot: 1 is module B, the only other module of this node.
    EXPECT_EQ(UserInt(endpoint(0, 0).universe), 1);

    // Back to sACN: the field again, the local choice's universe kept in range.
    SetModule(*node, 1, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 2 } });
    Pick(panel->ProtocolMenu(), NodeEndpoint::ProtocolSACN);
    Settle();
    EXPECT_TRUE(panel->UniverseField()->isVisible());
    EXPECT_FALSE(panel->LocalModuleMenu()->isVisible());
    EXPECT_EQ(panel->UniverseField()->text(), QStringLiteral("1"));
    // The universe is shown by a text field or by the local menu, depending on the protocol. It
    // must be linked to the control in use, or edits in the visible field would not reach it.
    EXPECT_EQ(endpoint(0, 0).universe->linkedControl(), panel->UniverseField());
}

TEST_F(PortsPane, ADestinationRefusesTheUniverseOfAnEarlierOne)
{
    // Two destinations of one protocol on the same universe would clash. The check falls on the
    // later one, here slot 1, when it is given the universe of slot 0.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXInput, { { 258, kOut, 4 }, { 258, kOut, 5 } });
    open(0);
    SuperTextField *field = stream(1)->UniverseField();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("4"));
    // The refused 4 does not replace the universe, which stays 5. The entry is held as invalid
    // instead, and the host's state of 2 says so.
    EXPECT_EQ(UserInt(endpoint(0, 1).universe), 5);
    EXPECT_TRUE(endpoint(0, 1).universe->holdsInvalidValue());
    EXPECT_EQ(host.lastState(), 2);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("6"));
    // A valid entry clears the held one and becomes the pending edit, so the state goes from 2 to
    // 1.
    EXPECT_EQ(UserInt(endpoint(0, 1).universe), 6);
    EXPECT_EQ(host.lastState(), 1);
}

// ---- Values the panels keep in step

TEST_F(PortsPane, APatchAndItsEnableFollowEachOther)
{
    // An I/O module shows the patch rows, and all eight patches start out empty, so every enable
    // seen later comes from the test's own actions.
    SetModule(*node, 0, 20, NodeModule::FunctionIO,
              { { 258, kIn, 1, 0, 0, { "", "", "", "", "", "", "", "" } } });
    open(0);
    NodeEndpointStreamContainer *panel = stream(0);
    NodeEndpoint &e = endpoint(0, 0);

    // Typing a patch enables its slot.
    panel->PatchField(4)->setFocus();
    QTest::keyClicks(panel->PatchField(4), QStringLiteral("12"));
    Settle();
    EXPECT_TRUE(Variant::ToBool(e.patchEnabled.at(4)->userValue()));
    EXPECT_TRUE(panel->PatchCheckbox(4)->isChecked());
    EXPECT_EQ(panel->PatchField(4)->text(), QStringLiteral("12"));

    // Ticking an empty slot patches it to its own number and puts the focus there.
    QTest::mouseClick(panel->PatchCheckbox(2), Qt::LeftButton);
    Settle();
    // Rows count from 0 and patches from 1, so box 2 proposes channel 3.
    EXPECT_EQ(Variant::ToString(e.patch.at(2)->userValue()), QStringLiteral("3"));
    EXPECT_EQ(panel->PatchField(2)->text(), QStringLiteral("3"));
    EXPECT_TRUE(panel->PatchField(2)->hasFocus());

    // Unticking clears the patch.
    QTest::mouseClick(panel->PatchCheckbox(4), Qt::LeftButton);
    Settle();
    // The clearing works in the other direction too: typing had set the enable, and now the enable
    // takes the text away. The focus does not jump to the field this time, as there is nothing to
    // type there.
    EXPECT_EQ(Variant::ToString(e.patch.at(4)->userValue()), QString());
    EXPECT_EQ(panel->PatchField(4)->text(), QString());
    EXPECT_FALSE(panel->PatchField(4)->hasFocus());

    // A patch out of range is refused.
    panel->PatchField(5)->setFocus();
    QTest::keyClicks(panel->PatchField(5), QStringLiteral("513"));
    // A DMX universe has 512 channels. The prefixes 5 and 51 are still valid while typing, and
    // only the last digit takes the entry out of range.
    EXPECT_TRUE(e.patch.at(5)->holdsInvalidValue());
}

TEST_F(PortsPane, RangeAndUnicastChoicesShowTheirFields)
{
    // The two zeros after the universe start the endpoint with the full range and with multicast,
    // so the range and address fields are hidden until their buttons are pressed.
    SetModule(*node, 0, 10, NodeModule::FunctionDMXInput, { { 258, kOut, 1, 0, 0 } });
    open(0);
    NodeEndpointStreamContainer *panel = stream(0);
    EXPECT_FALSE(panel->RangeOffsetField()->isVisible());
    EXPECT_FALSE(panel->AddressField()->isVisible());

    QTest::mouseClick(panel->RangeLimitedButton(), Qt::LeftButton);
    Settle();
    // The choice is stored in the endpoint as well as shown, and one button brings out all three
    // range fields together.
    EXPECT_EQ(UserInt(endpoint(0, 0).customRange), 1);
    for (QWidget *control : { static_cast<QWidget *>(panel->RangeOffsetField()),
                              static_cast<QWidget *>(panel->RangeCountField()),
                              static_cast<QWidget *>(panel->RangeDstOffsetField()) })
        EXPECT_TRUE(control->isVisible());

    QTest::mouseClick(panel->BroadcastUnicastButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(UserInt(endpoint(0, 0).broadcastType), 1);
    EXPECT_TRUE(panel->AddressField()->isVisible());
    panel->AddressField()->selectAll();
    QTest::keyClicks(panel->AddressField(), QStringLiteral("10.0.0.300"));
    EXPECT_TRUE(endpoint(0, 0).address->holdsInvalidValue());
}

TEST_F(PortsPane, ApplyShowsThePendingLabelOnTheButton)
{
    // Slot 0 is on button 1, and its label is the node's name for the module, not the text of the
    // name field.
    open(0);
    pane->NameField()->setFocus();
    pane->NameField()->selectAll();
    QTest::keyClicks(pane->NameField(), QStringLiteral("Truss"));
    // The button keeps the node's name while the edit is pending.
    EXPECT_EQ(pane->ModuleButton(1)->label(), QStringLiteral("Module A"));
    // Only the pane's own Apply is called here, not the node's, so the new label is shown without
    // waiting for anything from the node.
    pane->InspectorApply();
    EXPECT_EQ(pane->ModuleButton(1)->label(), QStringLiteral("Truss"));
}

// ---- LEDs

TEST_F(PortsPane, TheLEDsFollowTheBlinkClock)
{
    // The clock is one instance shared by the whole program. Its listeners are therefore counted
    // relative to the number before the pane was initialised, and it is taken out of manual mode
    // again at the end.
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    const int listeners = clock.listenerCount();
    // Slot 0 steady green, slot 1 flashing green fast.
    Discover(*node, 2, QByteArray("\x0e\x0e", 2), QByteArray("\x04\x08", 2));
    open(0);
    pane->InitializeInspectorForModule(node.get(), 0);
    // One registration however often the pane is initialised.
    EXPECT_EQ(clock.listenerCount(), listeners + 1);

    const QColor green(0x00, 0xFF, 0x44), dark(0x18, 0x18, 0x18);
    QList<QColor> steady, flashing;
    // Each step is one tick, so no real time passes. The fast flash changes at every tick, and
    // four ticks show it on and off twice while the steady LED never changes.
    for (int tick = 0; tick < 4; ++tick) {
        clock.Step();
        steady.append(pane->ModuleButton(1)->ledColor());
        flashing.append(pane->ModuleButton(2)->ledColor());
    }
    EXPECT_EQ(steady, QList<QColor>({ green, green, green, green }));
    EXPECT_EQ(flashing, QList<QColor>({ green, dark, green, dark }));

    // Destroying the pane has to take its registration back, or the clock would go on calling a
    // pane that no longer exists.
    pane.reset();
    EXPECT_EQ(clock.listenerCount(), listeners);
    clock.setManual(false);
}

// ---- Accessibility

TEST_F(PortsPane, EveryControlIsNamed)
{
    // One source, one station and one destination bring both kinds of endpoint panel and the
    // header into the search at once.
    SetModule(*node, 0, 20, NodeModule::FunctionIO, { { 258, kIn, 1 }, { 770, 3, 0 }, { 261, kOut, 3 } });
    open(0);
    int checked = 0;
    for (QWidget *widget : pane->findChildren<QWidget *>()) {
        // The module and sprite buttons are named separately beside Qt's own control classes so
        // that they are counted whatever they derive from.
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QLineEdit *>(widget) || qobject_cast<QLabel *>(widget)
            || qobject_cast<ModulePushbutton *>(widget) || qobject_cast<SuperSpriteButton *>(widget);
        // A combo box's popup container and its direct children are its inner parts, which a user
        // meets through the box itself. The parent is never null here, since findChildren returns
        // descendants of the pane only.
        if (!control || widget->inherits("QComboBoxPrivateContainer")
            || widget->parent()->inherits("QComboBox"))
            continue;
        ++checked;
        // What a reader hears: a label's text (none while it shows nothing), a button's caption or name.
        auto *label = qobject_cast<QLabel *>(widget);
        if (label && label->text().isEmpty() && label->pixmap().isNull() && label->accessibleName().isEmpty())
            continue;
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    // Without a lower limit the test would also pass if the search found nothing to check.
    EXPECT_GT(checked, 80);
}

// Pictures to look at (TestSupport::screenshotFolder); each must be made.
TEST_F(PortsPane, Screenshots)
{
    // Each row is one picture: its name, the type and function of slot 0, and the endpoints.
    // Values after the universe are optional, for instance patch texts in the I/O and relay rows.
    struct Shot
    {
        const char *name;
        qint64 type, fn;
        QList<Endpoint> endpoints;
    };
    const Shot shots[] = {
        { "ports-output", 10, 2, { { 258, kIn, 1 }, { 259, kIn, 2, 1 } } },
        { "ports-input", 10, 1, { { 258, kOut, 1, 0, 1 }, { 261, kOut, 5, 1, 1 } } },
        { "ports-io",
          20,
          20,
          { { 258, kIn, 1, 0, 0, { "1", "", "12" } }, { 257, kIn, 1 }, { 260, kOut, 0 } } },
        { "ports-relay", 21, 21, { { 258, kIn, 3, 0, 0, { "4" } } } },
        { "ports-station", 31, 30, { { 770, 3, 0 } } },
        { "ports-unsupported", 22, 0, {} },
        // Held by the node, not offered by the menus: each named as the node's.
        { "ports-held-type", 1, 2, { { 258, kIn, 1 } } },
        { "ports-held-function", 10, 22, {} },
    };
    for (const Shot &shot : shots) {
        SetModule(*node, 0, shot.type, shot.fn, shot.endpoints);
        // A new pane for each picture keeps the size and panels of the previous module out of it.
        freshPane();
        open(0);
        // As wide as the inspector holds it.
        pane->resize(NodePortsInspector::kWidth, pane->height());
        Settle();
        // Everything fits the inspector's width.
        EXPECT_LE(pane->minimumSizeHint().width(), NodePortsInspector::kWidth) << shot.name;
        // The callback settles the pane in each appearance, so that queued work is done before
        // that picture is saved.
        TestSupport::saveInEachAppearance(*pane, QLatin1String(shot.name), [&] { Settle(); });
        Settle();
    }
}

TEST_F(PortsPane, ANodeThatGoesLeavesAQuietPane)
{
    SetModule(*node, 0, 10, NodeModule::FunctionDMXOutput, { { 258, kIn, 1 }, { 258, kIn, 2 } });
    open(0);
    // The second source's panel is held to press its Delete button later, and to show at the end
    // that it was never replaced.
    QPointer<NodeEndpointStreamContainer> panel = stream(1);
    // The fixture's pointer is released while the pane is still open. The pane does not keep the
    // node alive, so the presses and calls below reach it with no node behind it.
    node.reset();
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    QTest::mouseClick(pane->PortContainer()->AddInputButton(), Qt::LeftButton);
    QTest::mouseClick(pane->ModuleButton(2), Qt::LeftButton);
    pane->LEDTimer();
    pane->InspectorApply();
    pane->InspectorCancel();
    Settle();
    EXPECT_EQ(pane->node(), nullptr);
    // With no node there is nothing to delete and nothing to build from, so the panel is still in
    // place after all the clicks.
    EXPECT_TRUE(panel);
}

// ---- A check box of a setting not known

namespace {

// Pairs a setting with the check box that shows it, so that one test body can serve every row. The
// functions are given the endpoint and the panel at run time, because both exist only once the
// test has set them up.
struct NotKnownBox
{
    const char *name;
    // The endpoint's setting and the panel's box bound to it.
    std::function<ValueController *(NodeEndpoint &)> setting;
    std::function<SuperCheckbox *(NodeEndpointStreamContainer &)> box;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter, so it must
// stay in the namespace of NotKnownBox. Failures then name the row instead of showing its bytes.
void PrintTo(const NotKnownBox &row, std::ostream *out)
{
    *out << row.name;
}

// Of the eight patch boxes the first and the last are taken, indexes 0 and 7, which covers both
// ends of the row.
const NotKnownBox kNotKnownBoxes[] = {
    { "UniverseAny", [](NodeEndpoint &e) { return e.universeAny.get(); },
      [](NodeEndpointStreamContainer &p) {
          return p.UniverseAnyCheckbox();
      } },
    { "Chromasic", [](NodeEndpoint &e) { return e.chromasic.get(); },
      [](NodeEndpointStreamContainer &p) {
          return p.ChromasicCheckbox();
      } },
    { "PatchEnabledFirst", [](NodeEndpoint &e) { return e.patchEnabled.at(0).get(); },
      [](NodeEndpointStreamContainer &p) {
          return p.PatchCheckbox(0);
      } },
    { "PatchEnabledLast", [](NodeEndpoint &e) { return e.patchEnabled.at(7).get(); },
      [](NodeEndpointStreamContainer &p) {
          return p.PatchCheckbox(7);
      } },
};

// PortsPane already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in Test a second time.
class NotKnownBoxOnThePortsPane : public PortsPane, public ::testing::WithParamInterface<NotKnownBox>
{
};

} // namespace

// A KiNET v2 destination of an I/O module whose box's setting was never
// read: the box shows no choice (heard as mixed, not as clear), and a click
// is the user's edit whichever state it leaves.
TEST_P(NotKnownBoxOnThePortsPane, ShowsNoChoiceAndAClickIsTheEdit)
{
    const NotKnownBox &row = GetParam();
    // This combination shows all the boxes of the table at once: KiNET v2 has the any and
    // Chromasic boxes, and an I/O module has the patch rows.
    SetModule(*node, 0, 20, NodeModule::FunctionIO, { { 261, kOut, 5 } });
    NodeEndpoint &e = endpoint(0, 0);
    ValueController *setting = row.setting(e);
    // The setting now holds nothing at all, which is different from holding false. It has to
    // happen before open, so that the pane's first build already meets the unknown value.
    setting->forgetValue();
    // A patch's enable comes with its patch: neither read.
    for (const ValueControllerSlot &patch : e.patch)
        patch->forgetValue();
    open(0);
    NodeEndpointStreamContainer *panel = stream(0);
    ASSERT_TRUE(panel);
    SuperCheckbox *box = row.box(*panel);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // A screen reader must hear the same as the eye sees: mixed, and not a plain unchecked box,
    // which would claim that the node had answered.
    const QAccessible::State heard = QAccessible::queryAccessibleInterface(box)->state();
    EXPECT_TRUE(heard.checkStateMixed);
    EXPECT_FALSE(heard.checked);

    QTest::mouseClick(box, Qt::LeftButton);
    Settle();
    // The first click leaves the mixed state for checked, and later ones go between checked and
    // clear without coming back to mixed.
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_TRUE(setting->changed());
    EXPECT_TRUE(Variant::ToBool(setting->userValue()));
    QTest::mouseClick(box, Qt::LeftButton);
    Settle();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    // Clear is still a change, since the node's own value is unknown and cannot equal it. The
    // check for nil below separates a chosen false from a setting without a value, which could
    // also read as false.
    EXPECT_TRUE(setting->changed());
    EXPECT_FALSE(Variant::IsNil(setting->userValue()));
    EXPECT_FALSE(Variant::ToBool(setting->userValue()));
}

// Each test is named after its row's name. GoogleTest requires such names to be unique and made of
// letters and digits, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Table, NotKnownBoxOnThePortsPane, ::testing::ValuesIn(kNotKnownBoxes),
                         TestSupport::NamedBy<&NotKnownBox::name>());
