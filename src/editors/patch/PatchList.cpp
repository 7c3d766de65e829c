/*
 * Turns patched fixtures, profile facts and universe sizes into the rows of the patch list, and
 * works out proposals for new fixtures and the age of profiles. Build sorts its own copy of the
 * fixtures and walks it once, using the layout to turn channels into universes and the profile
 * table for channel counts, while a small builder appends the rows. Place uses the same layout to
 * keep new fixtures inside a universe. Layouts and profile tables are snapshots that callers build
 * when needed; the mode index instead lasts and is refreshed through Take before a lookup.
 */
#include "editors/patch/PatchList.h"

#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/DMXMode.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/resources/FixtureResource.h"
#include "show/resources/FixtureResourceManager.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace PatchList {

// ---- Profiles

ProfileTable::ProfileTable(const FixtureResourceManager *manager)
{
    // Without a manager the table stays empty and find returns null for each uuid, which callers
    // have to handle.
    if (!manager)
        return;
    for (const ResourcePtr &resource : manager->List()) {
        const auto profile = std::dynamic_pointer_cast<FixtureResource>(resource);
        // Resources of other types are skipped, and the first profile with a given uuid wins, the
        // same rule insert keeps.
        if (!profile || mFacts.contains(profile->uuid))
            continue;
        ProfileFacts facts;
        // A profile whose JSON is absent still gets an entry with default facts, so find tells
        // "known but not loaded" apart from "unknown".
        if (profile->json) {
            facts.loaded = true;
            facts.name = profile->json->value(QStringLiteral("name")).toString();
            facts.mode = profile->json->value(QStringLiteral("mode")).toString();
            facts.channelCount = ProfileChannelCount(*profile->json);
        }
        mFacts.insert(profile->uuid, facts);
    }
}

void ProfileTable::insert(quint32 uuid, const ProfileFacts &facts)
{
    if (!mFacts.contains(uuid))
        mFacts.insert(uuid, facts);
}

// The pointer leads into the hash, so it must not be kept across an insert or beyond the table's
// life.
const ProfileFacts *ProfileTable::find(quint32 uuid) const
{
    const auto found = mFacts.constFind(uuid);
    return found == mFacts.cend() ? nullptr : &found.value();
}

// ---- Universe layout

UniverseLayout::UniverseLayout(const QList<qint64> &channels)
{
    // Sizes below 1 are dropped and later universes move up. Sizes 512, 0 and 256 give two
    // universes ending at channels 512 and 768, so the second covers 513 to 768.
    qint64 last = 0;
    for (const qint64 count : channels) {
        if (count < 1)
            continue;
        mChannels.append(count);
        last += count;
        mLast.append(last);
    }
}

// Here u counts from 1. With sizes 512 and 256, universe 2 gives 513 to 768. Below 1 both ends are
// 0; past the last universe, first is the next channel, 769, and last is -1, which marks an open
// end.
void UniverseLayout::GetUniverseChannels(qint64 u, qint64 &first, qint64 &last) const
{
    if (u < 1) {
        first = 0;
        last = 0;
    } else if (u <= count()) {
        last = mLast[u - 1];
        first = last - mChannels[u - 1] + 1;
    } else {
        first = (mLast.isEmpty() ? 0 : mLast.back()) + 1;
        last = -1;
    }
}

// The index counts from 0 and comes from the first universe whose last channel is not below the
// channel. With ends 512 and 768, channel 512 gives 0, 513 gives 1, and 769 gives 2, equal to
// count(), for "past the end". Channels below 1 give 0 as well.
qint64 UniverseLayout::GetUniverseIndex(qint64 channel) const
{
    if (channel <= 0 || mLast.isEmpty())
        return 0;
    const auto at = std::lower_bound(mLast.cbegin(), mLast.cend(), channel);
    return qint64(at - mLast.cbegin());
}

// The strict form of GetUniverseIndex: a channel outside the layout gives -1 instead of a
// neighbouring index.
qint64 UniverseLayout::UniverseOf(qint64 channel) const
{
    if (channel < 1)
        return -1;
    const qint64 index = GetUniverseIndex(channel);
    return index < count() ? index : -1;
}

bool UniverseLayout::DoChannelsFitInUniverse(qint64 channel, qint64 channelCount) const
{
    const qint64 universe = UniverseOf(channel);
    // With a universe ending at 512, three channels from 510 end at 512 and fit; four would end at
    // 513 and do not. A start outside the layout never fits.
    return universe >= 0 && channel + channelCount - 1 <= mLast[universe];
}

