#include "editors/universes/UniverseEntries.h"

#include "common/Exception.h"
#include "common/text/StringConversions.h"
#include "show/libconfig/Config.h"

#include <QHostAddress>
#include <QLocale>
#include <QStringList>
#include <memory>

namespace UniverseEntries {

namespace {

const QString kCount = QStringLiteral("dmx,universeCount");

// A hand-edited count cannot make the walks endless.
qint64 WalkCount(LibConfig::Config &config)
{
    return qMin(Count(config), LibConfig::Config::kMaxListElements);
}

QString ElementPath(qint64 index)
{
    return QStringLiteral("dmx,universes,%1").arg(index);
}

qint64 Int(LibConfig::Config &config, qint64 index, const char *key, qint64 fallback)
{
    return config.GetIntValue(EntryPath(index) + QLatin1String(key), fallback);
}

QString Text(LibConfig::Config &config, qint64 index, const char *key)
{
    return config.GetStringValue(EntryPath(index) + QLatin1String(key), QString());
}

class Builder
{
public:
    PanelText summary;
    void Plain(const QString &text) { summary.runs.append({ text, false }); }
    void Bold(const QString &text) { summary.runs.append({ text, true }); }
    void Alert(const QString &text)
    {
        summary.alertRun = summary.runs.size();
        Bold(text);
    }
    void Number(qint64 value) { Bold(QString::number(value)); }
    void AnyOr(qint64 universe) { Bold(universe == -1 ? QStringLiteral("Any") : QString::number(universe)); }
};

QString Plural(qint64 n, const QString &word)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString EntryPath(qint64 index)
{
    return QStringLiteral("dmx,universes,%1,").arg(index);
}

qint64 IndexOfPath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char(','));
    bool ok = false;
    const qint64 index = parts.size() > 2 ? parts.at(2).toLongLong(&ok) : -1;
    return ok ? index : -1;
}

qint64 Count(LibConfig::Config &config)
{
    return config.GetIntValue(kCount, -1);
}

qint64 Allocated(LibConfig::Config &config)
{
    return config.GetIntValue(QStringLiteral("dmx,channelCount"), -1);
}

double HueForProtocol(qint64 protocol)
{
    switch (protocol) {
    case SACN:
        return 0.45;
    case KiNETv1:
        return 0.75;
    case KiNETv2:
        return 0.9;
    case ArtNet:
        return 0.125;
    default:
        return -1;
    }
}

qint64 ArtNetAddress(qint64 net, qint64 subnet, qint64 universe)
{
    return (net << 8) + (subnet << 4) + universe;
}

bool Survey::beyondAllocation(qint64 index) const
{
    return allocated >= 0 && index >= 0 && index < count() && allocated < rows.at(index).end();
}

Survey Take(LibConfig::Config &config)
{
    Survey survey;
    survey.allocated = Allocated(config);
    const qint64 count = WalkCount(config);
    qint64 number = 0;
    qint64 offset = 0;
    for (qint64 i = 0; i < count; ++i) {
        qint64 channels = config.GetIntValue(EntryPath(i) + QLatin1String("channels"), -1);
        if (channels != 0)
            ++number;
        if (channels < 0)
            channels = 512;
        // A count from the file is bounded: at most kMaxListElements entries
        // of a 32-bit count each keep every sum and range end inside 64 bits.
        channels = qMin(channels, kMostChannels);
        survey.rows.append({ number, offset, channels });
        offset += channels;
    }
    survey.totalChannels = offset;
    survey.universes = number;
    return survey;
}

QString CaptionText(const Survey &survey)
{
    QString text = QStringLiteral("%1 Channels, ").arg(survey.totalChannels)
        + Plural(survey.universes, QStringLiteral("Universe"));
    if (survey.universes < survey.count())
        text += QStringLiteral(", ")
            + Plural(survey.count() - survey.universes, QStringLiteral("Extra Output"));
    return text;
}

QString WarningText(qint64 allocated)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QStringLiteral("Only %1 channels allocated in \"Resources\"").arg(locale.toString(allocated));
}

QString PanelText::Text() const
{
    if (off)
        return QStringLiteral("Off");
    return ::Summary::Text(runs).replace(QLatin1String("\\n"), QLatin1String(" / "));
}

