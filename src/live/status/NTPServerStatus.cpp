/*
 * Turns the raw status text into table rows and a status word. Parse tests for the disabled case
 * first, then for a listing, and reads everything else as peers, using TypeWord for the type cell.
 * The first cell of a peer row is the mark that TallyColor takes. Nothing is kept between calls.
 */
#include "live/status/NTPServerStatus.h"

namespace NTPServerStatus {

namespace {

// Fewest pieces a peer line may have. The tally mark is still joined to the first piece; split
// off, it makes the eleventh cell.
constexpr int kPeerFields = 10;
const QString kEllipsis = QStringLiteral("\u2026");

} // namespace

QStringList PeerHeadings()
{
    return { QStringLiteral(" "),     QStringLiteral("Remote"), QStringLiteral("Ref ID"), QStringLiteral("Strat"),
             QStringLiteral("Type"),  QStringLiteral("When"),   QStringLiteral("Poll"),   QStringLiteral("Reach"),
             QStringLiteral("Delay"), QStringLiteral("Offset"), QStringLiteral("Jitter") };
}

QString PeerColumnWidths()
{
    return QStringLiteral("16,120,120,40,60,50,50,50,60,60,60");
}

QString TypeWord(const QString &type)
{
    static const struct
    {
        const char *letter, *word;
    } kTypes[] = {
        { "a", "Manycast" }, { "b", "Broadcast" }, { "l", "Local" },   { "m", "Multicast" },
        { "s", "Symmetric" }, { "u", "Unicast" },  { "-", "Netaddr" },
    };
    for (const auto &row : kTypes)
        if (type.compare(QLatin1String(row.letter), Qt::CaseInsensitive) == 0)
            return QLatin1String(row.word);
    return type;
}

QColor TallyColor(const QString &tally)
{
    if (tally == QLatin1String("*") || tally == QLatin1String("o"))
        return QColor(0x00, 0xBB, 0x00);
    if (tally == QLatin1String("+"))
        return QColor(0x00, 0xBB, 0xBB);
    if (tally == QLatin1String("x") || tally == QLatin1String("-"))
        return QColor(0xBB, 0x88, 0x00);
    if (tally == QLatin1String(" "))
        return QColor(0xBB, 0x00, 0x00);
    return QColor();
}

Result Parse(const QString &text, quint8 ntpSynced)
{
    Result result;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting an empty text still gives one line, so an empty reply counts as disabled too.
    if (lines.size() < 3 || text.contains(QLatin1String("NTP service: inactive"), Qt::CaseInsensitive)) {
        result.kind = Kind::Disabled;
        result.rows.append({ QStringLiteral(" "), QStringLiteral("NTP Disabled") });
        result.statusWord = QStringLiteral("Disabled");
        return result;
    }
    if (text.contains(QLatin1String("System clock synchronized"), Qt::CaseInsensitive)) {
        result.kind = Kind::Listing;
        for (const QString &line : lines)
            result.rows.append({ line.trimmed() });
        result.statusWord = ntpSynced > 0 ? QStringLiteral("Synchronized") : QStringLiteral("Establishing") + kEllipsis;
        return result;
    }
    result.kind = Kind::Peers;
    int level = 0;
    // Peers are read from the third line on; a line with too few pieces, such as a blank last one,
    // gives no row.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList pieces = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (pieces.size() < kPeerFields)
            continue;
        const QChar first = pieces.first().at(0);
        // A leading digit means there is no mark, so a blank cell goes in front. Otherwise the
        // first character moves to a cell of its own: "*timehost" becomes "*" and "timehost".
        if (first >= QLatin1Char('0') && first <= QLatin1Char('9')) {
            pieces.prepend(QStringLiteral(" "));
        } else {
            pieces.prepend(QString(first));
            pieces[1].remove(0, 1);
        }
        // Both branches have added the mark cell by now, so index 4 is the type column.
        pieces[4] = TypeWord(pieces.at(4));
        result.rows.append(pieces);
        // level holds the best mark so far: 2 for "*", 1 for another mark, 0 for none. With qMax a
        // "+" after a "*" leaves it at 2.
        if (pieces.first() == QLatin1String("*"))
            level = 2;
        else if (pieces.first() != QLatin1String(" "))
            level = qMax(level, 1);
    }
    if (level == 2)
        result.statusWord = ntpSynced > 0 ? QStringLiteral("Synchronized") : QStringLiteral("Working") + kEllipsis;
    else if (level == 1)
        result.statusWord = QStringLiteral("Establishing") + kEllipsis;
    else
        result.statusWord = QStringLiteral("Initializing") + kEllipsis;
    return result;
}

} // namespace NTPServerStatus