// Moves a start whose channels would cross the end of its universe to the channel after that end:
// 505 with 10 channels would reach 514, so it becomes 513. A start that fits or lies outside the
// layout is left alone.
void UniverseLayout::MakeChannelFitInUniverse(qint64 &channel, qint64 channelCount) const
{
    const qint64 universe = UniverseOf(channel);
    if (universe >= 0 && mLast[universe] < channel + channelCount - 1)
        channel = mLast[universe] + 1;
}

// ---- Sorting

namespace {

// Folds each profile's name once per uuid, so the sort does not repeat it for each comparison. A
// fixture without a profile gets an empty name.
QHash<quint32, QString> FoldedNames(const std::vector<PatchedFixture> &fixtures, const ProfileTable &profiles)
{
    QHash<quint32, QString> names;
    for (const PatchedFixture &fixture : fixtures) {
        if (names.contains(fixture.uuid))
            continue;
        const ProfileFacts *facts = profiles.find(fixture.uuid);
        names.insert(fixture.uuid, facts ? facts->name.toCaseFolded() : QString());
    }
    return names;
}

} // namespace

void Sort(View view, std::vector<PatchedFixture> &fixtures, const ProfileTable &profiles)
{
    switch (view) {
    case View::Channel:
        // The sort is stable, so fixtures on the same channel keep the order they were passed in.
        std::stable_sort(fixtures.begin(), fixtures.end(), [](const PatchedFixture &a, const PatchedFixture &b) {
            return a.startChannel < b.startChannel;
        });
        break;
    case View::Fixture:
        std::stable_sort(fixtures.begin(), fixtures.end(), [](const PatchedFixture &a, const PatchedFixture &b) {
            return a.fixtureNumber < b.fixtureNumber;
        });
        break;
    case View::Type: {
        // Fixtures of one profile share a name, so the order is by name, then number.
        const QHash<quint32, QString> names = FoldedNames(fixtures, profiles);
        std::stable_sort(fixtures.begin(), fixtures.end(), [&names](const PatchedFixture &a, const PatchedFixture &b) {
            if (a.uuid != b.uuid) {
                // Different profiles whose names compare as equal fall through to the fixture
                // number, so their fixtures are ordered together.
                const int order = names.value(a.uuid).localeAwareCompare(names.value(b.uuid));
                if (order != 0)
                    return order < 0;
            }
            return a.fixtureNumber < b.fixtureNumber;
        });
        break;
    }
    }
}

// ---- Rows

namespace {

// Appends rows to a Rows owned by the caller, so that must outlive it. The cell texts and the
// meaning of each row's value are decided here, while Build decides which rows are needed.
class Builder
{
public:
    explicit Builder(Rows &out)
        : mOut(out)
    { }

    void Special(Kind kind, qint64 value, const QString &cell0 = {}, const QString &cell1 = {})
    {
        const bool header = kind == kUniverseHeader || kind == kFixtureHeader || kind == kTypeHeader;
        const qint64 lines = header ? 2 : 1;
        for (qint64 line = 0; line < lines; ++line) {
            Row row;
            row.special = SpecialRow { kind, lines, line, value };
            row.cells[0] = cell0;
            row.cells[1] = cell1;
            mOut.rows.push_back(std::move(row));
        }
    }
    void UniverseHeader(qint64 u) { Special(kUniverseHeader, u); }
    void EmptySlot(qint64 first, qint64 count)
    {
        // The first free channel goes into the channel cell and the number of free channels into
        // the row's value. EmptyFixture does the same with the number cell.
        Special(kEmptySlot, count, QStringLiteral(" \u2013 "), QString::number(first));
    }
    void FixtureHeader(qint64 n) { Special(kFixtureHeader, n); }
    void EmptyFixture(qint64 first, qint64 count)
    {
        Special(kEmptyFixture, count, QString::number(first), QStringLiteral(" - "));
    }
    void TypeHeader(quint32 uuid) { Special(kTypeHeader, qint64(uuid)); }
    void EmptyType(quint32 uuid) { Special(kEmptyType, qint64(uuid), QStringLiteral(" - "), QStringLiteral(" - ")); }
    qint64 Fixture(const PatchedFixture &fixture)
    {
        Row row;
        // The position in the patch is stored because the sorted row order does not give it;
        // editing a row depends on it.
        row.patchIndex = fixture.index;
        row.cells[0] = QString::number(fixture.fixtureNumber);
        row.cells[1] = QString::number(fixture.startChannel);
        row.cells[2] = fixture.name;
        // This cell holds the uuid as decimal text, not a description.
        row.cells[3] = QString::number(fixture.uuid);
        mOut.rows.push_back(std::move(row));
        return qint64(mOut.rows.size()) - 1;
    }

private:
    Rows &mOut;
};

} // namespace

