// The groups room's member work without widgets: member texts and masks both
// ways as a group keeps them, the members cell, the number field's reading and
// the wizard's add, subtract and replace over ranges and set/skip patterns.
#include "editors/groups/GroupMembers.h"
#include "editors/PropertyForm.h"
#include "editors/RecordNumberRange.h"
#include "show/records/GroupResource.h"

#include <gtest/gtest.h>

using namespace GroupMembers;

namespace {

// Members as text, for readable expectations.
QString Members(const GroupResource &group)
{
    return MemberText(group.mask());
}

// An empty string gives a mask of no bytes, which differs from "00", a mask of one byte with no
// member set. The group's number plays no part in these tests.
std::unique_ptr<GroupResource> GroupOf(const char *hex)
{
    auto group = std::make_unique<GroupResource>(12);
    group->setMask(QByteArray::fromHex(hex));
    return group;
}

} // namespace

TEST(GroupMembers, MemberTextAndMaskBothWays)
{
    // Each byte holds eight members, the lowest number in the highest bit: "e8" is 11101000,
    // members 1, 2, 3 and 5. So 2048 bytes reach member 16384, whose bit is the lowest of byte
    // 2047.
    QByteArray last(2048, '\0');
    last[2047] = 0x01;
    // Reading stops at the first thing it cannot read and keeps what came before: "12, x, 14"
    // leaves 12 alone. A range that ends past 16384 is not cut to fit; only its start stays. Text
    // that yields no member still gives one zero byte, not an empty mask.
    const struct
    {
        const char *typed;
        QByteArray mask;
        const char *shown; // the text the field shows after the commit
    } cases[] = {
        { "1-3, 5", QByteArray::fromHex("e8"), "1-3, 5" },
        { "5,1-3", QByteArray::fromHex("e8"), "1-3, 5" },
        { "3,1,2", QByteArray::fromHex("e0"), "1-3" },
        { "1, 2", QByteArray::fromHex("c0"), "1-2" },
        { "9", QByteArray::fromHex("0080"), "9" },
        { "1-4, 9", QByteArray::fromHex("f080"), "1-4, 9" },
        { "1-3 x 7", QByteArray::fromHex("e0"), "1-3" },
        { "12, x, 14", QByteArray::fromHex("0010"), "12" },
        { "abc", QByteArray::fromHex("00"), "" },
        { "", QByteArray::fromHex("00"), "" },
        { "0", QByteArray::fromHex("00"), "" },
        { "20000", QByteArray::fromHex("00"), "" },
        { "16385", QByteArray::fromHex("00"), "" },
        { "16384", last, "16384" },
        { "16380-16390", QByteArray(2047, '\0') + QByteArray::fromHex("10"), "16380" }, // 16390 ignored
    };
    for (const auto &c : cases) {
        GroupResource group(1);
        group.setMask(MaskFromText(QLatin1String(c.typed)));
        EXPECT_EQ(group.mask().toHex(), c.mask.toHex()) << c.typed;
        EXPECT_EQ(group.maskBytes, c.mask.size()) << c.typed;
        // Turning the mask back into text sorts the members and joins neighbours, so "3,1,2" comes
        // back as "1-3".
        EXPECT_EQ(Members(group), QLatin1String(c.shown)) << c.typed;
        EXPECT_TRUE(group.StoreRefusal().isEmpty()) << c.typed;
    }
}

// The letter comes from the type and the rest from the mask. With no member set, whether the mask
// is empty or all zero, the prefix stands alone with its trailing blank.
TEST(GroupMembers, MembersCellNamesTheType)
{
    const struct
    {
        quint8 type;
        const char *mask;
        const char *cell;
    } cases[] = {
        { 0, "f080", "C: 1-4, 9" },
        { 1, "f080", "F: 1-4, 9" },
        { 2, "80", "F: 1" }, // any type but 0 counts as fixtures
        { 0, "", "C: " },
        { 0, "0000", "C: " },
    };
    for (const auto &c : cases) {
        const auto group = GroupOf(c.mask);
        group->groupType = c.type;
        EXPECT_EQ(MembersCellText(*group), QLatin1String(c.cell)) << c.mask;
    }
}

