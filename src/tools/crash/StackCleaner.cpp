/*
 * Turns the coded frame symbols of a crash stack into readable signatures. CleanStack passes each
 * symbol to CleanMangledFunction, which discards start-up frames, splits the rest at '%' and has
 * ParseParams translate the return and parameter codes. Failure travels as std::out_of_range, from
 * At or from a missing return type, and CleanMangledFunction turns it into the empty text, which
 * CleanStack skips. ParseParams called directly lets that exception through to its caller.
 */
#include "tools/crash/StackCleaner.h"

#include <QList>
#include <QPair>
#include <stdexcept>

namespace StackCleaner {

namespace {

// A character that is no digit counts as 0, so a damaged code still yields a name: "i4" gives
// int32, "ix" gives int0.
int DigitValue(QChar c)
{
    return c.isDigit() ? c.digitValue() : 0;
}

// The checked way to reach a name by a computed place, as QList's own operator[] only asserts its
// range. The reference points into names and holds until the list is changed.
QString &At(QStringList &names, qsizetype position)
{
    if (position < 0 || position >= names.size())
        throw std::out_of_range("no type name at that place");
    return names[position];
}

} // namespace

const QStringList &DroppedFrames()
{
    // The application object's registration and construction, main, and the
    // run loop, as RuntimeFrames writes them; the process entry has no C++
    // name and never reaches the cleaned stack.
    static const QStringList frames = {
        QStringLiteral("QApplication.QApplication%%&i4o<char>i4"),
        QStringLiteral("OvApplication.OvApplication%%&i4o<char>"),
        QStringLiteral("main%%i4o<char>"),
        QStringLiteral("QCoreApplication.exec%%"),
        QStringLiteral("QEventLoop.exec%%o<QFlags[QEventLoop.ProcessEventsFlag]>"),
    };
    return frames;
}

// Reads one character at a time, and the state says what the next one means. "i4&sA2u1" gives
// int32, byref string and uint8(,). Unknown letters are skipped, and a code cut off at the end
// adds nothing.
QStringList ParseParams(const QString &codes)
{
    enum class State { Neutral, ObjectName, Signed, Unsigned, Float, Array };
    State state = State::Neutral;
    QStringList names;
    QString objectName;
    // 'A' and '&' come before the type they belong to, so only the place that type will take,
    // names.size() at that moment, is noted; the text is added once all names are known.
    QList<QPair<qsizetype, int>> arrays;
    QList<qsizetype> byReference;
    for (const QChar c : codes) {
        switch (state) {
        case State::Neutral:
            switch (c.unicode()) {
            case 'i': state = State::Signed; break;
            case 'u': state = State::Unsigned; break;
            case 'o': state = State::ObjectName; break;
            case 'b': names << QStringLiteral("boolean"); break;
            case 's': names << QStringLiteral("string"); break;
            case 'c': names << QStringLiteral("color"); break;
            case 'f': state = State::Float; break;
            case 'A': state = State::Array; break;
            case '&': byReference << names.size(); break;
            default: break;
            }
            break;
        case State::ObjectName:
            // The first '>' ends the name, so a template argument inside it has to arrive in
            // square brackets.
            if (c == QLatin1Char('>')) {
                names << objectName;
                objectName.clear();
                state = State::Neutral;
            } else if (c != QLatin1Char('<')) {
                objectName += c;
            }
            break;
        case State::Signed:
        case State::Unsigned:
            names << (state == State::Signed ? QStringLiteral("int") : QStringLiteral("uint"))
                         + QString::number(DigitValue(c) * 8);
            state = State::Neutral;
            break;
        case State::Float:
            // A size other than 4 or 8 adds no name, so later types move up one place.
            if (c == QLatin1Char('4'))
                names << QStringLiteral("single");
            else if (c == QLatin1Char('8'))
                names << QStringLiteral("double");
            state = State::Neutral;
            break;
        case State::Array:
            arrays.append({ names.size(), DigitValue(c) });
            state = State::Neutral;
            break;
        }
    }
    for (const auto &[position, dimensions] : arrays)
        At(names, position) += QLatin1Char('(') + QString(qMax(0, dimensions - 1), QLatin1Char(',')) + QLatin1Char(')');
    for (const qsizetype position : byReference)
        At(names, position).prepend(QStringLiteral("byref "));
    return names;
}

QString CleanMangledFunction(const QString &symbol)
{
    for (const QString &dropped : DroppedFrames()) {
        if (symbol.compare(dropped, Qt::CaseInsensitive) == 0)
            return QString();
    }
    const QStringList parts = symbol.split(QLatin1Char('%'));
    // Fewer than two '%' means a raw frame without codes. Text after a third '%' is ignored.
    if (parts.size() < 3)
        return QString();
    QString name = parts[0];
    try {
        QString returnType;
        if (!parts[1].isEmpty()) {
            // Only the last name from the return codes counts. Codes that yield no name drop the
            // whole frame instead of showing it as a Sub.
            const QStringList returned = ParseParams(parts[1]);
            if (returned.isEmpty())
                throw std::out_of_range("no return type");
            returnType = returned.last();
        }
        QStringList params = ParseParams(parts[2]);
        // With '$' the first parameter is the extended one and stays in the list. Otherwise a
        // first parameter named like the text before the first dot is dropped:
        // "Device.GetLastSeenString%s%o<Device>" becomes "Function Device.GetLastSeenString() as
        // string".
        if (name.contains(QLatin1Char('$'))) {
            At(params, 0).prepend(QStringLiteral("extends "));
            name.remove(QLatin1Char('$'));
        } else if (!params.isEmpty()
                   && params.first().compare(name.section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive) == 0) {
            params.removeFirst();
        }
        // With no parameters left the place is -1, so At throws and the frame is left out. The
        // same holds for '*' below.
        if (name.contains(QLatin1Char('='))) {
            At(params, params.size() - 1).prepend(QStringLiteral("assigns "));
            name.remove(QLatin1Char('='));
        }
        if (name.contains(QLatin1Char('*'))) {
            At(params, params.size() - 1).prepend(QStringLiteral("paramarray "));
            name.remove(QLatin1Char('*'));
        }
        QString kind = returnType.isEmpty() ? QStringLiteral("Sub") : QStringLiteral("Function");
        if (name.contains(QLatin1Char('#'))) {
            kind = QStringLiteral("Event");
            name.remove(QLatin1Char('#'));
        }
        QString signature = kind + QLatin1Char(' ') + name + QLatin1Char('(') + params.join(QStringLiteral(", "))
                            + QLatin1Char(')');
        if (!returnType.isEmpty())
            signature += QStringLiteral(" as ") + returnType;
        return signature;
    } catch (const std::out_of_range &) {
        return QString();
    }
}

QStringList CleanStack(const QStringList &stack)
{
    QStringList lines;
    const qsizetype last = stack.size() - 1;
    // The number comes from the position, not from the lines kept: with four frames and stack[2]
    // dropped, the output runs (0), (2), (3). An empty stack starts at -1 and gives no lines.
    for (qsizetype n = last; n >= 0; --n) {
        const QString signature = CleanMangledFunction(stack[n]);
        if (!signature.isEmpty())
            lines << QLatin1Char('(') + QString::number(last - n) + QStringLiteral(")  ") + signature;
    }
    return lines;
}

} // namespace StackCleaner
