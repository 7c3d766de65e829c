#include "node/NodeTestSupport.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace NodeTestSupport;

namespace {

// Device values of a used endpoint; each letter gets values of its own.
void Put(NodeEndpoint &e, char letter, qint64 direction, qint64 protocol = 258)
{
    const int n = letter - 'A' + 1;
    e.address->setValue(QStringLiteral("10.0.0.%1").arg(n));
    e.broadcastType->setValue(qint64(n % 2));
    e.chainMode->setValue(qint64(0));
    e.chromasic->setValue(n % 2 == 0);
    e.count->setValue(quint32(100 + n));
    e.customRange->setValue(qint64(1));
    e.direction->setValue(quint32(direction));
    e.dstChannel->setValue(qint64(n));
    e.hubID->setValue(quint32(0));
    e.port->setValue(qint64(n));
    e.protocolType->setValue(qint64(protocol));
    e.startChannel->setValue(qint64(n));
    e.txPriority->setValue(quint32(100));
    e.universe->setValue(quint32(10 * n));
    e.universeAny->setValue(false);
    for (std::size_t j = 0; j < 8; ++j) {
        e.patch[j]->setValue(QString::number(n * 10 + int(j)));
        e.patchEnabled[j]->setValue(true);
    }
}

// Every user value of a slot, the patch tables included.
QStringList Signature(const NodeEndpoint &e)
{
    QStringList all;
    for (const ValueController *c : e.Settings())
        all.append(Variant::ToString(c->userValue()));
    for (std::size_t j = 0; j < 8; ++j)
        all << Variant::ToString(e.patch[j]->userValue())
            << Variant::ToString(e.patchEnabled[j]->userValue());
    return all;
}

bool AnyPending(const NodeEndpoint &e)
{
    for (const ValueController *c : e.Settings())
        if (c->changed())
            return true;
    for (std::size_t j = 0; j < 8; ++j)
        if (e.patch[j]->changed() || e.patchEnabled[j]->changed())
            return true;
    return false;
}

class EndpointEditing : public ::testing::Test
{
protected:
    // The module's function (device value) and its layout, e.g. "AB" inputs then "cd" outputs.
    // A fresh node each time.
    void Load(qint64 function, const char *layout)
    {
        mNode = MakeNode({ "A", "B" });
        module().fn->setValue(quint32(function));
        for (int i = 0; layout[i]; ++i) {
            const char c = layout[i];
            const bool input = c >= 'A' && c <= 'Z';
            Put(slot(i), char(input ? c : c - 'a' + 'A'), input ? 1 : 2);
        }
        for (int i = 0; i < 4; ++i)
            mBefore[std::size_t(i)] = Signature(slot(i));
        module().fn->setNeedsUpdate(false);
    }
    NodeEndpoint &slot(int i) { return Endpoint(*mNode, 0, i); }
    // The slot holds what slot `from` held before the operation.
    void ExpectHolds(int i, int from)
    {
        EXPECT_EQ(Signature(slot(i)), mBefore[std::size_t(from)]) << "slot " << i << " from " << from;
    }

    NodeModule &module() { return *mNode->modules.at(0); }

    std::shared_ptr<Node> mNode;
    std::array<QStringList, 4> mBefore;
};

} // namespace

TEST_F(EndpointEditing, InsertionMovesTheEndpointsUpAsEdits)
{
    const struct
    {
        qint64 at;
        std::array<int, 4> from;
    } cases[]
        = { { 0, { 0, 0, 1, 2 } }, { 2, { 0, 1, 2, 2 } }, { 3, { 0, 1, 2, 3 } }, { 9, { 0, 1, 2, 3 } } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        Load(20, "ABcd");
        mNode->DoInsertEndpointForModule(0, c.at);
        for (int i = 0; i < 4; ++i) {
            ExpectHolds(i, c.from[std::size_t(i)]);
            EXPECT_EQ(slot(i).endpointIndex, i);
        }
        EXPECT_TRUE(module().fn->needsUpdate());
        EXPECT_EQ(ValueController::IsChanged(&module()), c.at < 3);
    }
    // A moved value equal to the slot's device value is no edit: the protocols agree.
    Load(20, "ABcd");
    mNode->DoInsertEndpointForModule(0, 2);
    EXPECT_FALSE(slot(3).protocolType->changed());
    EXPECT_TRUE(slot(3).universe->changed());
    mNode->InspectorCancel();
    for (int i = 0; i < 4; ++i)
        ExpectHolds(i, i);
}

