/*
 * Turns a ".gdtf" archive into a library record in two separate steps. UnpackGDTF extracts the
 * archive through libarchive and reports a failure as one line in the fixture error list. LoadGDTF
 * then parses description.xml from that folder and fills in the definition, its newest revision
 * and its modes; it returns null on failure and adds no line. The mode identifiers are computed
 * from the type id and the mode name alone, so they come out the same on every load.
 */
#include "show/gdtf/GDTFHelpers.h"

#include "common/files/FileExtensions.h"
#include "common/text/API2Shim.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "show/archive/ArchiveExtraction.h"
#include "show/archive/LibArchive.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/GDTFNumbers.h"
#include "show/gdtf/XMLPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <exception>

using LibArchive::Api;

namespace GDTFHelpers {

QStringList gGDTFMediaList;

namespace {

// Frees the reader on every way out of Unpack, early returns and exceptions included;
// archive_read_free also closes a reader that is still open.
struct ReaderDeleter
{
    void operator()(archive *reader) const { Api().archive_read_free(reader); }
};

// Empty on success, else the failure's message.
QString Unpack(const QString &definitionFile, const QString &destination)
{
    QString unavailable;
    // Comes before the first use of Api(); the message goes to the user as the reason.
    if (!LibArchive::Available(&unavailable))
        return unavailable;
    std::unique_ptr<archive, ReaderDeleter> reader(Api().archive_read_new());
    if (!reader)
        return QStringLiteral("Out of memory");
    // An mtree listing can have libarchive take an entry's contents from files on the local disk.
    ArchiveExtraction::SupportEveryFormatButMtree(reader.get());
    if (!ArchiveExtraction::SupportBuiltInFilters(reader.get()))
        return QStringLiteral("reader.SupportFilter failed with ") + ArchiveExtraction::StatusText(reader.get(), ARCHIVE_WARN);
    const QString native = QDir::toNativeSeparators(QFileInfo(definitionFile).absoluteFilePath());
    // Opened here, so that a FIFO in its place is refused rather than waited on.
    QFile file(native);
    // The reader only borrows the descriptor and does not close it, so file has to stay open until
    // archive_read_close below. Reading goes in blocks of 10240 bytes.
    if (!FileExtensions::OpenForReading(file)
        || Api().archive_read_open_fd(reader.get(), file.handle(), 10240) != ARCHIVE_OK)
        return QStringLiteral("reader.OpenFile failed = ") + native;
    ExtractionLimits limits;
    limits.maxEntries = kMaxGDTFEntries;
    limits.maxPathBytes = kMaxGDTFPathBytes;
    limits.maxTotalBytes = kMaxGDTFBytes;
    limits.backslashSeparates = true;
    // The program's temporary folder holds the shows opened too.
    limits.useFreeSpace = true;
    QString failure;
    QString refusal;
    // An empty string means success to the caller, so a false result without a text gets one here.
    if (!ArchiveExtraction::ExtractAll(reader.get(), destination, limits, &failure, &refusal) && failure.isEmpty())
        failure = QStringLiteral("extraction failed");
    // A refusal takes precedence over the failure text when both are set.
    if (!refusal.isEmpty())
        failure = refusal;
    // Closed after a failed extraction too, but a bad close is reported only when nothing failed
    // before it, so the first cause is the one shown.
    const int closed = Api().archive_read_close(reader.get());
    if (failure.isEmpty() && closed != ARCHIVE_OK)
        failure = QStringLiteral("reader.Close failed with ") + ArchiveExtraction::StatusText(reader.get(), closed);
    return failure;
}

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The earliest date used here; any later date read from a revision compares greater.
QDateTime NoRevision()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0, 0), Qt::UTC);
}