PanelText InputSummary(LibConfig::Config &config, qint64 index)
{
    Builder b;
    const qint64 protocol = Int(config, index, "rx_protocol", -1);
    const qint64 universe = Int(config, index, "rx_universe", -1);
    switch (protocol) {
    case Off:
        b.summary.off = true;
        break;
    case SACN: {
        const qint64 low = Int(config, index, "rx_priority_low", 0);
        const qint64 high = Int(config, index, "rx_priority_high", 200);
        b.Bold(QStringLiteral("sACN"));
        b.Plain(QStringLiteral("\\nUniverse: "));
        b.Number(universe);
        b.Plain(QStringLiteral("\\nPriority: "));
        if (low == 0 && high == 200) {
            b.Bold(QStringLiteral("All"));
        } else if (low == high) {
            b.Number(low);
        } else {
            b.Number(low);
            b.Plain(QStringLiteral(" to "));
            b.Number(high);
        }
        break;
    }
    case KiNETv1:
    case KiNETv2:
        b.Bold(protocol == KiNETv1 ? QStringLiteral("KiNET v1") : QStringLiteral("KiNET v2"));
        b.Plain(QStringLiteral("\\nUniverse: "));
        b.AnyOr(universe);
        if (protocol == KiNETv2) {
            b.Plain(QStringLiteral(", Port: "));
            b.Number(Int(config, index, "rx_port", -1));
        }
        break;
    case ArtNet:
        b.Bold(QStringLiteral("Art-Net"));
        b.Plain(QStringLiteral("\\nAddress: "));
        b.Bold(StringConversions::AddressToArtNetString(quint16(universe & 0xFFFF)));
        break;
    default:
        break;
    }
    return b.summary;
}

PanelText OutputSummary(LibConfig::Config &config, qint64 index)
{
    Builder b;
    const qint64 protocol = Int(config, index, "tx_protocol", -1);
    const qint64 universe = Int(config, index, "tx_universe", -1);
    const qint64 port = Int(config, index, "tx_port", -1);
    quint32 address = StringConversions::StringToIP(Text(config, index, "tx_ip"));
    switch (protocol) {
    case Off:
        b.summary.off = true;
        break;
    case SACN:
        b.Bold(QStringLiteral("sACN"));
        b.Plain(QStringLiteral("\\nUniverse: "));
        b.Number(universe);
        b.Plain(QStringLiteral("\\nPriority: "));
        b.Number(Int(config, index, "tx_priority", -1));
        break;
    case KiNETv1:
        b.Bold(QStringLiteral("KiNET v1"));
        b.Plain(QStringLiteral("\\nUniverse: "));
        b.AnyOr(universe);
        b.Plain(QStringLiteral("\\nIP: "));
        b.Bold(StringConversions::IPToString(address));
        break;
    case KiNETv2: {
        const qint64 offset = qBound(qint64(0), Int(config, index, "tx_offset", -1), qint64(511));
        const qint64 count = qBound(qint64(1), Int(config, index, "tx_count", -1), qint64(512));
        const qint64 flags = Int(config, index, "tx_flags", 0);
        b.Bold(QStringLiteral("KiNET v2"));
        if (!Text(config, index, "tx_portout").isEmpty() || port < 1)
            b.Alert(QStringLiteral("  (update required)"));
        b.Plain(QStringLiteral("\\nChan: "));
        b.Bold(QStringLiteral("%1-%2").arg(offset + 1).arg(offset + count));
        if (universe != -1) {
            b.Plain(QStringLiteral(", Univ: "));
            b.Number(universe);
        }
        b.Plain(QStringLiteral(", Port: "));
        b.Number(port);
        if (flags & 1) {
            b.Plain(QStringLiteral(", "));
            b.Bold(QStringLiteral("Chromasic"));
        }
        if (flags & 2) {
            b.Plain(QStringLiteral(", "));
            b.Bold(QStringLiteral("Sync"));
        }
        b.Plain(QStringLiteral("\\nIP: "));
        b.Bold(StringConversions::IPToString(address));
        break;
    }
    case ArtNet: {
        const qint64 mode = Int(config, index, "tx_mode", -1);
        b.Bold(QStringLiteral("Art-Net"));
        b.Plain(QStringLiteral("\\nAddress: "));
        b.Bold(StringConversions::AddressToArtNetString(quint16(universe & 0xFFFF)));
        b.Plain(QStringLiteral("\\nIP: "));
        if (mode == LimitedBroadcast)
            address = kLimitedBroadcast;
        else if (mode == DirectedBroadcast)
            address = kDirectedBroadcast;
        if (address == kLimitedBroadcast)
            b.Bold(QStringLiteral("Limited Broadcast"));
        else if (address == kDirectedBroadcast)
            b.Bold(QStringLiteral("Directed Broadcast"));
        else
            b.Bold(StringConversions::IPToString(address));
        break;
    }
    default:
        break;
    }
    return b.summary;
}