TEST_F(EndpointEditing, CreationPlacesTheEndpointAndWritesTheDefaultsOfTheFunction)
{
    const QStringList sacnDefaults = { "0.0.0.0", "0", "0", "false", "512", "0" };
    const struct
    {
        const char *what;
        qint64 function;
        const char *layout;
        qint64 direction;
        int slot;
        qint64 direction_written;
        std::array<int, 4> from; // where the other layout' values came from; -1 the new one
        bool patchCleared;
    } cases[] = {
        { "output of a DMX input", 1, "ab", 2, 2, 2, { 0, 1, -1, 3 }, false },
        { "input asked of a DMX input", 1, "a", 1, 0, 2, { -1, 0, 1, 2 }, false },
        { "input of an I/O module", 20, "Ab", 1, 1, 1, { 0, -1, 1, 2 }, true },
        { "input of a DMX output", 2, "", 1, 0, 1, { -1, 0, 1, 2 }, true },
        { "no direction given", 2, "A", -1, 1, 1, { 0, -1, 1, 2 }, true },
        { "output of an I/O module", 20, "A", 2, 1, 2, { 0, -1, 2, 3 }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.function, c.layout);
        mNode->DoCreateEndpointForModule(0, c.direction);
        for (int i = 0; i < 4; ++i)
            if (c.from[std::size_t(i)] >= 0)
                ExpectHolds(i, c.from[std::size_t(i)]);
        NodeEndpoint &e = slot(c.slot);
        EXPECT_EQ(Signature(e).mid(0, 6), sacnDefaults);
        EXPECT_EQ(UserInt(e.direction), c.direction_written);
        EXPECT_EQ(UserInt(e.dstChannel), 1);
        EXPECT_EQ(UserInt(e.protocolType), 258);
        EXPECT_EQ(UserInt(e.startChannel), 1);
        EXPECT_EQ(UserInt(e.txPriority), 100);
        EXPECT_EQ(UserInt(e.universe), 1);
        EXPECT_FALSE(e.universeAny->userValue().toBool());
        if (c.patchCleared) {
            for (std::size_t j = 0; j < 8; ++j) {
                EXPECT_EQ(e.patch[j]->userValue().toString(), QString());
                EXPECT_FALSE(e.patchEnabled[j]->userValue().toBool());
            }
        } else {
            EXPECT_EQ(Signature(e).mid(15), mBefore[std::size_t(c.slot)].mid(15)) << "patch kept";
        }
        EXPECT_TRUE(module().fn->needsUpdate());
        EXPECT_EQ(module().EndpointCount(), qint64(strlen(c.layout)) + 1);
    }
}

TEST_F(EndpointEditing, CreationForTheStationBusAndOtherFunctions)
{
    // The port editor clears the first slot, then asks without a direction.
    Load(2, "A");
    module().fn->setUserValue(false, quint32(30)); // not yet applied: it decides all the same
    slot(0).protocolType->setUserValue(false, quint64(0));
    mNode->DoCreateEndpointForModule(0, -1);
    EXPECT_EQ(UserInt(slot(0).direction), 3);
    EXPECT_EQ(UserInt(slot(0).protocolType), 770);
    EXPECT_EQ(UserInt(slot(0).hubID), 0);
    EXPECT_EQ(UserInt(slot(0).universe), 10) << "the moved endpoint's other settings stay";
    EXPECT_EQ(UserInt(slot(1).protocolType), 0);
    EXPECT_EQ(module().EndpointCount(), 1);

    // Function off: nothing written, but an input request still moves the layout.
    Load(0, "Ab");
    mNode->DoCreateEndpointForModule(0, 1);
    ExpectHolds(0, 0);
    ExpectHolds(1, 1);
    ExpectHolds(2, 1);
}

TEST_F(EndpointEditing, CreatingOrAddingOnAFullModuleDoesNothing)
{
    Load(20, "ABcd");
    mNode->DoCreateEndpointForModule(0, 1);
    mNode->DoCreateEndpointForModule(0, 2);
    for (qint64 e = 0; e < 3; ++e)
        mNode->DoAddEndpointToModule(0, e);
    EXPECT_FALSE(ValueController::IsChanged(&module()));
    for (int i = 0; i < 4; ++i)
        ExpectHolds(i, i);
}

