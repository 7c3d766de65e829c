/*
 * Builds "MC" payloads byte by byte, hands them to a test node through ReceiveModuleConfig and
 * checks what the values of the module and its endpoints then hold, usually down to the exact
 * integer type. Stream makes the 32 configuration bytes of an endpoint, Record puts the four-byte
 * head before them, and MC joins a 48-byte header, four records and the name. Several tests send
 * one message after another to the same node, so a later message meets the values an earlier one
 * left. Their expectations depend on that order.
 */
#include "LogCapture.h"
#include "node/NodeTestSupport.h"
#include "device/values/ValueDelegate.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace NodeTestSupport;

namespace {

// One 36-byte endpoint record: its head and its 32 configuration bytes.
QByteArray Record(quint8 kind, quint8 protocol, quint8 direction, quint8 chainLevel,
                  const QByteArray &config = QByteArray(32, '\0'))
{
    QByteArray record;
    record += char(kind);
    record += char(protocol);
    record += char(direction);
    record += char(chainLevel);
    // Padding and cutting to 32 bytes keeps a record at 36 whatever the caller passes, so a
    // two-byte hub configuration or an empty array still leaves the next record at its proper
    // offset.
    return record + config.leftJustified(32, '\0', true);
}

// The configuration bytes of a stream endpoint, with defaults that describe a full, unshifted
// range: 512 channels from offset 0 to offset 0, no address and no patch. A test names just the
// fields it is about.
struct Stream
{
    // Its meaning depends on the protocol in the record's head: the tests read it as the priority
    // for sACN, and as port and chromasic bits for KiNET.
    quint8 options = 0;
    quint16 universe = 0;
    quint16 startOffset = 0;
    quint16 channelCount = 512;
    quint32 address = 0;
    quint16 destinationOffset = 0;
    std::array<quint16, 8> patch {};

    QByteArray bytes() const
    {
        // Starts from zeros because bytes 0, 14 and 15 are not written below. The eight patch
        // words fill the rest: the last starts at 16 + 2 * 7 = 30 and ends with byte 31.
        QByteArray b(32, '\0');
        b[1] = char(options);
        qToLittleEndian(universe, b.data() + 2);
        qToLittleEndian(startOffset, b.data() + 4);
        qToLittleEndian(channelCount, b.data() + 6);
        qToLittleEndian(address, b.data() + 8);
        qToLittleEndian(destinationOffset, b.data() + 12);
        for (int i = 0; i < 8; ++i)
            qToLittleEndian(patch[std::size_t(i)], b.data() + 16 + 2 * i);
        return b;
    }
};

QByteArray Empty(quint8 chainLevel = 255)
{
    return Record(0, 0, 0, chainLevel);
}

// A version-1 "MC" payload of module 0.
QByteArray MC(quint8 type, quint8 function, const QByteArray &port, const QList<QByteArray> &records,
              const QByteArray &name = "Port", quint8 version = 1)
{
    QByteArray payload(48, '\0');
    payload[1] = char(type);
    payload[2] = char(function);
    payload[3] = char(version);
    // The port bytes are brought to exactly eight, so the replacement cannot change the header's
    // length and shift the records behind it.
    payload.replace(8, 8, port.leftJustified(8, '\0', true));
    // Slots without a record get an empty one at level 255, so the name always starts at 48 + 4 *
    // 36 = 192. Records beyond the fourth would be dropped.
    for (int i = 0; i < 4; ++i)
        payload += i < records.size() ? records.at(i) : Empty();
    return payload + name + '\0';
}

// The same in the older layout.
QByteArray MCVersion0(quint8 type, quint8 function, const QByteArray &port, const QList<QByteArray> &records,
                      const QByteArray &name)
{
    // Cuts the older payload out of the current one, so both carry the same contents. The older
    // header is 12 bytes: the first four with a zero layout byte, then the eight port bytes
    // directly. The records and the name follow unchanged from offset 48.
    const QByteArray current = MC(type, function, port, records, name);
    QByteArray old = current.left(4);
    old[3] = 0;
    return old + current.mid(8, 8) + current.mid(48);
}

// Every value of a module and its endpoints with its kind, for comparisons.
QStringList Values(Node &node, int module)
{
    QStringList all;
    // The type name goes into the text so that two values that print alike but differ in type,
    // such as a quint32 7 and a qint64 7, do not compare as equal.
    const auto add = [&all](const ValueController *c) {
        all.append(c->name() + QLatin1Char('=') + Variant::ToString(c->value()) + QLatin1Char('/')
                   + QString::fromLatin1(c->value().typeName()));
    };
    NodeModule &m = *node.modules.at(std::size_t(module));
    for (const ValueControllerSlot *c : { &m.fn, &m.name, &m.portRate, &m.portThreshold, &m.type })
        add(c->get());
    for (const auto &e : m.endpoint) {
        for (const ValueController *c : e->Settings())
            add(c);
        for (std::size_t j = 0; j < 8; ++j) {
            add(e->patch[j].get());
            add(e->patchEnabled[j].get());
        }
    }
    return all;
}

// Checks the stored type before the value, since QVariant's own conversion would let a signed 3
// pass for an unsigned one.
template<class T> bool Holds(const ValueControllerSlot &setting, T expected)
{
    const QVariant value = setting->value();
    return value.metaType() == QMetaType::fromType<T>() && value.value<T>() == expected;
}

// Counts the updates a node reports to its listeners; touches are ignored.
class UpdateCounter : public ValueDelegate
{
public:
    void ValueTouched(qint64) override { }
    void ValueUpdated(ValueController *) override { ++updates; }
    int updates = 0;
};

class ModuleConfigReading : public ::testing::Test
{
protected:
    // Has to stay above mModule, which is a reference bound to the first module of this node while
    // the fixture is constructed.
    std::shared_ptr<Node> mNode = MakeNode({ "A", "B" });
    NodeModule &mModule = *mNode->modules.at(0);
};

// For sACN the options byte is the priority, so this stream stands for priority 100 on universe 7.
const Stream kSACN { .options = 100, .universe = 7 };

} // namespace