QString SpokenRow(LibConfig::Config &config, const Survey &survey, qint64 index)
{
    if (index < 0 || index >= survey.count())
        return QString();
    const Row &row = survey.rows.at(index);
    const QString output = OutputSummary(config, index).Text();
    if (row.extra())
        return QStringLiteral("Extra output of universe %1, Output: %2").arg(row.number).arg(output);
    const QString range = row.channels > 1 ? QStringLiteral("%1-%2").arg(row.offset + 1).arg(row.end())
                                           : QString::number(row.offset + 1);
    return QStringLiteral("Universe %1, %2, %3 (%4), Input: %5, Output: %6")
        .arg(row.number)
        .arg(Text(config, index, "name"), Plural(row.channels, QStringLiteral("channel")), range,
             InputSummary(config, index).Text(), output);
}

// ---- Edits of the page

AddResult Insert(LibConfig::Config &config, qint64 index, bool extraOutput, qint64 *insertedAt)
{
    const qint64 count = qMax<qint64>(0, Count(config));
    if (count >= kMaxEntries)
        return AddResult::Full;
    index = qMin(index, count);
    for (qint64 i = count - 1; i >= index; --i)
        config.SetValue(ElementPath(i + 1), config.GetValue(ElementPath(i), true));
    config.SetIntValue(kCount, count + 1);
    auto entry = std::make_shared<LibConfig::Config>();
    if (!extraOutput)
        entry->SetStringValue(QStringLiteral("name"), QStringLiteral("Untitled Universe"), false);
    entry->SetIntValue(QStringLiteral("channels"), extraOutput ? 0 : 512);
    entry->SetIntValue(QStringLiteral("rx_protocol"), Off);
    entry->SetIntValue(QStringLiteral("tx_protocol"), Off);
    config.SetValue(ElementPath(index), LibConfig::Value(entry));
    if (insertedAt)
        *insertedAt = index;
    return AddResult::Added;
}

DeleteResult Delete(LibConfig::Config &config, qint64 selected)
{
    const qint64 count = Count(config);
    qint64 k = selected;
    if (selected + 2 <= count && Int(config, selected + 1, "channels", -1) == 0) {
        // The universe keeps its place and takes over the output of its first extra output.
        const QString to = EntryPath(selected);
        const qint64 flags = Int(config, selected + 1, "tx_flags", 0);
        if (flags == -1)
            config.RemoveValue(to + QLatin1String("tx_flags"));
        else
            config.SetIntValue(to + QLatin1String("tx_flags"), flags);
        const QString ip = Text(config, selected + 1, "tx_ip");
        if (!ip.isEmpty())
            config.SetStringValue(to + QLatin1String("tx_ip"), ip, false);
        else
            config.RemoveValue(to + QLatin1String("tx_ip"));
        for (const char *key : { "tx_port", "tx_priority", "tx_protocol", "tx_universe" }) {
            const qint64 value = Int(config, selected + 1, key, -1);
            if (value != -1)
                config.SetIntValue(to + QLatin1String(key), value);
            else
                config.RemoveValue(to + QLatin1String(key));
        }
        k = selected + 1;
    }
    if (k + 1 > count || count < 1)
        return DeleteResult::Refused;
    config.RemoveValue(ElementPath(k));
    config.SetIntValue(kCount, count - 1);
    for (qint64 i = kMaxEntries - 1; i >= count - 1; --i)
        config.RemoveValue(ElementPath(i));
    return DeleteResult::Removed;
}

// ---- The details window's reads

QString FindParentPath(LibConfig::Config &config, const QString &path)
{
    QStringList parts = path.split(QLatin1Char(','));
    if (parts.size() < 3)
        return path;
    qint64 n = parts.at(2).toLongLong();
    while (n > 0) {
        --n;
        parts[2] = QString::number(n);
        const QString candidate = parts.join(QLatin1Char(','));
        if (config.GetIntValue(candidate + QLatin1String("channels"), -1) != 0)
            return candidate;
    }
    return path;
}

quint32 FindPreviousIP(LibConfig::Config &config, const QString &path)
{
    qint64 k = qMax<qint64>(0, IndexOfPath(path));
    const qint64 last = WalkCount(config) - 1;
    qint64 remaining = last;
    while (remaining > 0) {
        if (--k < 0)
            k = last;
        const QString ip = Text(config, k, "tx_ip");
        if (!ip.isEmpty())
            return StringConversions::StringToIP(ip);
        --remaining;
    }
    return kFallbackAddress;
}

