/*
 * Converts the profile JSON into a config tree with one group per DMX slot. MakeCFGFromJSON first
 * fills a table indexed by slot from the JSON channels, then walks the table in slot order and
 * writes each entry through SlotGroup, so the order of the JSON channels does not decide the order
 * of the list. In between, -1 stands for a default or highlight value that is not given. A slot
 * outside the table ends the conversion with a RuntimeException, before a tree is returned.
 */
#include "show/profile/DeviceFixtureProfile.h"

#include "common/Exception.h"
#include "show/libconfig/NumberText.h"
#include "show/profile/ChannelInfo.h"
#include "show/profile/ProfileJSON.h"

#include <QJsonArray>
#include <optional>
#include <vector>

namespace GDTFHelpers {

namespace {

// One device code with the attribute names that map to it. Rows with fewer than three names leave
// the rest null, which LookupAttributeType has to skip.
struct AttributeCode
{
    const char *names[3];
    quint8 code;
};

// Each subtractive colour shares the code of its complementary additive one.
const AttributeCode kAttributeCodes[] = {
    { { "Dimmer" }, 1 },
    { { "Pan" }, 2 },
    { { "Tilt" }, 3 },
    { { "ColorAdd_R", "ColorRGB_Red", "ColorSub_C" }, 10 },
    { { "ColorAdd_G", "ColorRGB_Green", "ColorSub_M" }, 11 },
    { { "ColorAdd_B", "ColorRGB_Blue", "ColorSub_Y" }, 12 },
    { { "ColorAdd_C", "ColorRGB_Cyan", "ColorSub_R" }, 13 },
    { { "ColorAdd_M", "ColorRGB_Magenta", "ColorSub_G" }, 14 },
    { { "ColorAdd_Y", "ColorRGB_Yellow", "ColorSub_B" }, 15 },
    { { "ColorAdd_RY" }, 16 },
    { { "ColorAdd_GY" }, 17 },
    { { "ColorAdd_GC" }, 18 },
    { { "ColorAdd_BC" }, 19 },
    { { "ColorAdd_BM" }, 20 },
    { { "ColorAdd_RM" }, 21 },
    { { "ColorAdd_W" }, 22 },
    { { "ColorAdd_WW" }, 23 },
    { { "ColorAdd_CW" }, 24 },
    { { "ColorAdd_UV" }, 25 },
    { { "HSB_Hue" }, 26 },
    { { "HSB_Saturation" }, 27 },
    { { "HSB_Brightness" }, 28 },
    { { "HSB_Quality" }, 29 },
    { { "CIE_X" }, 30 },
    { { "CIE_Y" }, 31 },
    { { "CIE_Brightness" }, 32 },
};

[[noreturn]] void OutOfRange(const QString &what)
{
    throw RuntimeException(QStringLiteral("Out of bounds: %1").arg(what));
}

// A JSON number cut toward zero and held at the 64-bit limits; nothing for
// any other kind of value.
std::optional<qint64> IntegerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The minimum doubles as the marker for "not a whole 64-bit number". 2.7 yields it, fails the
    // comparison with -2^63 below and is cut to 2 by ClampToInt64; a genuine -2^63 passes the
    // comparison.
    const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
    if (exact != std::numeric_limits<qint64>::min() || value.toDouble() == double(exact))
        return exact;
    return NumberText::ClampToInt64(value.toDouble());
}

// Gives the absent value for a missing key and equally for a value that is not a number, so the
// text "5" counts as absent too.
qint64 IntegerMember(const QJsonObject &object, const QString &key, qint64 absent)
{
    return IntegerOf(object.value(key)).value_or(absent);
}

qint64 RequiredInteger(const QJsonValue &value, const QString &what)
{
    const std::optional<qint64> number = IntegerOf(value);
    if (!number)
        throw RuntimeException(QStringLiteral("The profile's %1 is not a number").arg(what));
    return *number;
}

// A value's text form: texts as they stand, true/false, numbers in decimal.
QString TextOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const std::optional<qint64> whole = IntegerOf(value);
        // Whole numbers are printed as integers because QString::number keeps six significant
        // digits of a double: 1000000 would become "1e+06".
        return double(*whole) == value.toDouble() ? QString::number(*whole) : QString::number(value.toDouble());
    }
    default:
        return QString();
    }
}

qint64 ByteOf(qint64 value, bool high)
{
    // -1 must pass through unsplit, or an absent value would turn into byte 255. For 4660 (0x1234)
    // the high byte is 18 and the low byte 52.
    if (value == -1)
        return -1;
    return high ? (value >> 8) & 255 : value & 255;
}

// Leaves out fields that hold their neutral value: empty or 0 for name, type, flags and priority,
// but -1 for default and highlight, where 0 is a real value and is written.
LibConfig::ConfigPtr SlotGroup(const ChannelInfo &info)
{
    auto group = std::make_shared<LibConfig::Config>();
    if (!info.attributeName.isEmpty())
        group->SetStringValue(QStringLiteral("attributeName"), info.attributeName, false);
    if (info.attributeType != 0)
        group->SetIntValue(QStringLiteral("attributeType"), info.attributeType);
    if (info.flags != 0)
        group->SetIntValue(QStringLiteral("flags"), info.flags);
    if (info.priority != 0)
        group->SetIntValue(QStringLiteral("priority"), info.priority);
    if (info.defaultValue != -1)
        group->SetIntValue(QStringLiteral("default"), info.defaultValue);
    if (info.highlightValue != -1)
        group->SetIntValue(QStringLiteral("highlight"), info.highlightValue);
    return group;
}

} // namespace

