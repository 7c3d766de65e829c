#include "show/libconfig/LibConfig.h"

#include <algorithm>

namespace LibConfig {

namespace {

bool IsWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
        || c == '-';
}

qsizetype LineEnd(QByteArrayView text, qsizetype from)
{
    const qsizetype end = text.indexOf('\n', from);
    return end < 0 ? text.size() : end;
}

} // namespace

bool IsCommentToken(QByteArrayView token)
{
    return token.startsWith('#') || token.startsWith("//") || token.startsWith("/*");
}

bool IsStringToken(QByteArrayView token)
{
    return token.startsWith('"');
}

bool IsUnterminatedString(QByteArrayView token)
{
    if (!IsStringToken(token))
        return false;
    for (qsizetype i = 1; i < token.size(); ++i) {
        if (token[i] == '\\')
            ++i;
        else if (token[i] == '"')
            return i + 1 != token.size();
    }
    return true;
}

// A comment that starts at start, as the token rules read one: the offset just
// after it, or -1 when no comment starts there.
qsizetype TokenScanner::SkipComment(qsizetype start) const
{
    const QByteArrayView text = mText;
    const char c = text[start];
    if (c == '#')
        return LineEnd(text, start);
    if (c != '/' || start + 1 >= text.size())
        return -1;
    if (text[start + 1] == '/')
        return LineEnd(text, start);
    if (text[start + 1] != '*')
        return -1;
    // The body may hold no "*": the first one must close the comment.
    const qsizetype star = text.indexOf('*', start + 2);
    if (star < 0 || star + 1 >= text.size() || text[star + 1] != '/')
        return -1;
    return star + 2;
}

// A quoted string: the offset after its closing quote, the next
// unescaped one on the same line, or -1 when the line has none.
qsizetype TokenScanner::SkipQuoted(qsizetype quote) const
{
    const QByteArrayView text = mText;
    for (qsizetype i = quote + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            return -1;
        if (c == '"')
            return i + 1;
        if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n')
            ++i;
    }
    return -1;
}

qsizetype TokenScanner::BlockEnd(qsizetype open, char opening, char closing) const
{
    const QByteArrayView text = mText;
    const char *data = text.data();
    const qsizetype size = text.size();
    std::vector<BlockEnds::Block> *blocks = mKnown ? &mKnown->blocks[opening == '{' ? 0 : 1] : nullptr;
    if (blocks) {
        const auto found = std::lower_bound(blocks->begin(), blocks->end(), data + open,
                                            [](const BlockEnds::Block &block, const char *at) { return block.open < at; });
        if (found != blocks->end() && found->open == data + open && found->end && found->end <= data + size)
            return found->end - data;
        mKnown->open.clear();
        // A block before what is known is scanned without keeping its ends.
        if (!blocks->empty() && blocks->back().open >= data + open)
            blocks = nullptr;
    }
    // Most bytes of a block are none of these: pass over them quickly.
    bool special[256] = {};
    special[uchar(opening)] = special[uchar(closing)] = special[uchar('"')] = special[uchar('#')]
        = special[uchar('/')] = true;
    qsizetype depth = 0;
    qsizetype i = open + 1;
    while (i < size) {
        while (i < size && !special[uchar(data[i])])
            ++i;
        if (i >= size)
            break;
        const char c = data[i];
        if (c == opening) {
            ++depth;
            if (blocks) {
                mKnown->open.push_back(blocks->size());
                blocks->push_back({ data + i, nullptr });
            }
        } else if (c == closing) {
            if (depth == 0)
                return i + 1;
            --depth;
            if (blocks) {
                (*blocks)[mKnown->open.back()].end = data + i + 1;
                mKnown->open.pop_back();
            }
        } else if (c == '"') {
            const qsizetype after = SkipQuoted(i);
            if (after > 0) {
                i = after;
                continue;
            }
        } else {
            const qsizetype after = SkipComment(i);
            if (after > 0) {
                i = after;
                continue;
            }
        }
        ++i;
    }
    return size;
}

QByteArrayView TokenScanner::Next()
{
    const QByteArrayView text = mText;
    const qsizetype size = text.size();
    qsizetype i = mPosition;
    while (i < size) {
        const char c = text[i];
        qsizetype end = -1;
        switch (c) {
        case '#':
            end = LineEnd(text, i);
            break;
        case '"':
            // To the next unescaped quote, as the block cutter and libconfig
            // read it: two strings on one line are two tokens. One that does
            // not close on its line runs to the line end, and the parser
            // refuses it, as libconfig refuses the file.
            end = SkipQuoted(i);
            if (end < 0)
                end = LineEnd(text, i);
            break;
        case '/':
            end = SkipComment(i);
            break;
        case '=':
        case ';':
        case ',':
            end = i + 1;
            break;
        case '{':
            end = BlockEnd(i, '{', '}');
            break;
        case '(':
            end = BlockEnd(i, '(', ')');
            break;
        default:
            if (IsWordByte(c)) {
                end = i + 1;
                while (end < size && IsWordByte(text[end]))
                    ++end;
            }
            break;
        }
        if (end > i) {
            mTokenStart = i;
            mPosition = end;
            return text.sliced(i, end - i);
        }
        ++i;
    }
    mTokenStart = size;
    mPosition = size;
    return {};
}

QByteArray GetNextToken(QByteArray &text)
{
    TokenScanner scanner(text);
    const QByteArray token = scanner.Next().toByteArray();
    text = text.mid(scanner.position());
    return token;
}

QByteArray Indent(const QByteArray &text, qint64 level)
{
    if (level <= 0)
        return text;
    QByteArray indented;
    indented.reserve(text.size() + 4 * level);
    indented.fill(' ', 4 * level);
    indented += text;
    return indented;
}

} // namespace LibConfig
