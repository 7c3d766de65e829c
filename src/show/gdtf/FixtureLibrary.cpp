/*
 * Reads GDTF files from the shipped folder and then the user's into a list of definitions, each
 * unpacked into its own folder below one scratch folder. LoadFixturesFromDirectory passes each
 * ".gdtf" file to LoadFile, which unpacks, parses and trims it, and then to Add, which replaces an
 * earlier definition with the same type id. As the user's folder is read second, its file wins
 * over a shipped one. Libraries made by Copy share the scratch folder and its count of kept bytes,
 * so their pictures count against one bound. A library without a scratch folder loads nothing.
 */
#include "show/gdtf/FixtureLibrary.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/GDTFHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>

// QTemporaryDir deletes the folder in its destructor, so a definition held longer than the last
// library that shares this object names a directory that is gone.
struct FixtureLibrary::Scratch
{
    QTemporaryDir folder;
    // The bytes its definitions' folders hold, shared by the copies that
    // downloads add to.
    std::atomic<qint64> kept { 0 };

    explicit Scratch(const QString &pattern)
        : folder(pattern)
    {
    }
};

namespace {

// 0 or less stands for the default, which PictureBound() puts in its place.
std::atomic<qint64> sPictureBound { 0 };

// Removes from an unpacked definition all that nothing reads after its
// description: what stays are its thumbnail ("<Thumbnail>.png", which the
// preview shows) and the pictures of "wheels" (which a fixture profile copies
// into its show). The bytes that stay; -1 when something could not be removed.
qint64 KeepOnlyPictures(const QString &folder, const QString &thumbnail)
{
    const QDir root(folder);
    QSet<QString> pictures;
    // Cleaned so that it compares equal to the relative paths below: "./thumb" becomes
    // "thumb.png".
    if (!thumbnail.isEmpty())
        pictures.insert(QDir::cleanPath(thumbnail + QStringLiteral(".png")));
    const QDir wheels(root.filePath(QStringLiteral("wheels")));
    // The name filter ignores case, so "Gobo.PNG" stays too. Files in subfolders of "wheels" are
    // not listed and are removed below.
    for (const QFileInfo &picture : wheels.entryInfoList({ QStringLiteral("*.png") }, QDir::Files | QDir::Hidden | QDir::System))
        pictures.insert(QStringLiteral("wheels/") + picture.fileName());
    qint64 kept = 0;
    bool removed = true;
    QStringList folders;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir() && !entry.isSymLink()) {
            // The iterator gives a folder before its contents, so prepending puts children ahead
            // of parents: "a", "a/b" becomes "a/b", "a".
            folders.prepend(path);
            continue;
        }
        // A symbolic link is removed even when it bears a picture's name. QFile::remove stands to
        // the left of "&& removed", so one failure does not keep the remaining files from being
        // removed.
        if (entry.isFile() && !entry.isSymLink() && pictures.contains(root.relativeFilePath(path)))
            kept += entry.size();
        else
            removed = QFile::remove(path) && removed;
    }
    // Deepest first; a folder that still holds a picture stays.
    for (const QString &path : std::as_const(folders))
        root.rmdir(root.relativeFilePath(path));
    return removed ? kept : -1;
}

} // namespace

// QTemporaryDir replaces the X's with random letters, so each call gets a new folder. Throws when
// it cannot be created: Build catches that, Empty passes it on.
std::shared_ptr<FixtureLibrary::Scratch> FixtureLibrary::NewScratch()
{
    auto scratch = std::make_shared<FixtureLibrary::Scratch>(
        QDir(FileExtensions::GetTemporaryFolder()).filePath(QStringLiteral("Fixture Definitions-XXXXXX")));
    if (!scratch->folder.isValid())
        throw RuntimeException(QStringLiteral("no scratch folder"));
    return scratch;
}

std::shared_ptr<FixtureLibrary> FixtureLibrary::Empty()
{
    auto library = std::make_shared<FixtureLibrary>();
    library->mScratch = NewScratch();
    return library;
}

// Copies the list but not the definitions it points to. Add on the copy therefore leaves this
// library's list alone, while a change to a definition itself would show in both.
std::shared_ptr<FixtureLibrary> FixtureLibrary::Copy() const
{
    auto library = std::make_shared<FixtureLibrary>();
    library->definitions = definitions;
    library->errors = errors;
    library->mScratch = mScratch;
    return library;
}

// Each stage has its own try block, so a failure with the shipped folder still lets the user's be
// read. A cancelled build returns what it has read so far, and nothing in the result tells that it
// was cut short; the caller has to ask cancelled itself.
std::shared_ptr<FixtureLibrary> FixtureLibrary::Build(const Cancelled &cancelled)
{
    auto library = std::make_shared<FixtureLibrary>();
    try {
        library->mScratch = NewScratch();
    } catch (const std::exception &) {
        DebugExtensions::Log(QStringLiteral("Could not create temp folder for unpacking GDTFs"));
        return library;
    }
    try {
        const QString resources = FileExtensions::GetResourcesFolder();
        const QString shipped = QDir(resources).filePath(QStringLiteral("Fixture Definitions"));
        if (!resources.isEmpty() && QFileInfo(shipped).isDir())
            library->LoadFixturesFromDirectory(shipped, cancelled);
    } catch (const std::exception &) {
        DebugExtensions::Log(QStringLiteral("No application bundle fixtures loaded because of an error"));
    }
    try {
        const QString documents = FileExtensions::GetDocumentsFolder();
        if (documents.isEmpty())
            throw RuntimeException(QStringLiteral("no documents folder"));
        const QString user = QDir(documents).filePath(QStringLiteral("Fixture Definitions"));
        // Unlike the shipped folder, which is skipped when missing, this one is created, parents
        // included.
        if (!QFileInfo(user).isDir() && !QDir().mkpath(user))
            throw RuntimeException(QStringLiteral("no user fixture folder"));
        library->LoadFixturesFromDirectory(user, cancelled);
    } catch (const std::exception &) {
        DebugExtensions::Log(QStringLiteral("No user fixtures loaded because of an error"));
    }
    return library;
}

