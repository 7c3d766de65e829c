// A list's one-line summary of a record (the Details column of the rules and
// DMX triggers lists): plain labels and bold values, printed one after the
// other from the cell's text position.
#pragma once

#include <QList>
#include <QString>

class QPainter;

struct SummaryRun
{
    QString text;
    bool bold = false;
    bool operator==(const SummaryRun &other) const { return text == other.text && bold == other.bold; }
};

using SummaryRuns = QList<SummaryRun>;

namespace Summary {

// The runs joined, for the cell's sort and search text and for tests.
QString Text(const SummaryRuns &runs);
// Prints the runs at 10 points from (x, y − 1), never shortened, in the pen's colour.
void Print(QPainter &g, int x, int y, const SummaryRuns &runs);

} // namespace Summary
