// Escaping of query values and paths sent to devices, and unescaping of what
// comes back. One escape stands for one character of code 0 to 255, so that
// names written by earlier versions stay reachable; a character above 255 is
// written as the escapes of its UTF-8 bytes.
#pragma once

#include <QString>

namespace URLEncoding {

// A query value: a space becomes "+".
QString URLEncodeString(const QString &text);
// A path: "/" and "'" stay, a space becomes "%20".
QString URLEncodePath(const QString &path);
// "+" becomes a space; "%XY" the character of code XY, except that a run of
// escapes forming valid UTF-8 for a code point above 255 becomes that one
// character. A malformed escape is kept as written.
QString URLDecode(const QString &text);

} // namespace URLEncoding
