// Port types and warnings derived from show.cfg and the model it is made for.
#include "show/config/ShowConfig.h"

#include <gtest/gtest.h>

namespace {

// A show with the given ports ("type", "direction", "universe"; -2 leaves a key out).
struct Port
{
    // -2 marks a key as absent, so a test can tell a missing key from 0, which is a real value in
    // the cases below.
    qint64 type = -2;
    qint64 direction = -2;
    qint64 universe = -2;
};

// Builds the tree through comma-separated paths, such as "dmx,ports,1,type" for the second port,
// with no file or parser involved.
std::unique_ptr<ShowConfig> Show(qint64 model, qint64 universeCount, const QList<Port> &ports)
{
    auto show = std::make_unique<ShowConfig>();
    // Model 0 writes no key at all, which is how the tests express a show without a preferred
    // model.
    if (model != 0)
        show->SetIntValue("preferredModel", model);
    show->SetIntValue("dmx,universeCount", universeCount);
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const QString prefix = QStringLiteral("dmx,ports,%1,").arg(i);
        // The index is written even when the other keys are left out, so a port given as {} still
        // gets an entry in the list and is counted.
        show->SetIntValue(prefix + "index", i);
        if (ports[i].type != -2)
            show->SetIntValue(prefix + "type", ports[i].type);
        if (ports[i].direction != -2)
            show->SetIntValue(prefix + "direction", ports[i].direction);
        if (ports[i].universe != -2)
            show->SetIntValue(prefix + "universe", ports[i].universe);
    }
    return show;
}

constexpr qint64 kSecondGeneration = 0xE0; // also the model with fixed connector directions (224)
constexpr qint64 kThirdGenerationFixed = 0x2050;
constexpr qint64 kThirdGenerationB0 = 0x20B0;

} // namespace

TEST(ShowConfig, PortTypeFallsBackToTheModelThenToTheDirection)
{
    // Without a model, a missing type follows the direction: 1 and 2 give -1, while 3 or no
    // direction gives 0. An explicit type, 12 here, is answered as it stands.
    const auto none = Show(0, 4, { { -2, 1 }, { -2, 2 }, { -2, 3 }, { -2 }, { 12 } });
    EXPECT_EQ(none->PortCount(), 5);
    EXPECT_EQ(none->PortType(0), -1);
    EXPECT_EQ(none->PortType(1), -1);
    EXPECT_EQ(none->PortType(2), 0);
    EXPECT_EQ(none->PortType(3), 0);
    EXPECT_EQ(none->PortType(4), 12);
    // With a model, a missing type takes that model's default, before the direction is looked at.
    EXPECT_EQ(Show(kSecondGeneration, 1, { {} })->PortType(0), 1);
    EXPECT_EQ(Show(kThirdGenerationFixed, 1, { {} })->PortType(0), 2);
    EXPECT_EQ(Show(0x2070, 1, { {} })->PortType(0), 2);

    ShowConfig empty;
    EXPECT_EQ(empty.PortCount(), 0);
    // With no ports there is nothing to examine, even though three module bytes are passed.
    EXPECT_EQ(empty.PortWarnings(-1, { 1, 2, 3 }), 0u);
    EXPECT_EQ(empty.PreferredModel(), 0);
    EXPECT_EQ(empty.UniverseCount(), 0);
}

TEST(ShowConfig, PortWarningsFollowModelConnectorsUniversesAndModules)
{
    const struct {
        const char *what;
        qint64 model;
        QList<Port> ports;
        // Counts from 0; a negative number examines every port and joins their warnings.
        qint64 port;
        // One byte per port, matched by position; a list shorter than the ports is allowed.
        QList<quint8> modules;
        // A sum of flags: 1 for a type the port does not take, 2 for a direction against the
        // connector, 4 for a universe beyond the count, 8 for a module that does not suit. On
        // model 224, type 0 as an output on port 0 gives 1 and not 3, because the direction check
        // is passed over for that type.
        quint32 warnings;
    } cases[] = {
        { "no model: no type or direction flags", 0, { { 12, 1, 1 }, { 30, 2, 1 } }, -1, {}, 0 },
        { "type outside the model's list", kSecondGeneration, { { 1, 2, 1 }, { 12, 2, 1 } }, 1, {}, 1 },
        { "B0 expansion port takes type 1", kThirdGenerationB0, { {}, {}, {}, {}, { 1 } }, 4, {}, 0 },
        { "B0 expansion port refuses other types", kThirdGenerationB0, { {}, {}, {}, {}, { 12 } }, 4, {}, 1 },
        { "B0 first ports use the model's list", kThirdGenerationB0, { { 12 } }, 0, {}, 0 },
        { "224: output on an input connector", 224, { { 1, 2, 1 } }, 0, {}, 2 },
        { "224: input on an input connector", 224, { { 1, 1, 1 } }, 0, {}, 0 },
        { "224: input on an output connector", 224, { {}, { 1, 1, 1 } }, 1, {}, 2 },
        { "224: output on an output connector", 224, { {}, { 1, 2, 1 } }, 1, {}, 0 },
        { "224: direction matters only for DMX types", 224, { { 0, 2 } }, 0, {}, 1 },
        { "universe equal to the count", 0, { { 12, 2, 4 } }, 0, {}, 0 },
        { "universe beyond the count", 0, { { 12, 2, 5 } }, 0, {}, 4 },
        { "universe 0 or missing", 0, { { 12, 2, 0 }, { 12, 2 } }, -1, {}, 0 },
        { "module that does not suit", 0, { { 12 }, { 20 } }, -1, { 1, 1 }, 8 },
        { "modules shorter than the ports", 0, { { 12 }, { 20 } }, -1, { 1 }, 0 },
        { "a port beyond the list", 0, { { 12, 2, 9 } }, 1, { 255 }, 0 },
        { "-5 examines every port", 0, { { 12, 2, 9 } }, -5, {}, 4 },
    };
    // Every case has 4 universes, so universe 4 passes and universe 5 gives flag 4.
    for (const auto &c : cases)
        EXPECT_EQ(Show(c.model, 4, c.ports)->PortWarnings(c.port, c.modules), c.warnings) << c.what;
}