// Searches the table row by row. 0 is free to mean "no code" because the table's codes start at 1.
quint8 LookupAttributeType(const QString &name)
{
    if (name.isEmpty())
        return 0;
    for (const AttributeCode &row : kAttributeCodes) {
        for (const char *candidate : row.names) {
            if (candidate && name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
                return row.code;
        }
    }
    return 0;
}

LibConfig::ConfigPtr MakeCFGFromJSON(const QJsonObject &profile)
{
    auto tree = std::make_shared<LibConfig::Config>();
    const qint64 count = IntegerMember(profile, QStringLiteral("channelCount"), 0);
    const QJsonArray channels = ProfileJSON::ArrayMember(profile, QStringLiteral("channels"));
    // The slot table is allocated up front; the tree's lists hold no more anyway.
    if (count < 0 || count > LibConfig::Config::kMaxListElements)
        OutOfRange(QStringLiteral("channelCount %1").arg(count));
    // The cast relies on the range check above: a negative count would become a huge size.
    std::vector<std::optional<ChannelInfo>> slotTable(static_cast<size_t>(count));
    const auto checkSlot = [count](qint64 slot) {
        if (slot < 1 || slot > count)
            OutOfRange(QStringLiteral("slot %1 of %2").arg(slot).arg(count));
    };

    for (const QJsonValue &entryValue : channels) {
        // Only the first logical channel of an entry, and below only its first function, reaches
        // the device profile.
        const QJsonValue first = entryValue.isArray() ? ProfileJSON::Element(entryValue.toArray(), 0) : QJsonValue();
        if (!first.isObject())
            throw RuntimeException(QStringLiteral("A DMX channel of the profile has no logical channel"));
        const QJsonObject logical = first.toObject();
        const qint64 size = IntegerMember(logical, QStringLiteral("size"), 0);
        const QJsonValue channel = ProfileJSON::Member(logical, QStringLiteral("channel"));
        const QString attribute = TextOf(ProfileJSON::Member(logical, QStringLiteral("attribute")));
        const qint64 defaultValue = IntegerMember(logical, QStringLiteral("default"), -1);
        const qint64 highlight = IntegerMember(logical, QStringLiteral("highlight"), -1);
        // The text form lets a JSON true and the text "true" both switch the snap flag on.
        const QString snap = TextOf(logical.value(QStringLiteral("snap")));
        const QString master = TextOf(logical.value(QStringLiteral("master")));
        const QJsonArray functions = ProfileJSON::ArrayMember(logical, QStringLiteral("functions"));
        const QJsonValue function = ProfileJSON::Element(functions, 0);

        qint64 s1 = 0;
        qint64 s2 = 0;
        bool consecutive = false;
        if (channel.isArray()) {
            const QJsonArray bytes = channel.toArray();
            s1 = RequiredInteger(ProfileJSON::Element(bytes, 0), QStringLiteral("channel"));
            if (size >= 2) {
                s2 = RequiredInteger(ProfileJSON::Element(bytes, 1), QStringLiteral("channel"));
                // The comparison with the maximum comes first so that s1 + 1 cannot overflow.
                consecutive = s1 < std::numeric_limits<qint64>::max() && s2 == s1 + 1;
            }
        } else {
            s1 = RequiredInteger(channel, QStringLiteral("channel"));
            if (size == 2)
                throw RuntimeException(QStringLiteral("A two-byte channel of the profile has one slot"));
        }
        // Slots count from 1 and the table from 0, so the check has to precede the indexing with
        // s1 - 1.
        checkSlot(s1);

        ChannelInfo first8;
        first8.attributeName = TextOf(function.toObject().value(QStringLiteral("name")));
        first8.attributeType = LookupAttributeType(attribute);
        // With slots 5 and 6 and snap set, the first byte gets 16 | 2 = 18 and the second 16 | 4 =
        // 20. With slots 5 and 9 the first gets only 16 and the second 0.
        first8.flags = quint8((snap.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? kFlagSnap : 0)
                              | (consecutive ? kFlagFirstOfPair : 0));
        first8.priority = master.isEmpty() ? kPriorityNoMaster : 0;
        // A one-byte channel keeps its value as read; a two-byte default of 4660 puts 18 here and
        // 52 in the second slot.
        first8.defaultValue = size == 1 || defaultValue == -1 ? defaultValue : ByteOf(defaultValue, true);
        first8.highlightValue = size == 1 || highlight == -1 ? highlight : ByteOf(highlight, true);
        // Two channels naming the same slot do not fail: the later one in the JSON replaces the
        // earlier.
        slotTable[size_t(s1 - 1)] = first8;

        if (size == 2) {
            checkSlot(s2);
            ChannelInfo second;
            second.flags = consecutive ? quint8((first8.flags & ~kFlagFirstOfPair) | kFlagSecondOfPair) : 0;
            second.priority = first8.priority;
            second.defaultValue = ByteOf(defaultValue, false);
            second.highlightValue = ByteOf(highlight, false);
            slotTable[size_t(s2 - 1)] = second;
        }
    }

    for (qint64 j = 0; j < count; ++j) {
        // A slot that no channel claimed gets a fresh ChannelInfo, whose group holds just default
        // 0 and highlight 0, so the list has no gaps.
        const ChannelInfo info = slotTable[size_t(j)].value_or(ChannelInfo());
        // List positions count from 0: slot 1 is written to "channels,0".
        if (!tree->SetValue(QStringLiteral("channels,%1").arg(j), LibConfig::Value(SlotGroup(info))))
            OutOfRange(QStringLiteral("slot %1").arg(j + 1));
    }
    return tree;
}

} // namespace GDTFHelpers
