#include "transport/URLComponents.h"

#include <QUrl>
#include <limits>

namespace WebSockets {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

URLComponents::URLComponents(const QString &url)
{
    const qsizetype size = url.size();
    qsizetype i = 0;

    qsizetype letters = 0;
    while (letters < size && isAsciiLetter(url[letters]))
        ++letters;
    if (letters >= 2 && QStringView(url).mid(letters).startsWith(QLatin1String("://"))) {
        Protocol = url.left(letters);
        i = letters + 3;
    }

    const qsizetype hostStart = i;
    while (i < size && url[i] != QLatin1Char('/') && url[i] != QLatin1Char(':') && !url[i].isSpace())
        ++i;
    Host = url.mid(hostStart, i - hostStart);

    if (i + 1 < size && url[i] == QLatin1Char(':') && isAsciiDigit(url[i + 1])) {
        const qsizetype portStart = ++i;
        while (i < size && isAsciiDigit(url[i]))
            ++i;
        bool ok = false;
        Port = QStringView(url).mid(portStart, i - portStart).toLongLong(&ok);
        // Too many digits for any number: kept out of reach of every socket.
        if (!ok)
            Port = std::numeric_limits<qint64>::max();
    }

    if (i < size && url[i] == QLatin1Char('/'))
        ++i;

    const qsizetype resourceStart = i;
    while (i < size && url[i] != QLatin1Char('?') && url[i] != QLatin1Char('*') && !url[i].isSpace())
        ++i;
    Resource = url.mid(resourceStart, i - resourceStart);

    if (i >= size || url[i] != QLatin1Char('?'))
        return;
    const qsizetype parametersStart = ++i;
    while (i < size && url[i] != QLatin1Char('\n') && url[i] != QLatin1Char('\r'))
        ++i;
    const QString parameters = url.mid(parametersStart, i - parametersStart).trimmed();
    if (parameters.isEmpty())
        return;
    for (const QString &rawPiece : parameters.split(QLatin1Char('&'))) {
        const QString piece = rawPiece.trimmed();
        if (piece.isEmpty())
            continue;
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? piece : piece.left(equals);
        const QString value
            = equals < 0 ? QString() : QUrl::fromPercentEncoding(piece.mid(equals + 1).toUtf8());
        mParameters.insert(name, value);
    }
}

QString URLComponents::ParametersToString() const
{
    QStringList pairs;
    for (const Dictionary::Entry &entry : mParameters)
        pairs << entry.key + QLatin1Char('=')
                + QString::fromLatin1(QUrl::toPercentEncoding(entry.value.toString()));
    return pairs.join(QLatin1Char('&'));
}

QString URLComponents::ToString() const
{
    const QString protocol = Protocol.trimmed();
    QString text
        = (protocol.isEmpty() ? QStringLiteral("http") : protocol) + QStringLiteral("://") + Host.trimmed();
    if (Port > 0)
        text += QLatin1Char(':') + QString::number(Port);
    text += QLatin1Char('/') + Resource.trimmed();
    const QString parameters = ParametersToString();
    if (!parameters.isEmpty())
        text += QLatin1Char('?') + parameters;
    return text;
}

} // namespace WebSockets
