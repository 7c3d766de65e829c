// The NTP status text behind a clock record, as any controller may send it:
// one of the three cases, each with the rows the clock view's list expects.
#include "live/status/NTPServerStatus.h"
#include "FuzzSupport.h"

#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const quint8 synced = size > 0 ? data[0] : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                                           qsizetype(size > 0 ? size - 1 : 0));
    const NTPServerStatus::Result result = NTPServerStatus::Parse(text, synced);
    Check(!result.statusWord.isEmpty());
    switch (result.kind) {
    case NTPServerStatus::Kind::Disabled:
        Check(result.rows.size() == 1 && result.rows.first().size() == 2);
        break;
    case NTPServerStatus::Kind::Listing:
        Check(result.rows.size() == text.count(QLatin1Char('\n')) + 1);
        for (const QStringList &row : result.rows)
            Check(row.size() == 1);
        break;
    case NTPServerStatus::Kind::Peers: {
        const int columns = int(NTPServerStatus::PeerHeadings().size());
        Check(columns == int(NTPServerStatus::PeerColumnWidths().split(QLatin1Char(',')).size()));
        for (const QStringList &row : result.rows) {
            // The tally mark, then at least the ten fields of a peer line.
            Check(row.size() >= columns);
            Check(row.first().size() == 1);
            (void)NTPServerStatus::TallyColor(row.first());
        }
        break;
    }
    }
    return 0;
}