// GDTF writes 2021-03-04T10:20:30. Read as UTC, so no date falls into a
// daylight-saving gap and the profile writes it back as it stands.
QDateTime RevisionDate(const QString &text)
{
    // Accepts "T" or a space between date and time. "2021-03-04" alone has one part, and
    // "10:20:30Z" does not match the time format; both give NoRevision().
    QString spaced = text;
    const qsizetype t = spaced.indexOf(QLatin1Char('T'));
    if (t >= 0)
        spaced[t] = QLatin1Char(' ');
    const QStringList parts = spaced.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return NoRevision();
    const QDate day = QDate::fromString(parts.at(0), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts.at(1), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return NoRevision();
    return QDateTime(day, time, Qt::UTC);
}

// Only the part of an offset after its last comma counts: channels with "1,2" and "5" give a
// footprint of 5. A mode without channels gives 0.
qint64 Footprint(const QDomElement &mode)
{
    qint64 channels = 0;
    for (const QDomElement &channel : XMLPath::Select(mode, QStringLiteral("DMXChannels/DMXChannel"))) {
        QString offset = channel.attribute(QStringLiteral("Offset"));
        const qint64 comma = StringExtensions::InStrRev(offset, 0, QStringLiteral(","));
        if (comma > 0)
            offset = API2Shim::MidShim(offset, comma + 1);
        channels = std::max(channels, GDTFNumbers::Integer(offset));
        QThread::yieldCurrentThread();
    }
    return channels;
}

std::unique_ptr<AvailableFixtureDefinition> Read(const QByteArray &xml, const QString &folder)
{
    QDomDocument document;
    if (!XMLPath::Parse(xml, &document))
        return nullptr;
    // A document without a root gives a null element here as well, so one test covers both cases.
    // The root's own name is not checked.
    const QDomElement type = document.documentElement().firstChildElement(QStringLiteral("FixtureType"));
    if (type.isNull())
        return nullptr;

    auto definition = std::make_unique<AvailableFixtureDefinition>();
    // Copying a QDomDocument shares its tree, so type remains an element of the document stored
    // here.
    definition->document = document;
    definition->gdtf = type;
    definition->description = type.attribute(QStringLiteral("Description"));
    definition->directory = folder;
    // DecodeFixtureTypeID stops at the first pair that is not hexadecimal, so dashes must go
    // first: "12-34" would yield only the byte 12.
    definition->fixtureTypeID = type.attribute(QStringLiteral("FixtureTypeID")).remove(QLatin1Char('-'));
    definition->longName = type.attribute(QStringLiteral("LongName"));
    definition->manufacturer = type.attribute(QStringLiteral("Manufacturer"));
    definition->name = type.attribute(QStringLiteral("Name"));
    definition->shortName = type.attribute(QStringLiteral("ShortName"));
    definition->thumbnail = type.attribute(QStringLiteral("Thumbnail"));

    definition->revisionDate = NoRevision();
    for (const QDomElement &revision : XMLPath::Select(type, QStringLiteral("Revisions/Revision"))) {
        const QDateTime date = RevisionDate(revision.attribute(QStringLiteral("Date")));
        // Strictly later, so the first of several revisions with the same date keeps its note. A
        // date that cannot be read equals the starting value and never wins, which leaves the note
        // empty.
        if (date > definition->revisionDate) {
            definition->revisionDate = date;
            definition->revisionNote = revision.attribute(QStringLiteral("Text"));
        }
        QThread::yieldCurrentThread();
    }

    for (const QDomElement &element : XMLPath::Select(type, QStringLiteral("DMXModes/DMXMode"))) {
        auto mode = std::make_unique<DMXMode>();
        mode->name = element.attribute(QStringLiteral("Name"));
        mode->id = StringConversions::HexStr(ModeDigest(mode->name));
        // Stays valid when the unique_ptr is moved or turned into a shared_ptr, since the
        // definition itself does not move and cannot be copied.
        mode->fixtureDefinition = definition.get();
        mode->uuid = ModeUUID(definition->fixtureTypeID, mode->name);
        mode->channels = Footprint(element);
        definition->modes.push_back(std::move(mode));
        QThread::yieldCurrentThread();
    }
    return definition;
}

} // namespace

bool UnpackGDTF(const QString &definitionFile, const QString &destination)
{
    QString failure;
    try {
        failure = Unpack(definitionFile, destination);
    } catch (const std::exception &error) {
        // Exceptions end here as an ordinary failure, so the caller sees only true or false.
        failure = QString::fromUtf8(error.what());
    }
    if (failure.isEmpty())
        return true;
    FixtureErrorList::Append(UnpackFailure(definitionFile, failure));
    return false;
}

QString UnpackFailure(const QString &definitionFile, const QString &why)
{
    // The two-argument arg() fills both places in one pass, so a "%2" within the file name stays
    // as it is.
    return QStringLiteral("An error occurred while unpacking GDTF file \"%1\" (%2)")
        .arg(QFileInfo(definitionFile).fileName(), why);
}

std::unique_ptr<AvailableFixtureDefinition> LoadGDTF(const QString &folder)
{
    // Looked for directly in the folder, not in its subfolders.
    QFile file(QDir(folder).filePath(QStringLiteral("description.xml")));
    if (!FileExtensions::OpenForReading(file))
        return nullptr;
    return LoadGDTFDescription(file.readAll(), folder);
}

std::unique_ptr<AvailableFixtureDefinition> LoadGDTFDescription(const QByteArray &xml, const QString &folder)
{
    try {
        // Read may throw part way through; the unfinished definition is then freed and the caller
        // gets null.
        return Read(xml, folder);
    } catch (const std::exception &) {
        return nullptr;
    }
}

QByteArray DecodeFixtureTypeID(const QString &fixtureTypeID)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < fixtureTypeID.size(); i += 2) {
        // toUInt skips white space and would accept a pair such as " A", hence the check of both
        // characters. "0AFFx1" gives the bytes 0A FF, and a single digit left at the end is
        // dropped.
        if (!IsHexDigit(fixtureTypeID.at(i)) || !IsHexDigit(fixtureTypeID.at(i + 1)))
            break;
        bytes.append(char(fixtureTypeID.mid(i, 2).toUInt(nullptr, 16)));
    }
    return bytes;
}

QByteArray ModeDigest(const QString &modeName)
{
    // The digest is 16 bytes long for any name, so ModeUUID reads its first four without a length
    // check.
    return QCryptographicHash::hash(modeName.toUtf8(), QCryptographicHash::Md5);
}

quint32 ModeUUID(const QString &fixtureTypeID, const QString &modeName)
{
    const QByteArray id = DecodeFixtureTypeID(fixtureTypeID);
    const QByteArray digest = ModeDigest(modeName);
    quint32 uuid = 0;
    for (int i = 0; i < 4; ++i) {
        const quint8 idByte = i < id.size() ? quint8(id.at(i)) : 0;
        // With the id "A1B2" and a digest that starts 10 20 30 40, the bytes are B1 92 30 40 and
        // the result is 0xB1923040.
        uuid = uuid << 8 | quint32(idByte ^ quint8(digest.at(i)));
    }
    return uuid;
}

} // namespace GDTFHelpers
