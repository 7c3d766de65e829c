#include "show/gdtf/FixtureLibrary.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/GDTFHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

std::shared_ptr<QTemporaryDir> NewScratch()
{
    auto scratch = std::make_shared<QTemporaryDir>(
        QDir(FileExtensions::GetTemporaryFolder()).filePath(QStringLiteral("Fixture Definitions-XXXXXX")));
    if (!scratch->isValid())
        throw RuntimeException(QStringLiteral("no scratch folder"));
    return scratch;
}

} // namespace

std::shared_ptr<FixtureLibrary> FixtureLibrary::Empty()
{
    auto library = std::make_shared<FixtureLibrary>();
    library->mScratch = NewScratch();
    return library;
}

std::shared_ptr<FixtureLibrary> FixtureLibrary::Copy() const
{
    auto library = std::make_shared<FixtureLibrary>();
    library->definitions = definitions;
    library->errors = errors;
    library->mScratch = mScratch;
    return library;
}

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
    const QFileInfoList children = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &child : children) {
        if (cancelled && cancelled())
            return;
        if (StringExtensions::PathExtension(child.filePath()).compare(QLatin1String("gdtf"), Qt::CaseInsensitive) != 0)
            continue;
        std::shared_ptr<AvailableFixtureDefinition> definition = LoadFile(child.canonicalFilePath().isEmpty()
                                                                              ? child.filePath()
                                                                              : child.canonicalFilePath());
        if (!definition) {
            errors.append(QStringLiteral("Skipping ") + child.fileName());
            continue;
        }
        definition->source = child.filePath();
        Add(std::move(definition));
    }
}

std::shared_ptr<AvailableFixtureDefinition> FixtureLibrary::LoadFile(const QString &file)
{
    if (!mScratch)
        return nullptr;
    // A folder of its own per file: a second file of the same name never
    // replaces what a definition already read refers to.
    QTemporaryDir target(QDir(mScratch->path()).filePath(QFileInfo(file).fileName() + QStringLiteral("-XXXXXX")));
    if (!target.isValid())
        return nullptr;
    target.setAutoRemove(false);
    const qsizetype before = FixtureErrorList::Lines().size();
    GDTFHelpers::UnpackGDTF(file, target.path());
    const QStringList lines = FixtureErrorList::Lines();
    for (qsizetype i = before; i < lines.size(); ++i)
        errors.append(lines[i]);
    std::unique_ptr<AvailableFixtureDefinition> definition = GDTFHelpers::LoadGDTF(target.path());
    return std::shared_ptr<AvailableFixtureDefinition>(std::move(definition));
}

void FixtureLibrary::Add(std::shared_ptr<AvailableFixtureDefinition> definition)
{
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        if ((*it)->fixtureTypeID.compare(definition->fixtureTypeID, Qt::CaseInsensitive) != 0)
            continue;
        errors.append(QStringLiteral("Duplicate Fixture: Fixture data loaded from '")
                      + QDir::toNativeSeparators(definition->source)
                      + QStringLiteral("' has overridden the fixture previously loaded from '")
                      + QDir::toNativeSeparators((*it)->source) + QStringLiteral("'."));
        definitions.erase(it);
        break;
    }
    definitions.push_back(std::move(definition));
}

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

QString FixtureLibrary::scratchFolder() const
{
    return mScratch ? mScratch->path() : QString();
}