// In channel view, universes of 512 and 512 with one 10-channel fixture at 11 give: header 1, 10
// free from 1, the fixture, 492 free from 21, header 2, 512 free from 513. The fixtures come by
// value, so sorting does not disturb the caller's order.
Rows Build(View view, std::vector<PatchedFixture> fixtures, const ProfileTable &profiles,
           const UniverseLayout &layout, qint64 rememberedNumber)
{
    Rows out;
    Builder add(out);
    Sort(view, fixtures, profiles);
    if (view == View::Fixture)
        add.FixtureHeader(qint64(fixtures.size()));

    const qint64 universes = layout.count();
    // next is the first channel not yet accounted for, and current is the last universe with a
    // header, 0 before the first.
    qint64 next = 1;
    qint64 current = 0;
    qint64 lastNumber = 0;
    std::optional<quint32> lastUUID;
    qint64 first = 0;
    qint64 last = 0;
    // Headers up to universe target, each after the unpatched rest before it.
    const auto headersUpTo = [&](qint64 target) {
        bool appended = false;
        // Passing several universes at once gives each its header, and an empty one in between
        // gets its free row when the following header is reached. first and last are left at the
        // last universe opened, which the closing step relies on.
        while (current < target) {
            ++current;
            layout.GetUniverseChannels(current, first, last);
            if (next < first) {
                add.EmptySlot(next, first - next);
                next = first;
            }
            add.UniverseHeader(current);
            appended = true;
        }
        return appended;
    };
    for (const PatchedFixture &fixture : fixtures) {
        switch (view) {
        case View::Channel: {
            // A fixture past the layout gets a target one above the number of universes, so it
            // goes under one extra header, and the check below gives it no free row in front.
            const qint64 target = layout.GetUniverseIndex(fixture.startChannel) + 1;
            headersUpTo(target);
            if (next < fixture.startChannel && target <= universes)
                add.EmptySlot(next, fixture.startChannel - next);
            break;
        }
        case View::Fixture:
            // Numbers 3 and 7 in a row give a gap starting at 4 with a count of 3. Equal or
            // consecutive numbers give none.
            if (lastNumber + 1 < fixture.fixtureNumber)
                add.EmptyFixture(lastNumber + 1, fixture.fixtureNumber - lastNumber - 1);
            break;
        case View::Type:
            // A change of profile first closes the group before it with an empty row, then opens
            // the new one. The last group is closed after the loop.
            if (lastUUID != fixture.uuid) {
                if (lastUUID)
                    add.EmptyType(*lastUUID);
                add.TypeHeader(fixture.uuid);
                lastUUID = fixture.uuid;
            }
            break;
        }
        const qint64 row = add.Fixture(fixture);
        const ProfileFacts *facts = profiles.find(fixture.uuid);
        next = fixture.startChannel + (facts ? facts->channelCount : 0);
        layout.GetUniverseChannels(current, first, last);
        // Keeps the count inside the universe: 10 channels from 510 would put next at 520, but
        // with an end at 512 it becomes 513, so the next universe is shown as free from its start.
        if (last < next)
            next = last + 1;
        lastNumber = fixture.fixtureNumber;
        if (fixture.fixtureNumber == rememberedNumber)
            out.foundRow = row;
    }

    switch (view) {
    case View::Channel: {
        // If headers were still added here, the last universe holds no fixture and is free as a
        // whole. Otherwise only its remainder, if there is one, gets a row.
        if (headersUpTo(universes)) {
            add.EmptySlot(next, last - first + 1);
        } else if (current >= 1 && current == universes) {
            // The unpatched rest of the last universe.
            layout.GetUniverseChannels(current, first, last);
            if (next <= last)
                add.EmptySlot(next, last - next + 1);
        }
        break;
    }
    case View::Fixture:
        // The count of 0 marks the open end after the highest number; with no fixtures this row
        // starts at 1.
        add.EmptyFixture(lastNumber + 1, 0);
        break;
    case View::Type:
        // Without fixtures there is no type to head, so a fixture header with value 0 stands in
        // and the list is not blank.
        if (!lastUUID)
            add.FixtureHeader(0);
        add.EmptyType(lastUUID.value_or(0));
        break;
    }
    return out;
}