TEST_F(EndpointEditing, AdditionCopiesTheEndpointOntoTheNextUniverse)
{
    const struct
    {
        const char *layout;
        qint64 after;
        std::array<int, 4> from;
    } cases[] = { { "AB", 0, { 0, -1, 1, 2 } }, { "ABC", 2, { 0, 1, 2, -1 } } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        Load(2, c.layout);
        mNode->DoAddEndpointToModule(0, c.after);
        const int copy = int(c.after) + 1;
        for (int i = 0; i < 4; ++i)
            if (i != copy)
                ExpectHolds(i, c.from[std::size_t(i)]);
        const QStringList source = mBefore[std::size_t(c.after)];
        const QStringList made = Signature(slot(copy));
        EXPECT_EQ(made.mid(0, 13), source.mid(0, 13));
        EXPECT_EQ(made.at(13), QString::number(source.at(13).toLongLong() + 1));
        EXPECT_EQ(slot(copy).universe->userValue().metaType(), QMetaType::fromType<qint64>());
        EXPECT_EQ(made.at(14), source.at(14));
        for (std::size_t j = 0; j < 8; ++j) {
            EXPECT_EQ(slot(copy).patch[j]->userValue().toString(), QString());
            EXPECT_FALSE(slot(copy).patchEnabled[j]->userValue().toBool());
        }
        EXPECT_EQ(module().EndpointCount(), qint64(strlen(c.layout)) + 1);
        EXPECT_TRUE(module().fn->needsUpdate());
    }
}

TEST_F(EndpointEditing, AddedUniverseStaysWithinWhatTheStreamEditorAllows)
{
    const struct
    {
        qint64 protocol;
        qint64 universe;
        qint64 next;
    } cases[] = {
        { 258, 63999, 63999 }, { 258, 0, 1 },         { 258, 5, 6 },         { 257, 0, 1 },
        { 257, 1, 2 },         { 259, 65535, 65535 }, { 260, 65535, 65535 }, { 259, -7, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol * 100000 + c.universe);
        Load(2, "A");
        slot(0).protocolType->setUserValue(false, c.protocol); // a pending edit is copied too
        slot(0).universe->setValue(c.universe);
        slot(0).universeAny->setValue(true);
        mNode->DoAddEndpointToModule(0, 0);
        EXPECT_EQ(UserInt(slot(1).universe), c.next);
        EXPECT_EQ(UserInt(slot(1).protocolType), c.protocol);
        EXPECT_TRUE(slot(1).universeAny->userValue().toBool());
    }
}

TEST_F(EndpointEditing, DeletionMovesTheLaterEndpointsDownAndFreesTheLastSlotAsEdits)
{
    Load(20, "ABcd");
    QObject control;
    slot(3).universe->LinkToControl(&control, nullptr);
    mNode->DoDeleteEndpointFromModule(0, 1);
    ExpectHolds(0, 0);
    ExpectHolds(1, 2);
    ExpectHolds(2, 3);
    EXPECT_FALSE(AnyPending(slot(0)));
    NodeEndpoint &freed = slot(3);
    EXPECT_EQ(Signature(freed), QStringList({ "0.0.0.0", "0", "0",     "false", "0",     "0", "0",     "0",
                                              "0",       "0", "0",     "0",     "0",     "0", "false", "",
                                              "false",   "",  "false", "",      "false", "",  "false", "",
                                              "false",   "",  "false", "",      "false", "",  "false" }));
    EXPECT_TRUE(freed.protocolType->changed()) << "Apply sends the freed slot";
    EXPECT_EQ(freed.universe->linkedControl(), nullptr) << "its panel goes away";
    EXPECT_EQ(module().EndpointCount(), 3);
    EXPECT_TRUE(module().fn->needsUpdate());

    // The module's configuration now ends with an empty fourth endpoint.
    const QByteArray config = mNode->GenerateModuleConfig(&module());
    EXPECT_EQ(config.mid(48 + 3 * 36, 3), QByteArray(3, '\0'));

    // Cancel brings every endpoint back, the one of the last slot included.
    mNode->InspectorCancel();
    for (int i = 0; i < 4; ++i)
        ExpectHolds(i, i);
}

TEST_F(EndpointEditing, DeletionEdges)
{
    // The last slot of a full module: nothing moves, but the deletion is pending.
    Load(20, "ABcd");
    mNode->DoDeleteEndpointFromModule(0, 3);
    EXPECT_TRUE(ValueController::IsChanged(&module()));
    EXPECT_EQ(module().EndpointCount(), 3);

    // The only endpoint: the module has none afterwards.
    mNode->InspectorCancel();
    for (int i = 1; i < 4; ++i)
        slot(i).protocolType->setValue(quint64(0));
    mNode->DoDeleteEndpointFromModule(0, 0);
    EXPECT_EQ(module().EndpointCount(), 0);
    EXPECT_TRUE(slot(0).protocolType->changed());

    // A moved value equal to the target's device value drops what was pending there.
    Load(2, "ABC");
    slot(1).protocolType->setUserValue(false, qint64(259));
    mNode->DoDeleteEndpointFromModule(0, 1);
    EXPECT_FALSE(slot(1).protocolType->changed());
    EXPECT_TRUE(slot(1).universe->changed());
}
