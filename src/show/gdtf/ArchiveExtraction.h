// Extraction of an archive that comes from outside into a folder of its own.
// Only regular files and folders are written, with modes we choose; every
// entry path is checked here before libarchive's own checks; every status of
// libarchive below ARCHIVE_OK counts as a failure. Callers open the reader
// (file or memory) with the formats and filters they accept.
#pragma once

#include <QString>

struct archive;

namespace ArchiveExtraction {

struct Limits
{
    qint64 maxEntries = 0;
    qint64 maxPathBytes = 0;   // UTF-8 bytes of an entry path below the destination
    qint64 maxTotalBytes = 0;  // every entry's data together, as extracted
    bool backslashSeparates = false;
};

// The entry path below the destination: "\" turned into "/" when the limits say
// so, "./" and empty steps dropped. Empty (and *refused set) when the path is
// absolute, has a ".." step or a NUL; empty and not refused when the entry names
// the destination itself.
QString CleanEntryPath(const QString &path, bool backslashSeparates, bool *refused);

// Extracts every entry of an opened reader below destination, which must exist.
// Empty on success, else the failure in the form
//   stage failed with "status:message"
// (stages "reader.NextHeader", "reader.ReadData", "writer.WriteHeader",
// "writer.WriteData", "writer.FinishEntry", "writer.Close"). Entries written
// before a failure stay. Yields to other threads after each entry.
QString ExtractAll(archive *reader, const QString &destination, const Limits &limits);

} // namespace ArchiveExtraction
