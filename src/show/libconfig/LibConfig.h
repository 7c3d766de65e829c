// The token level of the configuration syntax the show files use (show.cfg,
// fixtures/patch.cfg, station and variables files, device fixture profiles): a
// libconfig-like subset read by a hand-written byte scanner. A token is the
// exact bytes of one match, nothing decoded. Kinds, tried in this order at each
// position, the earliest position winning:
//   "#" comment to the line end; a string from a double quote to the next
//   unescaped double quote on its line (a backslash escapes the next byte), or
//   to the line end when none closes it (an unterminated string, which the
//   parser refuses: libconfig refuses the file);
//   "//" comment; "/*" comment whose body holds no "*"; a word of ASCII letters,
//   digits, "_", "." and "-"; "="; ";"; "{" block; "(" block; ",".
// Every other byte is skipped. A "{" or "(" token runs through its balancing
// bracket; the cutter counts only its own kind of bracket and skips quoted
// strings (to the next unescaped quote on the same line) and comments, so a
// name holding an unbalanced bracket does not cut the file short.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace LibConfig {

// Cuts the next token off the front of text; empty when none is left.
QByteArray GetNextToken(QByteArray &text);

// Four blanks in front of text, level times.
QByteArray Indent(const QByteArray &text, qint64 level);

// True for a token that starts with "#", "//" or "/*".
bool IsCommentToken(QByteArrayView token);
// True for a token that starts with a double quote.
bool IsStringToken(QByteArrayView token);
// True for a string token that its line ends before it closes.
bool IsUnterminatedString(QByteArrayView token);

// The ends of the blocks nested in a block already cut, so that the parser,
// reading the inner text, does not scan each level again. Found by the address
// of the opening bracket in the one text all views share; an end is used only
// while it lies inside the scanner's own text, where a fresh scan finds it too.
struct BlockEnds
{
    struct Block
    {
        const char *open;
        const char *end; // null while the scan has not met it
    };
    // For "{" and for "(", in the order of their openings: the parser reads
    // in that order, so each scan only adds behind what is known.
    std::vector<Block> blocks[2];
    // The blocks of the scan under way not yet closed.
    std::vector<size_t> open;
};

// The scanner behind GetNextToken, walking a text without copying it.
class TokenScanner
{
public:
    explicit TokenScanner(QByteArrayView text, BlockEnds *known = nullptr)
        : mText(text)
        , mKnown(known)
    { }

    // The next token, or an empty view at the end.
    QByteArrayView Next();
    // Offset in the text of the token Next gave last (or of the end).
    qsizetype tokenStart() const { return mTokenStart; }
    // Offset just after the last token.
    qsizetype position() const { return mPosition; }

private:
    qsizetype BlockEnd(qsizetype open, char opening, char closing) const;
    qsizetype SkipQuoted(qsizetype quote) const;
    qsizetype SkipComment(qsizetype start) const;

    QByteArrayView mText;
    BlockEnds *mKnown;
    qsizetype mPosition = 0;
    qsizetype mTokenStart = 0;
};

} // namespace LibConfig
