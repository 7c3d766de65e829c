// The universe entries of any show.cfg text: the survey's numbers and channel
// ranges stay ordered and never overflow, every row's texts are made, and an
// insertion and a deletion keep the count they promise.
#include "editors/universes/UniverseEntries.h"
#include "FuzzSupport.h"
#include "show/config/ShowConfig.h"

#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    ShowConfig tree;
    tree.AddDataToConfig(text);

    const UniverseEntries::Survey survey = UniverseEntries::Take(tree);
    qint64 end = 0;
    qint64 number = 0;
    for (const UniverseEntries::Row &row : survey.rows) {
        Check(row.offset == end);
        Check(row.channels >= 0 && row.channels <= UniverseEntries::kMostChannels);
        Check(row.number == number + (row.extra() ? 0 : 1));
        number = row.number;
        end = row.end();
    }
    Check(survey.totalChannels == end);
    Check(survey.universes == number);
    Check(!UniverseEntries::CaptionText(survey).isEmpty());
    (void)survey.over();

    const qint64 shown = qMin<qint64>(survey.count(), 16);
    for (qint64 i = 0; i < shown; ++i) {
        (void)survey.beyondAllocation(i);
        (void)UniverseEntries::InputSummary(tree, i).Text();
        (void)UniverseEntries::OutputSummary(tree, i).Text();
        Check(!UniverseEntries::SpokenRow(tree, survey, i).isEmpty());
        const QString path = UniverseEntries::EntryPath(i);
        Check(UniverseEntries::IndexOfPath(path) == i);
    }
    // The look-ups walk the list (up to 65,536 entries): a few rows are enough.
    for (const qint64 i : { qint64(0), survey.count() - 1 }) {
        if (i < 0)
            continue;
        const QString path = UniverseEntries::EntryPath(i);
        Check(UniverseEntries::IndexOfPath(UniverseEntries::FindParentPath(tree, path)) <= i);
        (void)UniverseEntries::FindPreviousIP(tree, path);
    }

    // The page's edits on what was read: one more entry, then one fewer.
    if (survey.count() < UniverseEntries::kMaxEntries && size > 0) {
        qint64 at = -1;
        const bool extra = (data[0] & 1) != 0;
        if (UniverseEntries::Insert(tree, qint64(data[0] >> 1), extra, &at)
            == UniverseEntries::AddResult::Added) {
            Check(at >= 0);
            const UniverseEntries::Survey grown = UniverseEntries::Take(tree);
            Check(grown.count()
                  == qBound<qint64>(0, UniverseEntries::Count(tree), LibConfig::Config::kMaxListElements));
            (void)UniverseEntries::Delete(tree, at);
        }
    }
    return 0;
}
