// Helpers on texts: character-set tests, numbers in text, one CSV field written
// and one CSV line read, "/"-separated paths, regular-expression splits, trimming
// and fitting a text into a pixel width. Positions count from 1, 0 is "not found".
// No function touches the file system.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace StringExtensions {

// Character sets: the body of a regular-expression character class, inserted
// unchanged ("0-9A-Za-z_"; a backslash is written doubled). Letters match with
// case significant. A class that makes a malformed expression throws RuntimeException.
bool ContainsChars(const QString &text, const QString &characterClass);
// True when every character is in the class; the empty text gives true.
bool OnlyContainsChars(const QString &text, const QString &characterClass);

// Value of the leading hexadecimal digits, -1 when the text begins with none.
// Nothing is skipped ("0x1F" gives 0); beyond 16 digits the leading ones drop out.
qint64 HexValue(const QString &text);

// Position of the last occurrence of find (letters without regard to case) that
// lies within the first limit characters, or anywhere when limit is 0 or less.
// 0 when absent, and for an empty find.
qint64 InStrRev(const QString &text, qint64 limit, const QString &find);

// An optional "-" and then only the digits 0 to 9, at least one.
bool IsAnInteger(const QString &text);
// QString::compare(..., Qt::CaseInsensitive) == 0, several times faster for
// the ASCII texts (MAC addresses, serials) that registries compare by the thousand.
bool EqualsIgnoringCase(QStringView a, QStringView b);
// QString::toCaseFolded() without Qt's tables for an ASCII text; a text
// without capitals is handed back shared, as it is.
QString FoldCase(const QString &text);
QString FoldCase(QStringView text);
// True when the number at the start of the text is not 0, or the text is "0".
bool IsANumber(const QString &text);

// The text as one CSV field: quotes doubled, and the whole enclosed in quotes
// when it holds a comma, a double quote, LF or CR. Blanks at the ends stay bare.
QString MakeCSV(const QString &text);
// The fields of one CSV line, each trimmed of space, tab, CR and LF; never empty.
QStringList ParseCSV(const QString &line);
// The same fields as views, for a reader of many lines: into the line, or, for
// a field with quotes, into unquoted. Both lists are refilled; the views hold
// while the line and unquoted are left unchanged.
void ParseCSV(QStringView line, QList<QStringView> &fields, QString &unquoted);

// The bytes with 0 to 3 NUL bytes appended, up to a multiple of 4.
QByteArray PadTo4ByteAlignment(const QByteArray &data);

// "/"-separated paths; a path that ends with "/" names a folder.
// a without one trailing "/" or "\", then "/" unless b begins with "/", then b.
QString PathCombine(const QString &a, const QString &b);
// Everything up to and including the last "/"; empty when there is none.
QString PathDir(const QString &path);
// The text after the last "." of PathFile; empty when the file name has none.
QString PathExtension(const QString &path);
// Everything after the last "/"; the whole path when there is none.
QString PathFile(const QString &path);
// PathFile up to its last "."; the file name itself when it has no extension.
QString PathFileNoExtension(const QString &path);
// The path with "/" appended unless it already ends with "/".
QString PathForceTrailingSlash(const QString &path);
// True when the path ends with "/" or "\".
bool PathIsDirectory(const QString &path);
// The last component, ignoring one trailing "/".
QString PathLeaf(const QString &path);
// The path unchanged: "/" paths are native here.
QString PathNormalize(const QString &path);
// The path without one final "/" or "\".
QString PathStripTrailingSlash(const QString &path);
// The path unchanged: "/" paths are native here.
QString PlatformPath(const QString &path);

// Every match of pattern, searched again from the end of the previous one; the
// texts between are dropped. A malformed pattern throws RuntimeException.
QStringList SplitRegEx(const QString &text, const QString &pattern);

// Names in natural order: -1, 0 or 1. Spaces are removed, then the names are
// compared run by run, a run being letters A to Z (case ignored) or digits 0 to
// 9 (by value, of any length); other characters only separate runs. When all
// runs that both have are equal, the name with fewer runs comes first.
int NaturalSort(const QString &a, const QString &b);

// The text without the leading and trailing characters found in characters
// (letters without regard to case).
QString Trim(const QString &text, const QString &characters);
// The same on a view, copying nothing (readers that trim at every step).
QStringView TrimmedView(QStringView text, QStringView characters);

// The width of a text as drawn in the caller's current font, in pixels
// (for example QFontMetricsF::horizontalAdvance).
using TextWidth = std::function<qreal(const QString &)>;
// The text unchanged when it fits width; otherwise cut to width / (width of ".")
// characters, trailing spaces dropped, and shortened one character at a time
// until it fits with "…" after it, followed by "…" ("…" alone when nothing
// fits, even if wider). An empty textWidth throws std::bad_function_call.
QString Truncate(const QString &text, const TextWidth &textWidth, qint64 width);

} // namespace StringExtensions