// The function decides how the port bytes are read. Functions 1 and 2 take the first byte as the
// rate, so 04ff gives 4 and not 0xff04; function 30 takes a little-endian word as the threshold,
// so 3412 gives 0x1234 = 4660. The cases share one node, so the zeros after these also show that
// an earlier rate or threshold does not linger.
TEST_F(ModuleConfigReading, ModuleHeaderAndPortConfigurationByFunction)
{
    const struct
    {
        quint8 function;
        QByteArray port;
        qint64 rate;
        qint64 threshold;
    } cases[] = {
        { 2, QByteArray::fromHex("0300000000000000"), 3, 0 },
        { 1, QByteArray::fromHex("04ff000000000000"), 4, 0 },
        { 30, QByteArray::fromHex("3412000000000000"), 0, 4660 },
        { 20, QByteArray::fromHex("0708090a0b0c0d0e"), 0, 0 },
        { 99, QByteArray::fromHex("0708090a0b0c0d0e"), 0, 0 },
    };
    for (const auto &c : cases) {
        // The cast makes the trace print a number; a quint8 would be streamed as a character.
        SCOPED_TRACE(int(c.function));
        ReceiveModuleConfig(*mNode, MC(14, c.function, c.port, {}, "Stage"));
        EXPECT_TRUE(Holds<quint32>(mModule.type, 14));
        EXPECT_TRUE(Holds<quint32>(mModule.fn, c.function));
        EXPECT_EQ(mModule.name->value().toString(), QStringLiteral("Stage"));
        EXPECT_EQ(Variant::ToInt64(mModule.portRate->value()), c.rate);
        EXPECT_EQ(Variant::ToInt64(mModule.portThreshold->value()), c.threshold);
    }
    // The rate of a DMX port is an unsigned number; the rate another port lacks is a signed 0.
    ReceiveModuleConfig(*mNode, MC(14, 2, QByteArray::fromHex("03"), {}));
    EXPECT_TRUE(Holds<quint32>(mModule.portRate, 3));
    EXPECT_TRUE(Holds<qint64>(mModule.portThreshold, 0));
    // The other module is left alone.
    EXPECT_EQ(mNode->modules.at(1)->name->value().toString(), QStringLiteral("B"));
}

