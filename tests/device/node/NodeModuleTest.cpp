/*
 * Checks what a NodeModule derives from its endpoint slots and its function: counts, positions,
 * allowed directions, duplicate universes and the one-line summary. The fixture's fill writes the
 * slots as pending user values without any message from a node, and the module's methods are then
 * asked directly. The slots form a list that ends at the first empty one, a rule that the counts,
 * the positions and the summary share.
 */
#include "device/node/NodeModule.h"
#include "common/values/Variant.h"
#include "device/node/Node.h"
#include "device/node/ValidateEndpointUniverse.h"
#include "device/values/ValueController.h"

#include <gtest/gtest.h>

namespace {

// One slot as the test writes it: protocol type, direction, universe, chain mode, hub.
struct Slot
{
    qint64 protocol = 0;
    qint64 direction = 0;
    // A QVariant, so that a case can also give the universe as text, as an edit field might; the
    // summary must print "12" like a number.
    QVariant universe = qint64(0);
    qint64 chainMode = 0;
    qint64 hub = 0;
};

// Stations use direction 3 instead, which neither the input nor the output count includes.
constexpr qint64 In = 1;
constexpr qint64 Out = 2;

// A module of a node, its contents filled as pending user edits (what the
// counts, checks and summary read).
class ModuleOfNode : public ::testing::Test
{
protected:
    ModuleOfNode()
        : module(&node, 0)
    { }
    void fill(const QList<Slot> &contents)
    {
        // Writes just the slots it is given and leaves the rest as they were, so callers clear all
        // four first when a shorter list follows. More than four entries would run past the
        // module's endpoints.
        for (int i = 0; i < contents.size(); ++i) {
            NodeEndpoint &e = *module.endpoint[i];
            e.protocolType->setUserValue(false, contents[i].protocol);
            e.direction->setUserValue(false, contents[i].direction);
            e.universe->setUserValue(false, contents[i].universe);
            e.chainMode->setUserValue(false, contents[i].chainMode);
            e.hubID->setUserValue(false, contents[i].hub);
        }
    }
    // Must be declared before the module, which is constructed with a pointer to it and destroyed
    // first.
    Node node;
    NodeModule module;
};

} // namespace

TEST_F(ModuleOfNode, NewModuleHasFourEmptyEndpoints)
{
    NodeModule third(&node, 2);
    EXPECT_EQ(third.index, 2);
    ASSERT_EQ(third.endpoint.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const NodeEndpoint &e = *third.endpoint[i];
        EXPECT_EQ(e.endpointIndex, i);
        EXPECT_EQ(e.protocolType->value(), QVariant(quint64(0)));
        EXPECT_EQ(Variant::ToString(e.address->value()), QStringLiteral("0.0.0.0"));
        EXPECT_EQ(Variant::ToInt64(e.startChannel->value()), 1);
        // A new endpoint has a start channel but no destination channel yet: nil, not 0 or 1.
        EXPECT_TRUE(Variant::IsNil(e.dstChannel->value()));
        ASSERT_EQ(e.patch.size(), 8u);
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(e.patch[j]->index(), j);
            EXPECT_EQ(e.patchEnabled[j]->index(), j);
            EXPECT_EQ(e.patch[j]->rootObject(), &node);
            EXPECT_EQ(e.patch[j]->name(), QStringLiteral("patch"));
        }
    }
    EXPECT_EQ(third.fn->rootObject(), &node);
    EXPECT_EQ(third.fn->parentObject(), &third);
    EXPECT_EQ(third.EndpointCount(), 0);
    EXPECT_EQ(third.EndpointCountInputs(), 0);
    EXPECT_EQ(third.EndpointCountOutputs(), 0);
}

// The total and the outputs are counted up to the first empty slot, while inputs count only as an
// unbroken run from the first slot. So out, in, in gives three endpoints and one output but no
// inputs, and in, empty, out, out gives one endpoint and no outputs.
TEST_F(ModuleOfNode, CountsStopWhereTheListSaysTheyStop)
{
    const struct
    {
        const char *what;
        QList<Slot> contents;
        qint64 count, inputs, outputs;
    } cases[] = {
        { "in in out empty", { { 258, In }, { 258, In }, { 258, Out } }, 3, 2, 1 },
        { "out in in empty", { { 258, Out }, { 258, In }, { 258, In } }, 3, 0, 1 },
        { "in empty out out", { { 258, In }, { 0, 0 }, { 258, Out }, { 258, Out } }, 1, 1, 0 },
        { "all four", { { 258, In }, { 258, Out }, { 259, Out }, { 770, 3 } }, 4, 1, 2 },
    };
    for (const auto &c : cases) {
        fill({ {}, {}, {}, {} });
        fill(c.contents);
        EXPECT_EQ(module.EndpointCount(), c.count) << c.what;
        EXPECT_EQ(module.EndpointCountInputs(), c.inputs) << c.what;
        EXPECT_EQ(module.EndpointCountOutputs(), c.outputs) << c.what;
    }

    fill({ { 258, In }, { 258, In }, { 258, Out }, {} });
    // The result is the 1-based position among the endpoints of that direction: slot 1 is the
    // second input, slot 2 the first output. It is 0 when the slot has another direction, is
    // empty, or lies behind an empty slot.
    EXPECT_EQ(module.EndpointIndexOf(1, In), 2);
    EXPECT_EQ(module.EndpointIndexOf(2, Out), 1);
    EXPECT_EQ(module.EndpointIndexOf(2, In), 0);
    EXPECT_EQ(module.EndpointIndexOf(3, Out), 0);
    fill({ { 258, In }, { 0, 0 }, { 258, Out }, { 258, Out } });
    EXPECT_EQ(module.EndpointIndexOf(2, Out), 0);
}

