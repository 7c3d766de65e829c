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
// "+" becomes a space; "%XY" the one character of code XY, always, so a name
// above 255 comes back as one character per UTF-8 byte (and encodes to the same
// bytes again). A malformed escape is kept as written.
QString URLDecode(const QString &text);

} // namespace URLEncoding
