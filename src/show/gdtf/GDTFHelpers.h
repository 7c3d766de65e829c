// GDTF fixture definitions: extracting a ".gdtf" file, reading its description
// into a library record, and the names that tie a mode to its profile. The
// profile builders live in show/profile.
#pragma once

#include "show/gdtf/AvailableFixtureDefinition.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

namespace GDTFHelpers {

// Limits for one definition file: a fixture with its wheel images and models
// fits many times over; a file beyond them is refused, not extracted.
constexpr qint64 kMaxGDTFEntries = 4096;
constexpr qint64 kMaxGDTFPathBytes = 1024;
constexpr qint64 kMaxGDTFBytes = 256 * 1024 * 1024;
// What the fixture library keeps unpacked of all its definitions together (the
// pictures it shows and copies into shows); a definition beyond it is skipped.
constexpr qint64 kMaxGDTFLibraryBytes = 256 * 1024 * 1024;

// The media file names of the wheel slots of the profile built last, in wheel
// and slot order. Main thread only: the profile builder empties it, the wheel
// builder appends, the caller copies it before the next profile.
extern QStringList gGDTFMediaList;

// Extracts definitionFile into destination (an existing empty folder), never
// into the disk's reserve (ArchiveExtraction::ReserveOf), as shows are. False
// after a failure, which is appended as one line to the fixture error list;
// entries extracted before it stay.
bool UnpackGDTF(const QString &definitionFile, const QString &destination);
// The error line of a definition file that could not be unpacked, and why.
QString UnpackFailure(const QString &definitionFile, const QString &why);

// Reads the description.xml of an extracted folder; null when it cannot be read.
std::unique_ptr<AvailableFixtureDefinition> LoadGDTF(const QString &folder);
// The same for a description already in memory; folder becomes `directory`.
std::unique_ptr<AvailableFixtureDefinition> LoadGDTFDescription(const QByteArray &xml, const QString &folder);

// The bytes a fixture type id spells: hexadecimal digit pairs from the start,
// up to the first that is not a pair of hexadecimal digits.
QByteArray DecodeFixtureTypeID(const QString &fixtureTypeID);
// MD5 digest of the mode name's UTF-8 bytes.
QByteArray ModeDigest(const QString &modeName);
// The mode uuid: the first four bytes of the id's bytes exclusive-or the digest,
// most significant first; missing id bytes count as 0.
quint32 ModeUUID(const QString &fixtureTypeID, const QString &modeName);

} // namespace GDTFHelpers
