// Tokens and commands written as one line of text, so that a table of cases
// can say what a script reads as: "K:Go N:5" for tokens, "Channel 5 | And 7✗"
// for commands (✗ marks a token the check found wrong; hints print as #hint#).
#pragma once

#include "dravish/Dravish.h"

#include <QStringList>

namespace DravishText {

inline QString Kind(const DravishToken &token)
{
    static const char *const kinds[] = { "K", "N", "S", "A", "F", "D", "X", "NL", "LC", "BC" };
    return QLatin1String(kinds[token.type]);
}

QString Tokens(const Dravish &script);

inline QString Token(const DravishToken &token)
{
    QString text = Kind(token) + QLatin1Char(':')
        + (token.IsNestedScript() ? QLatin1Char('(') + Tokens(*token.nestedScript) + QLatin1Char(')') : token.ToStr());
    if (token.line != 1)
        text += QStringLiteral("@%1").arg(token.line);
    if (token.valueWarning())
        text += QStringLiteral("✗");
    return text;
}

inline QString Tokens(const Dravish &script)
{
    QStringList texts;
    for (const DravishToken &token : script.tokens)
        texts << Token(token);
    return texts.join(QLatin1Char(' '));
}

QString Commands(const QList<DravishCommand> &commands);

inline QString Param(const DravishToken &token)
{
    QString text = token.IsNestedScript() ? QLatin1Char('(') + Commands(token.nestedScript->GetCommands()) + QLatin1Char(')')
                                          : token.ToStr();
    if (token.valueWarning())
        text += QStringLiteral("✗");
    return text;
}

inline QString Command(const DravishCommand &command)
{
    QStringList texts;
    for (const DravishToken &token : command.params)
        texts << Param(token);
    return texts.join(QLatin1Char(' '));
}

inline QString Commands(const QList<DravishCommand> &commands)
{
    QStringList texts;
    for (const DravishCommand &command : commands)
        texts << Command(command);
    return texts.join(QStringLiteral(" | "));
}

inline QString Commands(const QString &text)
{
    return Commands(Dravish(text).GetCommands());
}

} // namespace DravishText

// Readable failures: QString as its text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