TEST_F(ModuleConfigReading, OlderLayoutReadsLikeTheCurrentOne)
{
    // One record of each sort that is read differently: an sACN stream, a station with hub 9, and
    // a KiNET stream with option bits and universe 0. The fourth slot is filled as empty.
    const QList<QByteArray> records
        = { Record(1, 2, 1, 255, kSACN.bytes()), Record(3, 2, 3, 255, QByteArray("\0\x09", 2)),
            Record(1, 4, 2, 254, Stream { .options = 0x83, .universe = 0 }.bytes()) };
    const auto current = MakeNode({ "A" });
    const auto older = MakeNode({ "A" });
    ReceiveModuleConfig(*current, MC(12, 2, QByteArray::fromHex("02"), records, "Ünïcode"));
    ReceiveModuleConfig(*older, MCVersion0(12, 2, QByteArray::fromHex("02"), records, "Ünïcode"));
    EXPECT_EQ(Values(*older, 0), Values(*current, 0));
    EXPECT_EQ(older->modules.at(0)->name->value().toString(), QStringLiteral("Ünïcode"));

    // Any layout byte but 0 means the current layout.
    for (const quint8 version : { 2, 255 }) {
        const auto node = MakeNode({ "A" });
        ReceiveModuleConfig(*node, MC(12, 2, QByteArray::fromHex("02"), records, "Ünïcode", version));
        EXPECT_EQ(Values(*node, 0), Values(*current, 0)) << int(version);
    }
}

TEST_F(ModuleConfigReading, RecordHeadsGiveProtocolDirectionAndChainMode)
{
    const struct
    {
        // The expected modes follow from comparing each level with the one before, the first with
        // 255: a lower level gives 1, an equal or higher one 0. So 255, 254, 254, 253 becomes 0,
        // 1, 0, 1, and in the second row the step up from 254 to 255 gives 0.
        std::array<quint8, 4> levels;
        std::array<qint64, 4> modes;
    } chains[] = {
        { { 255, 254, 254, 253 }, { 0, 1, 0, 1 } },
        { { 254, 254, 255, 0 }, { 1, 0, 0, 1 } },
    };
    for (const auto &c : chains) {
        QList<QByteArray> records;
        for (const quint8 level : c.levels)
            records.append(Record(1, 3, 2, level, kSACN.bytes()));
        ReceiveModuleConfig(*mNode, MC(10, 2, {}, records));
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Holds<qint64>(Endpoint(*mNode, 0, i).chainMode, c.modes[std::size_t(i)])) << i;
            // The protocol type is the kind in the high byte and the protocol in the low one: 1 *
            // 256 + 3 = 259. The same sum gives 513 for kind 2 and 770 for a station.
            EXPECT_TRUE(Holds<qint64>(Endpoint(*mNode, 0, i).protocolType, 259));
            EXPECT_TRUE(Holds<quint32>(Endpoint(*mNode, 0, i).direction, 2));
        }
    }

    // An unknown kind and an empty slot take only their heads.
    LogCapture log;
    ReceiveModuleConfig(*mNode, MC(10, 2, {}, { Record(2, 1, 1, 255, kSACN.bytes()), Record(0, 0, 2, 254) }));
    EXPECT_TRUE(Holds<qint64>(Endpoint(*mNode, 0, 0).protocolType, 513));
    EXPECT_TRUE(Holds<quint32>(Endpoint(*mNode, 0, 0).direction, 1));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Unknown Endpoint Protocol 1")));
    // Universe 7 comes from the chain messages above. The empty record in slot 1 carries universe
    // 0, which must not overwrite it.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Holds<quint32>(Endpoint(*mNode, 0, i).universe, 7)) << "stream values kept in slot " << i;
    EXPECT_TRUE(Holds<qint64>(Endpoint(*mNode, 0, 1).protocolType, 0));
    EXPECT_TRUE(Holds<quint32>(Endpoint(*mNode, 0, 1).direction, 2));
    EXPECT_TRUE(Holds<qint64>(Endpoint(*mNode, 0, 1).chainMode, 1));
}

