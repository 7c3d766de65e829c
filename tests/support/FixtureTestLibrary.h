// The test fixture library (tests/data/editors/fixtures): each folder there is
// one unpacked GDTF definition, added in folder-name order. For executables
// that link ov_show; install it with FixtureLibraryHooks::UseLibrary.
//
//   01 Spot        Acme / Spot 300: "Standard" 2 channels, "Basic" 1; a thumbnail
//   02 Wash        ACME / Wash: "Mode 1" 12 channels; no thumbnail file
//   03 Beam        Acme / Beam <"&'>: "Only <"&'>" 3 channels; a thumbnail
//   04 Zoom        Acme / Zoom: "Basic" 0 channels; a thumbnail
//   05 Beta Spot   Beta Lights / Spot 300: "Basic" 1 channel
//   06 Gamma Empty Gamma <"&'> / Empty: no modes
#pragma once

#include "TestSupport.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/gdtf/GDTFHelpers.h"

#include <QDir>
#include <memory>

namespace FixtureTestLibrary {

inline QString Folder()
{
    return TestSupport::dataPath(QStringLiteral("editors/fixtures"));
}

// The definitions of folder's subfolders, in name order; a folder that cannot
// be read is left out (the caller checks the count).
inline std::shared_ptr<FixtureLibrary> Load(const QString &folder = Folder())
{
    std::shared_ptr<FixtureLibrary> library = FixtureLibrary::Empty();
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        std::unique_ptr<AvailableFixtureDefinition> definition = GDTFHelpers::LoadGDTF(QDir(folder).filePath(name));
        if (definition)
            library->Add(std::shared_ptr<AvailableFixtureDefinition>(std::move(definition)));
    }
    return library;
}

} // namespace FixtureTestLibrary
