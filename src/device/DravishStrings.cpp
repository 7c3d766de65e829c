#include "device/DravishStrings.h"

namespace DravishStrings {

QString Escape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

bool IsErrorReply(const QByteArray &reply)
{
    return reply.left(7).compare("Error: ", Qt::CaseInsensitive) == 0;
}

} // namespace DravishStrings