std::optional<quint32> ParseDottedIPv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        if (part.toInt() > 255)
            return std::nullopt;
    }
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return address.toIPv4Address();
}

namespace {

void Write(LibConfig::Config &entry, const Details &d)
{
    const auto set = [&entry](const char *key, qint64 value) {
        entry.SetIntValue(QLatin1String(key), value);
    };
    const auto remove = [&entry](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            entry.RemoveValue(QLatin1String(key));
    };
    const QString address = StringConversions::IPToString(d.txAddress);
    if (d.nameEnabled)
        entry.SetStringValue(QStringLiteral("name"), d.name, false);
    if (d.channelsEnabled)
        set("channels", d.channels);

    set("rx_protocol", d.rxProtocol);
    switch (d.rxProtocol) {
    case Off:
        remove({ "rx_universe", "rx_port", "rx_priority_low", "rx_priority_high" });
        break;
    case SACN:
        set("rx_universe", d.rxUniverse);
        remove({ "rx_port" });
        set("rx_priority_low", d.rxPriorityLow);
        set("rx_priority_high", d.rxPriorityHigh);
        break;
    case KiNETv1:
        set("rx_universe", d.rxUniverse);
        remove({ "rx_port", "rx_priority_low", "rx_priority_high" });
        break;
    case KiNETv2:
        set("rx_universe", d.rxUniverse);
        set("rx_port", d.rxPort);
        remove({ "rx_priority_low", "rx_priority_high" });
        break;
    case ArtNet:
        set("rx_universe", d.rxArtNet);
        remove({ "rx_port", "rx_priority_low", "rx_priority_high" });
        break;
    default:
        break;
    }

    set("tx_protocol", d.txProtocol);
    switch (d.txProtocol) {
    case Off:
        remove({ "tx_flags", "tx_ip", "tx_port", "tx_priority", "tx_universe" });
        break;
    case SACN:
        set("tx_universe", d.txUniverse);
        set("tx_priority", d.txPriority);
        remove({ "tx_flags", "tx_ip", "tx_port" });
        break;
    case KiNETv1:
        set("tx_universe", d.txUniverse);
        entry.SetStringValue(QStringLiteral("tx_ip"), address, false);
        remove({ "tx_flags", "tx_port", "tx_priority" });
        break;
    case KiNETv2: {
        // A range typed backwards is stored forwards.
        const qint64 first = qMin(d.txFirst, d.txLast) - 1;
        const qint64 last = qMax(d.txFirst, d.txLast) - 1;
        set("tx_offset", first);
        set("tx_count", last - first + 1);
        set("tx_universe", d.txUniverse);
        entry.SetStringValue(QStringLiteral("tx_ip"), address, false);
        set("tx_port", d.txPort);
        remove({ "tx_priority" });
        set("tx_flags", d.txFlags);
        break;
    }
    case ArtNet:
        set("tx_universe", d.txArtNet);
        if (d.txMode == LimitedBroadcast)
            entry.SetStringValue(QStringLiteral("tx_ip"), QStringLiteral("255.255.255.255"), false);
        else if (d.txMode == DirectedBroadcast)
            entry.SetStringValue(QStringLiteral("tx_ip"), QStringLiteral("255.255.255.254"), false);
        else if (d.txMode == Unicast)
            entry.SetStringValue(QStringLiteral("tx_ip"), address, false);
        remove({ "tx_flags", "tx_priority" });
        break;
    default:
        break;
    }
    // The older forms of the Art-Net mode and the KiNET v2 port.
    remove({ "tx_mode", "tx_portout" });
}

} // namespace

bool ApplyDetails(LibConfig::Config &config, const QString &path, const Details &details)
{
    QString element = path;
    if (element.endsWith(QLatin1Char(',')))
        element.chop(1);
    try {
        const LibConfig::Value current = config.GetValue(element, true);
        if (current.isText() || (current.isNode() && current.node()->isList()))
            return false;
        // A copy of the entry, its keys in their order (a node read lazily writes its own text).
        auto entry = std::make_shared<LibConfig::Config>();
        if (const LibConfig::ConfigPtr stored = current.node();
            stored && !entry->AddDataToConfig(stored->StringValue(0)))
            return false;
        Write(*entry, details);
        return config.SetValue(element, LibConfig::Value(entry));
    } catch (const RuntimeException &) {
        return false;
    }
}

} // namespace UniverseEntries