void FixtureLibrary::LoadFixturesFromDirectory(const QString &folder, const Cancelled &cancelled)
{
    const QFileInfoList children = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // In name order: which files the library's total leaves out is the same every time.
    for (const QFileInfo &child : children) {
        if (cancelled && cancelled())
            return;
        if (StringExtensions::PathExtension(child.filePath()).compare(QLatin1String("gdtf"), Qt::CaseInsensitive) != 0)
            continue;
        // canonicalFilePath follows links and is empty for a link whose target is gone. The plain
        // path is then tried, so that the file is still reported by its name.
        std::shared_ptr<AvailableFixtureDefinition> definition = LoadFile(child.canonicalFilePath().isEmpty()
                                                                              ? child.filePath()
                                                                              : child.canonicalFilePath());
        if (!definition) {
            errors.append(QStringLiteral("Skipping ") + child.fileName());
            continue;
        }
        // The path as found in the folder, not a link's target. Set before Add, whose duplicate
        // message names it.
        definition->source = child.filePath();
        Add(std::move(definition));
    }
}

std::shared_ptr<AvailableFixtureDefinition> FixtureLibrary::LoadFile(const QString &file)
{
    if (!mScratch)
        return nullptr;
    // A folder of its own per file: a second file of the same name never
    // replaces what a definition already read refers to. It is removed
    // again unless a definition is read from it.
    QTemporaryDir target(QDir(mScratch->folder.path()).filePath(QFileInfo(file).fileName() + QStringLiteral("-XXXXXX")));
    if (!target.isValid())
        return nullptr;
    const qsizetype before = FixtureErrorList::Lines().size();
    // A definition cut short (its pictures missing) is not read.
    const bool unpacked = GDTFHelpers::UnpackGDTF(file, target.path());
    const QStringList lines = FixtureErrorList::Lines();
    for (qsizetype i = before; i < lines.size(); ++i)
        errors.append(lines[i]);
    std::unique_ptr<AvailableFixtureDefinition> definition = unpacked ? GDTFHelpers::LoadGDTF(target.path()) : nullptr;
    if (!definition)
        return nullptr;
    // Must follow LoadGDTF, since description.xml is among the files removed here. From now on the
    // definition lives from its parsed document.
    const qint64 kept = KeepOnlyPictures(target.path(), definition->thumbnail);
    const qint64 bound = PictureBound();
    // Pictures that exactly fill the bound still fit: with a bound of 100 and 90 kept, 10 more
    // pass and 11 are refused.
    if (kept < 0 || kept > bound - mScratch->kept) {
        errors.append(GDTFHelpers::UnpackFailure(
            file, kept < 0 ? QStringLiteral("its unpacked files could not be removed")
                           : QStringLiteral("the fixture library keeps no more than %1 of pictures")
                                 .arg(StringConversions::FileSizeString(bound, StringConversions::SizeUnits::Binary))));
        return nullptr;
    }
    // Counted only now that the definition is accepted. With automatic removal off, its folder
    // goes when the scratch folder does.
    mScratch->kept += kept;
    target.setAutoRemove(false);
    return std::shared_ptr<AvailableFixtureDefinition>(std::move(definition));
}

// Takes a definition that is not null. Type ids are compared without regard to case, and the
// newcomer goes to the end of the list, not to the place of the one it replaces.
void FixtureLibrary::Add(std::shared_ptr<AvailableFixtureDefinition> definition)
{
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        if ((*it)->fixtureTypeID.compare(definition->fixtureTypeID, Qt::CaseInsensitive) != 0)
            continue;
        errors.append(QStringLiteral("Duplicate Fixture: Fixture data loaded from '")
                      + QDir::toNativeSeparators(definition->source)
                      + QStringLiteral("' has overridden the fixture previously loaded from '")
                      + QDir::toNativeSeparators((*it)->source) + QStringLiteral("'."));
        // Drops only this library's reference; a library that shares the old definition keeps it
        // alive. The erase invalidates the iterator, so the loop has to end here.
        definitions.erase(it);
        break;
    }
    definitions.push_back(std::move(definition));
}

// The first match in list order wins should two modes share a 32-bit value. The pointer belongs to
// its definition and is valid only while something holds that definition.
const DMXMode *FixtureLibrary::ModeWithUUID(quint32 uuid) const
{
    for (const auto &definition : definitions) {
        for (const auto &mode : definition->modes) {
            if (mode->uuid == uuid)
                return mode.get();
        }
    }
    return nullptr;
}

void FixtureLibrary::SetPictureBound(qint64 bytes)
{
    sPictureBound = bytes;
}

qint64 FixtureLibrary::PictureBound()
{
    // Read once, so that the test and the result use the same value even when another thread sets
    // it in between.
    const qint64 bound = sPictureBound;
    return bound > 0 ? bound : GDTFHelpers::kMaxGDTFLibraryBytes;
}

QString FixtureLibrary::scratchFolder() const
{
    // Empty when Build could not create the folder.
    return mScratch ? mScratch->folder.path() : QString();
}
