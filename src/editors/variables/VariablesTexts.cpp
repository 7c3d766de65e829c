#include "editors/variables/VariablesTexts.h"

#include "device/DravishStrings.h"
#include "device/controller/messages/VariablesListMesage.h"

namespace VariablesTexts {

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kEquals = QStringLiteral("\"=\"");
const QString kNonVolatileMarker = QStringLiteral("#NV#");
const QString kDeleteMarker = QStringLiteral("#DELETE#");

// The bytes from `at` up to the next NUL (or the end); at moves past the NUL.
QString ReadField(const QByteArray &text, qsizetype &at)
{
    const qsizetype nul = text.indexOf('\0', at);
    const qsizetype end = nul < 0 ? text.size() : nul;
    const QString field = QString::fromUtf8(text.constData() + at, end - at);
    at = nul < 0 ? text.size() : nul + 1;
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
        at = (at + 3) / 4 * 4;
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
    if (message.length() < quint32(VariablesListMesage::ListTextOffset))
        return std::nullopt;
    // The list text keeps every byte (Latin-1); only its zero tail is gone.
    return DecodeListText(message.listText().toLatin1());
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
    return kQuote + DravishStrings::Escape(name) + kEquals + Marker(nonVolatile) + DravishStrings::Escape(value)
        + kQuote;
}

QString Rename(const QString &newName, const QString &current, bool nonVolatile, const QString &oldName)
{
    if (!Sendable(newName) || !Sendable(oldName))
        return {};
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
