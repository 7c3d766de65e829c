#include "editors/RecordNumberRange.h"

#include <QSet>
#include <algorithm>

namespace {

QString Shown(const RecordNumberRange &range, qint64 number)
{
    return range.text ? range.text(number) : QString::number(number);
}

} // namespace

QString RecordNumberRange::Refusal() const
{
    const QString range = QStringLiteral("That %1 number is invalid. Please use a %1 number from %2 to %3")
                              .arg(word, Shown(*this, lowest), Shown(*this, highest));
    if (decimals <= 0)
        return range + u'.';
    return range + QStringLiteral(", with at most %1 decimals.").arg(decimals);
}

QString RecordNumberRange::FullText() const
{
    return QStringLiteral("Every %1 number from %2 to %3 is taken. Delete a %1 or renumber one to make room.")
        .arg(word, Shown(*this, lowest), Shown(*this, highest));
}

std::optional<qint64> RecordNumberRange::Proposal(const QList<qint64> &taken) const
{
    const qint64 unit = qMax<qint64>(step, 1);
    const qint64 top = taken.isEmpty() ? 0 : *std::max_element(taken.begin(), taken.end());
    // The next whole number after the highest; none taken, the first whole one.
    qint64 next = top < 0 ? unit : (top / unit + 1) * unit;
    next = qMax(next, qMax(unit, lowest));
    if (Holds(next))
        return next;
    // Past the range: the lowest free whole number, then the lowest free
    // number. Each search ends within one more candidate than there are
    // numbers taken.
    const QSet<qint64> used(taken.begin(), taken.end());
    const qint64 bound = qint64(used.size()) + 1;
    qint64 first = (qMax(lowest, unit) + unit - 1) / unit * unit;
    for (qint64 n = 0, candidate = first; n < bound && candidate <= highest; ++n, candidate += unit)
        if (!used.contains(candidate))
            return candidate;
    for (qint64 n = 0, candidate = lowest; n < bound && candidate <= highest; ++n, ++candidate)
        if (!used.contains(candidate))
            return candidate;
    return std::nullopt;
}
