// A control's caption as a reader reads it: a mnemonic's "&" is not read
// ("&&" is one "&"), nor is a form label's closing colon; names in a sentence.
#pragma once

#include <QString>
#include <QStringList>

namespace CaptionText {

inline QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Without its mnemonic, its spaces around and a closing colon.
inline QString AsRead(const QString &text)
{
    QString read = WithoutMnemonic(text).trimmed();
    if (read.endsWith(QLatin1Char(':')))
        read.chop(1);
    return read.trimmed();
}

// Names as a sentence lists them: "A", "A and B", "A, B and C".
inline QString Listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.value(0);
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + names.last();
}

} // namespace CaptionText
