/*
 * Reads and edits a soft keycap kept as one string. Split separates metadata from label on each
 * read, and a change to either part goes through Join, which builds the whole string again. Value
 * and SetValue both recognise entries through Matches, so they agree on what belongs to a key.
 */
#include "pickers/keycaps/MVKeycapString.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

struct Parts
{
    QString metadata;
    QString label;
};

Parts Split(const QString &text)
{
    if (!text.startsWith(QLatin1Char('%')))
        return { QString(), text };
    const qsizetype second = text.indexOf(QLatin1Char('%'), 1);
    // A single "%" is plain label text, as in "%50". With two, "%icon:5%Go" gives "icon:5" and
    // "Go", and any later "%" stays in the label.
    if (second < 0)
        return { QString(), text };
    return { text.mid(1, second - 1), text.mid(second + 1) };
}

bool Matches(const QString &entry, const QString &key, QString *value = nullptr)
{
    const QStringList parts = entry.split(QLatin1Char(':'));
    // Case and blanks around the key do not matter. An entry without exactly one colon matches no
    // key, so SetValue carries it over unchanged.
    if (parts.size() != 2 || parts[0].trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = parts[1].trimmed();
    return true;
}

// The number at the start of a text (sign, digits, fraction, exponent), 0 when none.
qint64 LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = std::trunc(match.captured(0).toDouble());
    // Converting a double outside the range of qint64 is undefined in C++; the bound lies just
    // below that limit. Within it, "1.9" gives 1 and "1e2" gives 100.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18)
        return 0;
    return qint64(value);
}

} // namespace

QString MVKeycapString::metadataStr() const
{
    return Split(mKeycapStr).metadata;
}

QString MVKeycapString::labelStr() const
{
    return Split(mKeycapStr).label;
}

void MVKeycapString::setMetadataStr(const QString &metadata)
{
    Join(metadata, labelStr());
}

void MVKeycapString::setLabelStr(const QString &label)
{
    Join(metadataStr(), label);
}

void MVKeycapString::Join(const QString &metadata, const QString &label)
{
    // Without metadata a label that begins with "%" would read back as
    // metadata: an empty metadata part keeps it whole.
    if (!metadata.isEmpty() || label.startsWith(QLatin1Char('%')))
        mKeycapStr = QLatin1Char('%') + metadata + QLatin1Char('%') + label;
    else
        mKeycapStr = label;
}

qint64 MVKeycapString::Value(const QString &key) const
{
    const QString metadata = metadataStr();
    if (metadata.isEmpty())
        return -1;
    for (const QString &entry : metadata.split(QLatin1Char(';'))) {
        QString value;
        // The first matching entry wins. A key that is present with an unreadable value gives 0,
        // not the -1 of an absent key.
        if (Matches(entry, key, &value))
            return LeadingNumber(value);
    }
    return -1;
}

void MVKeycapString::SetValue(const QString &key, qint64 value)
{
    const QString metadata = metadataStr();
    const QString piece = key.toLower() + QLatin1Char(':') + QString::number(value);
    QString built;
    const auto append = [&built](const QString &text) {
        if (!built.isEmpty())
            built += QLatin1Char(';');
        built += text;
    };
    bool matched = false;
    if (!metadata.isEmpty()) {
        // Entries keep their order, and each match is replaced where it stands. For
        // "icon:5;size:2", setting icon to 7 gives "icon:7;size:2", and setting it to -1 leaves
        // "size:2".
        for (const QString &entry : metadata.split(QLatin1Char(';'))) {
            if (Matches(entry, key)) {
                matched = true;
                if (value >= 0)
                    append(piece);
            } else {
                append(entry);
            }
        }
    }
    if (!matched && value >= 0)
        append(piece);
    setMetadataStr(built);
}

QString MVKeycapString::line(qint64 index) const
{
    const QStringList lines = labelStr().split(QLatin1Char('\n'));
    if (index < 1 || index > lines.size())
        return {};
    return lines[index - 1];
}

int MVKeycapString::lineCount() const
{
    const QString label = labelStr();
    if (label.isEmpty())
        return 0;
    const QStringList lines = label.split(QLatin1Char('\n'));
    // Only trailing empty lines are dropped: "A" followed by two line breaks goes from 3 to 1,
    // while an empty line between "A" and "C" keeps the count at 3.
    int n = int(qMin<qsizetype>(lines.size(), 3));
    if (lines[n - 1].isEmpty())
        --n;
    if (n > 0 && lines[n - 1].isEmpty())
        --n;
    return n;
}
