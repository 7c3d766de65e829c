// The rows of the fixture patch list, without widgets: the universe layout
// (universes of at least one channel end to end from channel 1), the three
// views with their special rows and sorts, the proposals for the next fixture
// number and channel, channel fitting, and the outdated check of a profile.
#pragma once

#include "show/config/PatchedFixture.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class FixtureLibrary;
class FixtureResourceManager;
struct DMXMode;

namespace PatchList {

enum class View { Channel = 0, Fixture = 1, Type = 2 };

enum Kind : qint64 {
    kUniverseHeader = 1,
    kEmptySlot = 2,
    kFixtureHeader = 3,
    kEmptyFixture = 4,
    kTypeHeader = 5,
    kEmptyType = 6,
};

// The tag of a row that stands for no patched fixture. A header spans two list
// rows (line 0 and 1), each with its own record.
struct SpecialRow
{
    qint64 kind = 0;
    qint64 lineCount = 1;
    qint64 line = 0;
    qint64 value = 0;
    bool operator==(const SpecialRow &) const = default;
};

// What the list reads of one listed profile.
struct ProfileFacts
{
    QString name;
    QString mode;
    qint64 channelCount = 0; // ProfileChannelCount of the profile's data
    bool loaded = false;     // the profile's JSON was read
    // Placing fixtures: a profile whose data could not be read counts one channel.
    qint64 fittingCount() const { return loaded ? channelCount : 1; }
};

// The listed profiles by uuid, the first of a uuid winning (as FixtureWithUUID).
class ProfileTable
{
public:
    ProfileTable() = default;
    explicit ProfileTable(const FixtureResourceManager *manager);
    void insert(quint32 uuid, const ProfileFacts &facts);
    const ProfileFacts *find(quint32 uuid) const;

private:
    QHash<quint32, ProfileFacts> mFacts;
};

class UniverseLayout
{
public:
    UniverseLayout() = default;
    // Counts below 1 are left out.
    explicit UniverseLayout(const QList<qint64> &channels);

    qint64 count() const { return qint64(mChannels.size()); }
    const QList<qint64> &channels() const { return mChannels; }
    // Universe u from 1: its first and last channel; (0, 0) for u below 1, and
    // (one past the last channel, -1) beyond the last universe.
    void GetUniverseChannels(qint64 u, qint64 &first, qint64 &last) const;
    // The universe index from 0 that holds the channel; count() beyond them all.
    qint64 GetUniverseIndex(qint64 channel) const;
    bool DoChannelsFitInUniverse(qint64 channel, qint64 channelCount) const;
    // Moves a channel whose fixture would run past its universe's end to the
    // channel after it, once.
    void MakeChannelFitInUniverse(qint64 &channel, qint64 channelCount) const;

private:
    // The universe (index from 0) whose range holds the channel; -1 for none.
    qint64 UniverseOf(qint64 channel) const;

    QList<qint64> mChannels;
    QList<qint64> mLast; // the last channel of each universe
};

struct Row
{
    std::optional<SpecialRow> special;
    qint64 patchIndex = -1; // for a patched fixture row
    QString cells[4];
};

struct Rows
{
    std::vector<Row> rows;
    // The row of the fixture whose number was remembered; -1 for none.
    qint64 foundRow = -1;
};

// Sorts in place; ties keep patch order.
void Sort(View view, std::vector<PatchedFixture> &fixtures, const ProfileTable &profiles);
// The rows of a view for the fixtures in patch order. rememberedNumber is the
// fixture number whose row is looked for (-1 for none).
Rows Build(View view, std::vector<PatchedFixture> fixtures, const ProfileTable &profiles,
           const UniverseLayout &layout, qint64 rememberedNumber = -1);

// One past the last entry's number (by position); 1 for an empty patch.
qint64 NextFixtureNumber(const std::vector<PatchedFixture> &fixtures);
// The channel after the last channel that a fixture with a listed profile uses.
qint64 NextChannel(const std::vector<PatchedFixture> &fixtures, const ProfileTable &profiles);

struct Placement
{
    qint64 fixtureNumber = 0;
    qint64 startChannel = 0;
    bool operator==(const Placement &) const = default;
};
// count fixtures numbered upwards from firstNumber: the first at startChannel,
// each next one step channels on, fitted into its universe by channelCount.
std::vector<Placement> Place(qint64 firstNumber, qint64 startChannel, qint64 count, qint64 step,
                             qint64 channelCount, const UniverseLayout &layout);

// The channels a fixture of the profile takes: "channelCount", 1 when the
// profile has no such number (a fixture at 10 leaves 11 as the next channel).
qint64 ProfileChannelCount(const QJsonObject &json);
// The number after "GDTF " in "srcType"; 0 when missing or not a number.
qint64 ProfileFormatVersion(const QJsonObject &json);
// "srcDate" in local time; the year-1 date when missing, none when unreadable.
std::optional<QDateTime> ProfileDate(const QJsonObject &json);
// libraryRevision: the revision date of the profile's mode in the library,
// none when the library has no such mode.
bool IsOutdated(const QJsonObject &json, const std::optional<QDateTime> &libraryRevision);

// The modes of one published library by uuid, the first of a uuid winning.
class ModeIndex
{
public:
    // Rebuilt only when a new library was published since.
    void Take(const std::shared_ptr<const FixtureLibrary> &library);
    const DMXMode *ModeWithUUID(quint32 uuid) const;

private:
    std::shared_ptr<const FixtureLibrary> mLibrary;
    QHash<quint32, const DMXMode *> mModes;
};

} // namespace PatchList

Q_DECLARE_METATYPE(PatchList::SpecialRow)