TEST_F(ModuleConfigReading, StationSlotTakesOnlyItsHub)
{
    // Loads the slot with stream values first, so that the station message has something it could
    // wrongly overwrite.
    ReceiveModuleConfig(*mNode, MC(30, 30, {}, { Record(1, 2, 1, 255, kSACN.bytes()) }));
    // The hub is the second configuration byte, here 7. The ffff after it lies where a stream has
    // its universe, so the universe staying 7 proves that those bytes are not read.
    ReceiveModuleConfig(*mNode, MC(30, 30, {}, { Record(3, 2, 3, 255, QByteArray::fromHex("0007ffff")) }));
    NodeEndpoint &station = Endpoint(*mNode, 0, 0);
    EXPECT_TRUE(Holds<quint32>(station.hubID, 7));
    EXPECT_TRUE(Holds<qint64>(station.protocolType, 770));
    EXPECT_TRUE(Holds<quint32>(station.universe, 7));
    EXPECT_TRUE(Holds<quint32>(station.txPriority, 100));
    EXPECT_TRUE(Holds<qint64>(station.startChannel, 1));
}

TEST_F(ModuleConfigReading, StreamSlotsByProtocol)
{
    NodeEndpoint &e = Endpoint(*mNode, 0, 0);
    // KiNET's universe 0 is "any universe", shown on universe 1.
    ReceiveModuleConfig(*mNode, MC(10, 2, {}, { Record(1, 5, 1, 255, Stream { .options = 0x8F }.bytes()) }));
    // Options 0x8F split into the low bits, port 15, and the top bit, chromasic.
    EXPECT_TRUE(Holds<qint64>(e.universe, 1));
    EXPECT_TRUE(Holds<bool>(e.universeAny, true));
    EXPECT_TRUE(Holds<quint64>(e.port, 15));
    EXPECT_TRUE(Holds<bool>(e.chromasic, true));
    EXPECT_TRUE(Holds<qint64>(e.txPriority, 0));

    // sACN leaves "any" as the KiNET configuration left it.
    ReceiveModuleConfig(*mNode, MC(10, 2, {}, { Record(1, 2, 1, 255, kSACN.bytes()) }));
    EXPECT_TRUE(Holds<quint32>(e.txPriority, 100));
    EXPECT_TRUE(Holds<quint32>(e.universe, 7));
    EXPECT_TRUE(Holds<qint64>(e.port, 0));
    EXPECT_TRUE(Holds<bool>(e.chromasic, false));
    EXPECT_TRUE(Holds<bool>(e.universeAny, true));

    ReceiveModuleConfig(
        *mNode, MC(10, 2, {}, { Record(1, 4, 1, 255, Stream { .options = 0x70, .universe = 12 }.bytes()) }));
    // Universe 12 is a real one, so "any" is cleared at last. Options 0x70 set neither port nor
    // chromasic, which shows that the bits between them belong to neither.
    EXPECT_TRUE(Holds<quint32>(e.universe, 12));
    EXPECT_TRUE(Holds<bool>(e.universeAny, false));
    EXPECT_EQ(UserInt(e.port), 0); // an equal value keeps the kind it had
    EXPECT_TRUE(Holds<bool>(e.chromasic, false));

    for (const quint8 protocol : { 1, 3 }) { // "Local", "Art-Net": no priority
        ReceiveModuleConfig(
            *mNode,
            MC(10, 2, {}, { Record(1, protocol, 1, 255, Stream { .options = 77, .universe = 1 }.bytes()) }));
        EXPECT_TRUE(Holds<qint64>(e.txPriority, 0)) << int(protocol);
        EXPECT_TRUE(Holds<quint32>(e.universe, 1)) << int(protocol);
    }
}

