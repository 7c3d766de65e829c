/*
 * Translates between the controller's texts and the editor's values, keeping no state. Incoming,
 * DecodeMessage cuts the list text out of a message and DecodeListText splits it into records.
 * Outgoing, the assignment builders check names with Sendable, escape names and values and add the
 * markers themselves unescaped. A caller must expect an empty text, which means a name was
 * refused.
 */
#include "editors/variables/VariablesTexts.h"

#include "device/DravishStrings.h"
#include "device/controller/messages/VariablesListMesage.h"

namespace VariablesTexts {

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kEquals = QStringLiteral("\"=\"");
const QString kNonVolatileMarker = QStringLiteral("#NV#");
const QString kDeleteMarker = QStringLiteral("#DELETE#");

// The bytes from `at` up to the next NUL; at moves past the NUL. A field cut
// off before its NUL reads as empty (an entry needs its NUL) and ends the text.
QString ReadField(const QByteArray &text, qsizetype &at)
{
    const qsizetype nul = text.indexOf('\0', at);
    if (nul < 0) {
        at = text.size();
        return QString();
    }
    const QString field = QString::fromUtf8(text.constData() + at, nul - at);
    at = nul + 1;
    return field;
}

QString Marker(bool nonVolatile)
{
    return nonVolatile ? kNonVolatileMarker : QString();
}

} // namespace

QList<Reported> DecodeListText(const QByteArray &text)
{
    QList<Reported> variables;
    bool nonVolatile = false;
    qsizetype at = 0;
    while (at < text.size()) {
        const QString name = ReadField(text, at);
        const QString value = ReadField(text, at);
        // Rounds up to a multiple of 4 counted from the start of the text: "Ab" and "12" with
        // their NULs end at 6, so the next record starts at 8.
        at = (at + 3) / 4 * 4;
        // Zero padding after the last record also reads as an empty name, so the tail adds no
        // entries.
        if (name.isEmpty())
            break;
        if (name == QLatin1String("*") && value == QLatin1String("*")) {
            nonVolatile = true;
            continue;
        }
        variables.append({ name, value, nonVolatile });
    }
    return variables;
}

std::optional<QList<Reported>> DecodeMessage(const VariablesListMesage &message)
{
    constexpr quint32 offset = VariablesListMesage::ListTextOffset;
    // Must come before the subtraction below: the length is unsigned, so a smaller one would wrap
    // to a huge number and pass as a full list.
    if (message.length() < offset)
        return std::nullopt;
    // Every byte of the stated length, its zero tail too: a message cut short
    // ends in NULs, so its last entry keeps its name.
    const int count = int(qMin<quint32>(message.length() - offset, VariablesListMesage::ListTextLength));
    // The offset skips the header, and mid returns fewer bytes when the text ends before count.
    return DecodeListText(message.StringValue(false).mid(offset, count));
}

bool Sendable(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString Assignment(const QString &name, const QString &value, bool nonVolatile)
{
    if (!Sendable(name))
        return {};
    // A value 5 for Intro gives "Intro"="5", or "Intro"="#NV#5" when non-volatile.
    return kQuote + DravishStrings::Escape(name) + kEquals + Marker(nonVolatile) + DravishStrings::Escape(value)
        + kQuote;
}

QString Rename(const QString &newName, const QString &current, bool nonVolatile, const QString &oldName)
{
    // Both names are checked before anything is built, so half a rename is never returned.
    if (!Sendable(newName) || !Sendable(oldName))
        return {};
    // The new name is assigned first and the old one deleted after it: A renamed to B with value 5
    // gives "B"="5";"A"="#DELETE#".
    return kQuote + DravishStrings::Escape(newName) + kEquals + Marker(nonVolatile) + DravishStrings::Escape(current)
        + QStringLiteral("\";\"") + DravishStrings::Escape(oldName) + kEquals + kDeleteMarker + kQuote;
}

QString MakeNonVolatile(const QString &name)
{
    if (!Sendable(name))
        return {};
    return kQuote + DravishStrings::Escape(name) + kEquals + kNonVolatileMarker + kQuote;
}

QString Delete(const QString &name)
{
    if (!Sendable(name))
        return {};
    return kQuote + DravishStrings::Escape(name) + kEquals + kDeleteMarker + kQuote;
}

// Volatile A and C, non-volatile B and a row "x,y" give "A,C", "B" and "x,y" in leftOut. A row
// still without a name is not Sendable and lands in leftOut too.
Scopes ScopeLists(const QList<ScopedName> &rows)
{
    QStringList volatileNames, nonVolatileNames;
    Scopes scopes;
    for (const ScopedName &row : rows) {
        if (row.name.contains(QLatin1Char(',')) || !Sendable(row.name)) {
            scopes.leftOut.append(row.name);
            continue;
        }
        (row.nonVolatile ? nonVolatileNames : volatileNames).append(row.name);
    }
    scopes.volatileNames = volatileNames.join(QLatin1Char(','));
    scopes.nonVolatileNames = nonVolatileNames.join(QLatin1Char(','));
    return scopes;
}

} // namespace VariablesTexts
