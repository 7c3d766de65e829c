// A control's caption as a reader reads it: a mnemonic's "&" is not read
// ("&&" is one "&"), nor is a form label's closing colon.
#pragma once

#include <QString>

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

} // namespace CaptionText
