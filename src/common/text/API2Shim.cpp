/*
 * Searches and cuts text by 1-based positions, where the QString forms count a surrogate pair as
 * one character. They turn the caller's character position into a UTF-16 index with advance, let
 * QString work on units, and InStrShim turns a hit back with charactersBefore. The QByteArray
 * forms need no such walk, since a byte position is the index plus 1.
 */
#include "common/text/API2Shim.h"

namespace {

bool isPairAt(const QString &text, qsizetype i)
{
    // A lone surrogate fails this test and so counts as one character by itself; the bound keeps
    // at(i + 1) inside the text.
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
}

// Index of the UTF-16 unit reached by skipping count characters from unit from
// (a surrogate pair is one character); the text's size when it runs out first.
qsizetype advance(const QString &text, qsizetype from, qint64 count)
{
    qsizetype i = from;
    while (count > 0 && i < text.size()) {
        i += isPairAt(text, i) ? 2 : 1;
        --count;
    }
    return i;
}

// Number of characters in the first units UTF-16 units.
qint64 charactersBefore(const QString &text, qsizetype units)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < units; ++count)
        i += isPairAt(text, i) ? 2 : 1;
    return count;
}

} // namespace

namespace API2Shim {

qint64 InStrShim(const QString &text, qint64 start, const QString &find)
{
    if (find.isEmpty())
        return start;
    const qint64 from = start < 1 ? 1 : start;
    // A start beyond the last character finds nothing.
    const qsizetype begin = advance(text, 0, from - 1);
    if (begin >= text.size())
        return 0;
    const qsizetype found = text.indexOf(find, begin, Qt::CaseInsensitive);
    // With U+1F600 before "ab", a search for "b" hits unit 3; two characters precede it, so the
    // result is 3.
    return found < 0 ? 0 : charactersBefore(text, found) + 1;
}

qint64 InStrShim(qint64 start, const QString &text, const QString &find)
{
    return InStrShim(text, start, find);
}

qint64 InStrBShim(const QByteArray &text, qint64 start, const QByteArray &find)
{
    if (find.isEmpty())
        return start;
    const qint64 from = start < 1 ? 1 : start;
    if (text.isEmpty() || from > text.size())
        return 0;
    const qsizetype found = text.indexOf(find, qsizetype(from - 1));
    return found < 0 ? 0 : qint64(found) + 1;
}

qint64 InStrBShim(qint64 start, const QByteArray &text, const QByteArray &find)
{
    return InStrBShim(text, start, find);
}

QString MidShim(const QString &text, qint64 start)
{
    return MidShim(text, start, -1);
}

QString MidShim(const QString &text, qint64 start, qint64 length)
{
    if (length == 0)
        return QString();
    const qint64 first = start < 1 ? 0 : start - 1;
    const qsizetype begin = advance(text, 0, first);
    if (begin >= text.size())
        return QString();
    if (length < 0)
        return text.mid(begin);
    // The length counts characters too, so the end is found by walking on from begin; advance
    // stops at the text's size when length asks for more.
    return text.mid(begin, advance(text, begin, length) - begin);
}

QByteArray MidBShim(const QByteArray &text, qint64 start)
{
    return MidBShim(text, start, -1);
}

QByteArray MidBShim(const QByteArray &text, qint64 start, qint64 length)
{
    if (length == 0)
        return QByteArray();
    const qint64 first = start < 1 ? 0 : start - 1;
    if (first >= text.size())
        return QByteArray();
    // Comparing length with what remains avoids the sum first + length, which could overflow for a
    // huge length.
    if (length < 0 || length > text.size() - first)
        return text.mid(qsizetype(first));
    return text.mid(qsizetype(first), qsizetype(length));
}

} // namespace API2Shim