TEST_F(ModuleOfNode, FunctionDecidesInputsAndOutputs)
{
    EXPECT_FALSE(module.CanHaveInputs()) << "no function yet counts as off";
    EXPECT_FALSE(module.CanHaveOutputs());
    const struct
    {
        qint64 function;
        bool inputs, outputs;
    } cases[] = { { 0, false, false }, { 1, false, true },  { 2, true, false },
                  { 20, true, true },  { 21, true, false }, { 30, false, false } };
    for (const auto &c : cases) {
        // The applied function is set to off each time, so a result other than false can only come
        // from the pending one.
        module.fn->setValue(qint64(0));
        module.fn->setUserValue(false, c.function); // pending, not applied
        EXPECT_EQ(module.CanHaveInputs(), c.inputs) << c.function;
        EXPECT_EQ(module.CanHaveOutputs(), c.outputs) << c.function;
    }
}

TEST_F(ModuleOfNode, UniverseOfAnOutputMayNotRepeatAnEarlierOutputOfItsProtocol)
{
    fill({ { 258, Out, qint64(5) },
           { 258, Out, qint64(6) },
           { 259, Out, qint64(7) },
           { 258, In, qint64(1) } });
    // Slot 0 already sends universe 5 with protocol 258, so slot 1 may not take it; 8 is free.
    EXPECT_FALSE(ValidateEndpointUniverse(&module, 1).Validate(qint64(5)));
    EXPECT_TRUE(ValidateEndpointUniverse(&module, 1).Validate(qint64(8)));
    EXPECT_TRUE(ValidateEndpointUniverse(&module, 0).Validate(qint64(6))) << "only earlier contents count";
    EXPECT_TRUE(ValidateEndpointUniverse(&module, 2).Validate(qint64(5))) << "another protocol";
    EXPECT_TRUE(ValidateEndpointUniverse(&module, 3).Validate(qint64(5))) << "an input";

    // As the editor attaches it: the refused entry is held, not taken.
    ValueController &universe = *module.endpoint[1]->universe;
    universe.setValidator(std::make_shared<ValidateEndpointUniverse>(&module, 1));
    universe.setUserValue(true, qint64(5));
    // Still the 6 that fill gave it: the refused 5 does not replace the user value, and the
    // controller only marks that it holds an invalid entry.
    EXPECT_EQ(Variant::ToInt64(universe.userValue()), 6);
    EXPECT_TRUE(universe.holdsInvalidValue());
}

// Chain mode 0 joins an endpoint with "+", mode 1 with ">". The protocol name is left out while
// the protocol number repeats, so 260 twice gives "KiNET 2+3", but 260 and 261 give the name twice
// although it is the same. Stations repeat "HubID" each time, and hub 0 reads as all of them.
// Local universes are shown as letters, 0 as "A".
TEST_F(ModuleOfNode, SummaryTellsTheEndpointsInOneLine)
{
    const struct
    {
        QList<Slot> contents;
        const char *summary;
    } cases[] = {
        { { { 258, In, qint64(1) }, { 258, In, qint64(2) }, { 259, In, qint64(5), 1 } },
          "sACN 1+2>Art-Net 5" },
        { { { 257, In, qint64(0) }, { 257, In, qint64(1), 1 } }, "Local \"A\">\"B\"" },
        { { { 770, 3, qint64(0), 0, 0 } }, "All HubIDs" },
        { { { 258, Out, qint64(7) }, { 770, 3, qint64(0), 0, 3 }, { 770, 3, qint64(0), 0, 4 } },
          "sACN 7+HubID 3+HubID 4" },
        { { { 260, Out, qint64(2) }, { 261, Out, qint64(3) } }, "KiNET 2+KiNET 3" },
        { { { 260, Out, qint64(2) }, { 260, Out, qint64(3) } }, "KiNET 2+3" },
        { { { 259, Out, qint64(1) }, { 259, Out, qint64(2), 1 } }, "Art-Net 1>2" },
        { { { 258, Out, qint64(1) }, { 999, Out } }, "sACN 1+Unknown Endpoint 999" },
        { { { 258, Out, qint64(1) }, { 0, 0 }, { 259, Out, qint64(3) } }, "sACN 1" },
        { { { 0, 0 }, { 258, Out, qint64(1) }, { 258, Out, qint64(2) } }, "" },
        { { { 258, Out, QStringLiteral("12") } }, "sACN 12" },
    };
    for (const auto &c : cases) {
        // Clears what a longer earlier case left, which would otherwise extend this summary.
        fill({ {}, {}, {}, {} });
        fill(c.contents);
        EXPECT_EQ(module.GetEndpointSummary(), QString::fromUtf8(c.summary));
    }
}
