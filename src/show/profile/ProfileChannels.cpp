/*
 * Builds the "channels" part of the profile JSON by walking the XML downwards: DMX channel,
 * logical channel, channel function, channel set. Each level calls the builder of the level below
 * and embeds its array. Optional keys are mostly left out when they hold nothing of note, so a
 * reader has to supply its own value for an absent key. MakeChannelsJSON also reports the highest
 * slot it met, which ends up as the profile's "channelCount".
 */
#include "show/profile/ProfileChannels.h"

#include "common/Exception.h"
#include "show/gdtf/GDTFNumbers.h"
#include "show/gdtf/XMLPath.h"
#include "show/profile/ProfileJSON.h"

#include <QJsonObject>

namespace GDTFHelpers {

namespace {

// A missing XML attribute comes back as an empty text, so the callers' isEmpty tests cover both
// missing and empty.
QString Attribute(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

bool IsNone(const QString &text)
{
    return text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

// Both physical keys, or neither when both read 0.
void SetPhysical(QJsonObject &object, const QDomElement &element)
{
    const double from = GDTFNumbers::Number(Attribute(element, "PhysicalFrom"));
    const double to = GDTFNumbers::Number(Attribute(element, "PhysicalTo"));
    // One value other than 0 brings in both keys, so a range from 0 to 270 still shows its 0 and a
    // reader never finds half a pair.
    if (from != 0 || to != 0) {
        object.insert(QStringLiteral("physicalFrom"), from);
        object.insert(QStringLiteral("physicalTo"), to);
    }
}

} // namespace

QJsonArray MakeChannelFunctionRangesJSON(const QDomElement &channelFunction)
{
    QJsonArray ranges;
    for (const QDomElement &set : XMLPath::Select(channelFunction, QStringLiteral("ChannelSet"))) {
        const QString name = Attribute(set, "Name");
        const qint64 slot = GDTFNumbers::Integer(Attribute(set, "WheelSlotIndex"));
        QJsonObject range;
        range.insert(QStringLiteral("valueFrom"), GDTFNumbers::Integer(Attribute(set, "DMXFrom")));
        if (!name.isEmpty())
            range.insert(QStringLiteral("name"), name);
        // Index 0 means that the set points at no wheel slot, so the key is left out.
        if (slot != 0)
            range.insert(QStringLiteral("wheelIndex"), slot);
        SetPhysical(range, set);
        ranges.append(range);
    }
    return ranges;
}

QJsonArray MakeChannelFunctionsJSON(const QDomElement &logicalChannel)
{
    QJsonArray functions;
    for (const QDomElement &element : XMLPath::Select(logicalChannel, QStringLiteral("ChannelFunction"))) {
        const QString wheel = Attribute(element, "Wheel");
        const QString modeMaster = Attribute(element, "ModeMaster");
        const QString modeFrom = Attribute(element, "ModeFrom");
        const QString modeTo = Attribute(element, "ModeTo");
        const QJsonArray ranges = MakeChannelFunctionRangesJSON(element);

        QJsonObject function;
        function.insert(QStringLiteral("valueFrom"), GDTFNumbers::Integer(Attribute(element, "DMXFrom")));
        function.insert(QStringLiteral("name"), Attribute(element, "Name"));
        function.insert(QStringLiteral("attribute"), Attribute(element, "Attribute"));
        function.insert(QStringLiteral("default"), GDTFNumbers::Integer(Attribute(element, "Default")));
        if (!wheel.isEmpty())
            function.insert(QStringLiteral("wheel"), wheel);
        SetPhysical(function, element);
        // The limits have a meaning only together with a mode master; without one they are dropped
        // even if the XML gives them.
        if (!modeMaster.isEmpty()) {
            function.insert(QStringLiteral("modeMaster"), modeMaster);
            // Tested as text and not as a number, so an explicit 0 is kept and only a missing
            // limit loses its key.
            if (!modeFrom.isEmpty())
                function.insert(QStringLiteral("modeFrom"), GDTFNumbers::Integer(modeFrom));
            if (!modeTo.isEmpty())
                function.insert(QStringLiteral("modeTo"), GDTFNumbers::Integer(modeTo));
        }
        if (!ranges.isEmpty())
            function.insert(QStringLiteral("ranges"), ranges);
        functions.append(function);
    }
    return functions;
}

// Raises channelCount to the highest last offset found and never lowers it, so the caller has to
// initialise it.
QJsonArray MakeChannelsJSON(const QDomElement &mode, qint64 &channelCount)
{
    if (mode.isNull())
        throw RuntimeException(QStringLiteral("The DMX mode is missing"));
    QJsonArray channels;
    for (const QDomElement &dmxChannel : XMLPath::Select(mode, QStringLiteral("DMXChannels/DMXChannel"))) {
        const QString offset = Attribute(dmxChannel, "Offset");
        // A channel without an offset occupies no DMX slot; it is skipped with its logical
        // channels and does not touch channelCount.
        if (offset.isEmpty())
            continue;
        const QStringList fields = offset.split(QLatin1Char(','));
        // The number of offsets is the channel's size in bytes: "5,6" gives size 2 and the array
        // [5, 6], "7" gives size 1 and the bare number 7. MakeCFGFromJSON tells the two forms
        // apart and refuses size 2 with a bare number.
        const qint64 size = fields.size();
        QJsonValue channel;
        if (size == 1) {
            channel = GDTFNumbers::Integer(offset);
        } else {
            QJsonArray bytes;
            for (const QString &field : fields)
                bytes.append(GDTFNumbers::Integer(field));
            channel = bytes;
        }
        const QString highlight = Attribute(dmxChannel, "Highlight");
        const QString geometry = Attribute(dmxChannel, "Geometry");

        QJsonArray entry;
        for (const QDomElement &logical : XMLPath::Select(dmxChannel, QStringLiteral("LogicalChannel"))) {
            const QString master = Attribute(logical, "Master");
            const QString snap = Attribute(logical, "Snap");
            const QJsonArray functions = MakeChannelFunctionsJSON(logical);
            // The logical channel takes the default of its first function, or 0 when it has none.
            const qint64 defaultValue =
                functions.isEmpty() ? 0 : functions.first().toObject().value(QStringLiteral("default")).toInteger();

            QJsonObject object;
            object.insert(QStringLiteral("size"), size);
            object.insert(QStringLiteral("attribute"), Attribute(logical, "Attribute"));
            // MakeCFGFromJSON reads an absent default as -1 and then writes no default for the
            // slot, so leaving out 0 here carries through to the device profile.
            if (defaultValue != 0)
                object.insert(QStringLiteral("default"), defaultValue);
            // Highlight and geometry belong to the DMX channel, so its logical channels all repeat
            // the same values.
            if (!highlight.isEmpty() && !IsNone(highlight))
                object.insert(QStringLiteral("highlight"), GDTFNumbers::Integer(highlight));
            if (!master.isEmpty() && !IsNone(master))
                object.insert(QStringLiteral("master"), master);
            // "Yes" becomes a JSON true, which MakeCFGFromJSON turns into its snap flag; other
            // settings write no key.
            if (snap.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
                object.insert(QStringLiteral("snap"), true);
            if (!geometry.isEmpty())
                object.insert(QStringLiteral("geometry"), geometry);
            object.insert(QStringLiteral("channel"), channel);
            object.insert(QStringLiteral("functions"), ProfileJSON::Item(functions));
            entry.append(object);
        }
        // split returns at least one field, so last() is valid here. With "5,6" after a count of 4
        // the result is 6; a later "2" leaves it at 6.
        channelCount = std::max(channelCount, GDTFNumbers::Integer(fields.last()));
        channels.append(ProfileJSON::Item(entry));
    }
    return channels;
}

} // namespace GDTFHelpers