// ---- Proposals

qint64 NextFixtureNumber(const std::vector<PatchedFixture> &fixtures)
{
    // Uses the last entry, not a search for the highest: 1, 2, 7 gives 8. An empty patch gives 1.
    return fixtures.empty() ? 1 : fixtures.back().fixtureNumber + 1;
}

// Takes the furthest end, whatever the order, and does not fill gaps: 16 channels at 1 and 16 at
// 33 give 49, although 17 to 32 are free. Fixtures without a known profile are passed over.
qint64 NextChannel(const std::vector<PatchedFixture> &fixtures, const ProfileTable &profiles)
{
    qint64 next = 1;
    for (const PatchedFixture &fixture : fixtures) {
        if (const ProfileFacts *facts = profiles.find(fixture.uuid))
            next = std::max(next, fixture.startChannel + facts->fittingCount());
    }
    return next;
}

// The first fixture stays at startChannel unchecked; the later ones are moved if needed. From 490
// with step 16 and 16 channels in a universe of 512, the second would start at 506 and end at 521,
// so it goes to 513 and the third to 529.
std::vector<Placement> Place(qint64 firstNumber, qint64 startChannel, qint64 count, qint64 step,
                             qint64 channelCount, const UniverseLayout &layout)
{
    std::vector<Placement> placements;
    qint64 number = firstNumber;
    qint64 channel = startChannel;
    for (qint64 i = 0; i < count; ++i) {
        placements.push_back({ number, channel });
        ++number;
        channel += step;
        layout.MakeChannelFitInUniverse(channel, channelCount);
    }
    return placements;
}

// ---- Outdated profiles

qint64 ProfileChannelCount(const QJsonObject &json)
{
    return json.value(QStringLiteral("channelCount")).toInteger(1);
}

qint64 ProfileFormatVersion(const QJsonObject &json)
{
    // A missing or non-text field reads as "GDTF 0". The version is the whole part of the number
    // leading the second word: "GDTF 4.1" gives 4, and "GDTF" alone gives 0.
    const QStringList fields
        = json.value(QStringLiteral("srcType")).toString(QStringLiteral("GDTF 0")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return 0;
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(fields[1]);
    if (!match.hasMatch())
        return 0;
    return qint64(std::trunc(match.captured(0).toDouble()));
}

std::optional<QDateTime> ProfileDate(const QJsonObject &json)
{
    // Three outcomes: a missing date becomes year 1, older than any real revision; an unreadable
    // one gives no value; otherwise the parsed date.
    const QJsonValue value = json.value(QStringLiteral("srcDate"));
    if (value.isUndefined())
        return QDateTime(QDate(1, 1, 1), QTime(0, 0));
    const QDateTime date = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool IsOutdated(const QJsonObject &json, const std::optional<QDateTime> &libraryRevision)
{
    if (ProfileFormatVersion(json) < 4)
        return true;
    // A definition without a revision date offers nothing newer.
    if (!libraryRevision || !libraryRevision->isValid() || libraryRevision->date().year() <= 1)
        return false;
    const std::optional<QDateTime> date = ProfileDate(json);
    // An unreadable date counts as outdated, since it cannot show that the profile is current.
    if (!date)
        return true;
    // Only a strictly later revision counts, in whole seconds, so a profile made from the current
    // revision is not outdated.
    return libraryRevision->toSecsSinceEpoch() > date->toSecsSinceEpoch();
}

// ---- The library by mode

void ModeIndex::Take(const std::shared_ptr<const FixtureLibrary> &library)
{
    // Compares the pointer, not the contents, so repeated calls with the same library are cheap.
    // Holding the library in mLibrary keeps the raw mode pointers in the index valid.
    if (library == mLibrary)
        return;
    mLibrary = library;
    mModes.clear();
    if (!library)
        return;
    for (const auto &definition : library->definitions) {
        for (const auto &mode : definition->modes) {
            // If two definitions contain a mode with the same uuid, the first one found is kept.
            if (!mModes.contains(mode->uuid))
                mModes.insert(mode->uuid, mode.get());
        }
    }
}

const DMXMode *ModeIndex::ModeWithUUID(quint32 uuid) const
{
    // Gives null for an unknown uuid. The pointer is good until Take switches to another library.
    return mModes.value(uuid, nullptr);
}

} // namespace PatchList
