// The universe entries of show.cfg ("dmx,universes", counted by
// "dmx,universeCount"): an entry whose "channels" is 0 is an extra output of
// the nearest universe above it. The keys, their defaults, numbering, channel
// ranges, the painted summaries and the edits the universe page and its
// details window make, over the section's own tree. No widgets; QHostAddress
// reads a typed address.
//
//     UniverseEntries::Survey survey = UniverseEntries::Take(*tree);
//     survey.rows[2].number;                       // universe number of entry 2
//     UniverseEntries::Insert(*tree, 2, false);    // a new universe at 2
#pragma once

#include "editors/SummaryRuns.h"

#include <QList>
#include <QString>
#include <optional>

namespace LibConfig {
class Config;
}

namespace UniverseEntries {

// The most entries a show holds; extra outputs count.
constexpr qint64 kMaxEntries = 128;

// Codes of "rx_protocol" and "tx_protocol"; any other value is no protocol.
enum Protocol : qint64 { Off = 0, SACN = 1, KiNETv1 = 2, KiNETv2 = 3, ArtNet = 4 };
// Art-Net output modes, kept in "tx_ip" as these markers.
enum Mode : qint64 { LimitedBroadcast = 0, DirectedBroadcast = 1, Unicast = 2 };
constexpr quint32 kLimitedBroadcast = 0xFFFFFFFF;
constexpr quint32 kDirectedBroadcast = 0xFFFFFFFE;
// The address proposed when no other output has one.
constexpr quint32 kFallbackAddress = 0x0A000365; // 10.0.3.101

// "dmx,universes," + index + ","; key names are appended to it.
QString EntryPath(qint64 index);
// The index in an entry path; -1 for anything else.
qint64 IndexOfPath(const QString &path);
// "dmx,universeCount"; -1 when missing.
qint64 Count(LibConfig::Config &config);
// "dmx,channelCount"; -1 when missing (no limit known).
qint64 Allocated(LibConfig::Config &config);

// The list tint of a protocol (a fraction of the colour circle); -1 neutral.
double HueForProtocol(qint64 protocol);
// net in bits 8-14, sub-net 4-7, universe 0-3.
qint64 ArtNetAddress(qint64 net, qint64 subnet, qint64 universe);

// The most channels one entry counts; a larger count in the file reads as this.
constexpr qint64 kMostChannels = 0x7FFFFFFF;

// Numbering and channel ranges of every entry, read in one pass.
struct Row
{
    qint64 number = 0; // universe number; an extra output has its parent's
    qint64 offset = 0; // channels before it
    qint64 channels = 0; // 512 for a missing or negative count, 0 for an extra output
    bool extra() const { return channels == 0; }
    qint64 end() const { return offset + channels; }
    bool operator==(const Row &) const = default;
};
struct Survey
{
    QList<Row> rows;
    qint64 totalChannels = 0;
    qint64 universes = 0; // the last row's number
    qint64 allocated = -1;
    qint64 count() const { return qint64(rows.size()); }
    // The channels patched pass the allocation; never without one.
    bool over() const { return allocated >= 0 && allocated < totalChannels; }
    // Entry end past the allocation (painted yellow); never without one.
    bool beyondAllocation(qint64 index) const;
};
Survey Take(LibConfig::Config &config);
// "1024 Channels, 2 Universes, 1 Extra Output".
QString CaptionText(const Survey &survey);
// "Only 1,536 channels allocated in "Resources"", in the locale's grouping.
QString WarningText(qint64 allocated);

// A painted summary: runs of plain or bold text, "\\n" starting a line, or
// "Off" centred in the panel; empty for no protocol.
struct PanelText
{
    bool off = false;
    SummaryRuns runs;
    qsizetype alertRun = -1; // drawn in the warning red
    // The runs as one line, lines joined by " / "; "Off", or empty.
    QString Text() const;
    bool operator==(const PanelText &) const = default;
};
PanelText InputSummary(LibConfig::Config &config, qint64 index);
PanelText OutputSummary(LibConfig::Config &config, qint64 index);
// What a reader hears for a row: "Universe 2, Stage, 512 channels (513-1024), Input: ..., Output: ...".
QString SpokenRow(LibConfig::Config &config, const Survey &survey, qint64 index);

// ---- Edits of the page

enum class AddResult { Added, Full };
// A new universe ("Untitled Universe", 512 channels, both protocols Off) or
// extra output at index (the end when past it); the entries from there move up.
AddResult Insert(LibConfig::Config &config, qint64 index, bool extraOutput, qint64 *insertedAt = nullptr);
enum class DeleteResult { Removed, Refused };
// Deletes the entry of row selected, or hands the output of a following extra
// output over to it and deletes that one. Refused: the list and the tree disagree.
DeleteResult Delete(LibConfig::Config &config, qint64 selected);

// ---- The details window's reads

// The entry path of an extra output's parent universe; path itself without one.
QString FindParentPath(LibConfig::Config &config, const QString &path);
// The address of the nearest other entry (walking back, round the list) that
// has a "tx_ip"; the fallback address without one.
quint32 FindPreviousIP(LibConfig::Config &config, const QString &path);
// A dotted IPv4 address of exactly four parts, each 0 to 255; none for any other text.
std::optional<quint32> ParseDottedIPv4(const QString &text);

// What the details window shows, as applied to the entry.
struct Details
{
    bool nameEnabled = true;
    QString name;
    bool channelsEnabled = true;
    qint64 channels = 512;

    qint64 rxProtocol = -1;
    qint64 rxUniverse = -1; // -1 for Any under KiNET
    qint64 rxPort = 1; // 1 to 16
    qint64 rxPriorityLow = 0;
    qint64 rxPriorityHigh = 200;
    qint64 rxArtNet = 0; // port address

    qint64 txProtocol = -1;
    qint64 txUniverse = -1;
    qint64 txPriority = 150;
    quint32 txAddress = 0;
    qint64 txPort = 1;
    qint64 txFirst = 1; // channels, from 1, in either order
    qint64 txLast = 512;
    qint64 txFlags = 0;
    qint64 txMode = -1;
    qint64 txArtNet = 0;
};
// Writes the details into the entry at path: the keys the chosen protocols
// use, the others removed, "tx_mode" and "tx_portout" always removed. The
// entry is built apart and then stored whole, so a refused write changes
// nothing of it; false then.
bool ApplyDetails(LibConfig::Config &config, const QString &path, const Details &details);

} // namespace UniverseEntries