// Two outcomes must stay apart: kNoNumber for a blank field or digits too large to use, and
// nullopt for text that is no plain whole number. The largest qint64 itself already counts as too
// large, so the highest number read is one below it.
TEST(GroupMembers, NumberFieldReading)
{
    const struct
    {
        const char *text;
        std::optional<qint64> number;
    } cases[] = {
        { "", RecordNumberRange::kNoNumber },
        { "0", 0 },
        { "15", 15 },
        { "007", 7 },
        { " 5 ", 5 },
        { "9223372036854775806", std::numeric_limits<qint64>::max() - 1 },
        { "9223372036854775807", RecordNumberRange::kNoNumber },
        { "9223372036854775808", RecordNumberRange::kNoNumber },
        { "99999999999999999999", RecordNumberRange::kNoNumber },
        { "1a", std::nullopt },
        { "-1", std::nullopt },
        { "5.5", std::nullopt },
        { "1e3", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PropertyForm::NumberFromText(QLatin1String(c.text)), c.number) << c.text;
}

TEST(GroupMembers, WizardOperations)
{
    // An empty pattern changes every member in the range.
    const QList<qint64> entire;
    // Counts alternate between members changed and members skipped, starting at "from": { 1, 2 }
    // over 2 to 12 changes 2, 5, 8 and 11.
    const QList<qint64> everyOther { 1, 1 };
    const QList<qint64> everyThird { 1, 2 };
    const struct
    {
        const char *name;
        const char *before; // mask, hex
        qint64 operation;
        qint64 from;
        qint64 to;
        // When the counts run out the pattern starts again with a change run. So { 2, 1, 1 } over
        // 1 to 10 changes 1-2, skips 3, changes 4, then starts over with 5-6. A zero count does
        // not end the alternation: { 2, 0 } still leaves out 3 and 6.
        QList<qint64> pattern;
        const char *members;
        // The size follows "to" and never shrinks: 100 needs 13 bytes, while replacing 11-12 in a
        // four-byte mask keeps all four. This holds even when "from" lies above "to": subtracting
        // 30 to 17 changes no member but grows one byte to the three that 17 needs.
        int maskBytes;
    } cases[] = {
        { "add entire range", "", Add, 3, 6, entire, "3-6", 1 },
        { "add every other", "0000", Add, 1, 10, everyOther, "1, 3, 5, 7, 9", 2 },
        { "add keeps what lies outside", "ffff", Add, 3, 4, everyOther, "1-16", 2 },
        { "subtract every other", "ffc0", Subtract, 1, 10, everyOther, "2, 4, 6, 8, 10", 2 },
        { "subtract entire range", "ffff", Subtract, 5, 12, entire, "1-4, 13-16", 2 },
        { "add every 3rd", "", Add, 2, 12, everyThird, "2, 5, 8, 11", 2 },
        { "replace keeps the size", "ffffffff", Replace, 11, 12, entire, "11-12", 4 },
        { "replace every 3rd", "ff", Replace, 1, 8, everyThird, "1, 4, 7", 1 },
        { "add grows the mask", "ffff", Add, 50, 100, entire, "1-16, 50-100", 13 },
        { "custom set 0 skip 2", "", Add, 1, 6, { 0, 2 }, "3, 6", 1 },
        { "custom set 2 skip 0", "", Add, 1, 6, { 2, 0 }, "1-2, 4-5", 1 },
        { "odd pattern wraps into a change run", "", Add, 1, 10, { 2, 1, 1 }, "1-2, 4-6, 8-10", 2 },
        { "one count changes the whole range", "", Add, 1, 5, { 3 }, "1-5", 1 },
        { "from above to: add changes nothing", "80", Add, 9, 4, entire, "1", 1 },
        { "from above to: subtract grows only", "80", Subtract, 30, 17, entire, "1", 3 },
        { "from above to: replace empties", "ff", Replace, 5, 3, entire, "", 1 },
        { "to past the mask", "80", Add, 24, 24, entire, "1, 24", 3 },
        { "the highest member", "", Add, 524280, 524280, entire, "524280", 65535 },
        { "a range up to the highest member", "", Add, 524270, 524280, everyOther,
          "524270, 524272, 524274, 524276, 524278, 524280", 65535 },
    };
    for (const auto &c : cases) {
        const auto group = GroupOf(c.before);
        ASSERT_TRUE(ModifyMask(*group, c.operation, c.from, c.to, c.pattern)) << c.name;
        EXPECT_EQ(Members(*group), QLatin1String(c.members)) << c.name;
        // The stored count and the real length of the mask are checked separately, since both must
        // change together.
        EXPECT_EQ(group->maskBytes, c.maskBytes) << c.name;
        EXPECT_EQ(group->mask().size(), c.maskBytes) << c.name;
        EXPECT_TRUE(group->StoreRefusal().isEmpty()) << c.name;
    }
}

// The limit of 524280 is 65535 bytes of eight members, far above the 16384 that typed text
// accepts.
TEST(GroupMembers, WizardRefusesWhatTheFileCannotHold)
{
    const struct
    {
        const char *name;
        qint64 operation;
        qint64 from;
        qint64 to;
    } cases[] = {
        { "to past 524,280", Add, 1, 524281 },
        { "replace to past 524,280", Replace, 524281, 524281 },
        { "from 0", Add, 0, 5 },
        { "to 0", Subtract, 3, 0 },
        { "negative from", Add, -4, 5 },
        { "unknown operation", 3, 1, 5 },
    };
    for (const auto &c : cases) {
        const auto group = GroupOf("f0");
        EXPECT_FALSE(ModifyMask(*group, c.operation, c.from, c.to, {})) << c.name;
        // A refusal must come before anything is touched: mask and byte count stay as they were,
        // even for Replace, which would otherwise clear the old members.
        EXPECT_EQ(group->mask().toHex(), "f0") << c.name;
        EXPECT_EQ(group->maskBytes, 1) << c.name;
    }
}
