// The controller's NTP status text behind its time status record, read into
// what the clock view shows: one of three cases (NTP disabled, a status
// listing shown line by line, a table of peers), the rows, and the status word.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace NTPServerStatus {

enum class Kind { Disabled, Listing, Peers };

struct Result
{
    Kind kind = Kind::Disabled;
    // Disabled: one row " ", "NTP Disabled"; listing: one cell per line;
    // peers: eleven cells (tally, remote, ref ID, stratum, type as a word, ...).
    QList<QStringList> rows;
    QString statusWord;
};

// The eleven columns of the peer table and their widths.
QStringList PeerHeadings();
QString PeerColumnWidths();

Result Parse(const QString &text, quint8 ntpSynced);
// The word for a type letter ("u" Unicast, "-" Netaddr ...); other text unchanged.
QString TypeWord(const QString &type);
// The text colour of a row with this tally mark; invalid for the list's own.
QColor TallyColor(const QString &tally);

} // namespace NTPServerStatus