// Offsets count from 0 on the wire and channels from 1 in the values, so start offset 9 is shown
// as channel 10. A range counts as custom once start, count or destination differs from 0, 512 and
// 0, and a nonzero address turns the broadcast type to 1.
TEST_F(ModuleConfigReading, StreamRangeAddressAndPatch)
{
    const struct
    {
        Stream stream;
        qint64 start, count, dst, custom, broadcast;
        const char *address;
    } cases[] = {
        { {}, 1, 512, 1, 0, 0, "0.0.0.0" },
        { { .channelCount = 0 }, 1, 0, 1, 1, 0, "0.0.0.0" },
        { { .destinationOffset = 1 }, 1, 512, 2, 1, 0, "0.0.0.0" },
        { { .startOffset = 9, .channelCount = 20, .address = 0x0A0001EA }, 10, 20, 1, 1, 1, "10.0.1.234" },
    };
    NodeEndpoint &e = Endpoint(*mNode, 0, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        ReceiveModuleConfig(*mNode, MC(10, 2, {}, { Record(1, 2, 1, 255, c.stream.bytes()) }));
        EXPECT_TRUE(Holds<qint64>(e.startChannel, c.start));
        EXPECT_TRUE(Holds<quint32>(e.count, quint32(c.count)));
        EXPECT_TRUE(Holds<qint64>(e.dstChannel, c.dst));
        EXPECT_TRUE(Holds<qint64>(e.customRange, c.custom));
        EXPECT_TRUE(Holds<qint64>(e.broadcastType, c.broadcast));
        EXPECT_EQ(e.address->value().toString(), QLatin1String(c.address));
    }
    // The address travels with its first octet in the top byte.
    const QByteArray unicast = Record(1, 2, 1, 255, Stream { .address = 0x0A0001EA }.bytes());
    // Skips the four-byte head and the eight configuration bytes before the address.
    EXPECT_EQ(unicast.mid(4 + 8, 4), QByteArray::fromHex("ea01000a"));

    ReceiveModuleConfig(
        *mNode,
        MC(20, 20, {}, { Record(1, 2, 1, 255, Stream { .patch = { 0, 5, 0, 0, 0, 0, 0, 512 } }.bytes()) }));
    // A patch word of 0 means unpatched: its text is empty and its enabled flag false. Values stay
    // strings in both cases.
    for (std::size_t i = 0; i < 8; ++i) {
        const QString text = i == 1 ? QStringLiteral("5") : i == 7 ? QStringLiteral("512") : QString();
        EXPECT_EQ(e.patch[i]->value().toString(), text) << i;
        EXPECT_EQ(e.patch[i]->value().metaType(), QMetaType::fromType<QString>());
        EXPECT_EQ(e.patchEnabled[i]->value(), QVariant(i == 1 || i == 7)) << i;
    }
}

TEST_F(ModuleConfigReading, RepeatedConfigurationRefreshesNothingAndPendingEditsMeetTheDevice)
{
    const QByteArray payload = MC(20, 20, QByteArray::fromHex("01"),
                                  { Record(1, 2, 1, 255, Stream { .universe = 3, .patch = { 4 } }.bytes()),
                                    Record(1, 5, 2, 254, Stream {}.bytes()), Record(3, 2, 3, 254, {}) });
    ReceiveModuleConfig(*mNode, payload);
    // Registered after the first reading, so that only updates caused by the repeated payload are
    // counted.
    UpdateCounter counter;
    mNode->AddValueListener(&counter);
    ReceiveModuleConfig(*mNode, payload);
    EXPECT_EQ(counter.updates, 0);

    // An edit of the count that the node then reports is no longer pending,
    // whatever integer kind it was typed as; another count leaves it pending.
    NodeEndpoint &e = Endpoint(*mNode, 0, 0);
    // Typed as qint64 while the node reports a quint32, so the comparison has to go by number.
    // With the node at 200 the edit of 100 stays pending; once the node reports 100 it is settled.
    e.count->setUserValue(false, QVariant::fromValue(qint64(100)));
    ReceiveModuleConfig(*mNode,
                        MC(20, 20, {}, { Record(1, 2, 1, 255, Stream { .channelCount = 200 }.bytes()) }));
    EXPECT_TRUE(e.count->changed());
    EXPECT_EQ(UserInt(e.count), 100);
    ReceiveModuleConfig(*mNode,
                        MC(20, 20, {}, { Record(1, 2, 1, 255, Stream { .channelCount = 100 }.bytes()) }));
    EXPECT_FALSE(e.count->changed());
    EXPECT_GT(counter.updates, 0);
    // The counter is a local and the node outlives the test body, so it must be taken off before
    // it goes out of scope.
    mNode->RemoveValueListener(&counter);
}
