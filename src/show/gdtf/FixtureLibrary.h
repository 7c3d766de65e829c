// The fixture library: the GDTF fixture types of the shipped and the user's
// "Fixture Definitions" folders, plus single fixtures downloaded later. Each
// rebuild reads into a library and a scratch folder of its own; the library is
// published whole on the main thread and never changed after, so readers on
// any thread share it safely, and its scratch folder lives while any library
// refers to it. Of each definition only the pictures stay unpacked there, at
// most GDTFHelpers::kMaxGDTFLibraryBytes of them for the scratch folder.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct AvailableFixtureDefinition;
struct DMXMode;

class FixtureLibrary
{
public:
    using Cancelled = std::function<bool()>;

    // Reads both folders; cancelled is asked between files.
    static std::shared_ptr<FixtureLibrary> Build(const Cancelled &cancelled = {});
    // An empty library with a fresh scratch folder (downloads before any rebuild).
    static std::shared_ptr<FixtureLibrary> Empty();
    // A copy sharing this one's definitions and scratch folder.
    std::shared_ptr<FixtureLibrary> Copy() const;

    void LoadFixturesFromDirectory(const QString &folder, const Cancelled &cancelled = {});
    // Unpacks one file into a new folder of the scratch folder, reads it and
    // keeps of it only its pictures; none when that fails (and nothing of it
    // stays). Errors of the unpack go to errors.
    std::shared_ptr<AvailableFixtureDefinition> LoadFile(const QString &file);
    // The duplicate rule, then appends.
    void Add(std::shared_ptr<AvailableFixtureDefinition> definition);
    const DMXMode *ModeWithUUID(quint32 uuid) const;
    QString scratchFolder() const;
    // The pictures a scratch folder keeps at most: kMaxGDTFLibraryBytes, or
    // less where a test proves the bound on a small disk (0 gives it back).
    static void SetPictureBound(qint64 bytes);
    static qint64 PictureBound();

    std::vector<std::shared_ptr<AvailableFixtureDefinition>> definitions;
    QStringList errors;

private:
    struct Scratch;
    static std::shared_ptr<Scratch> NewScratch();
    std::shared_ptr<Scratch> mScratch;
};
