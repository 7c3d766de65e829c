// The file types the program's dialogs and drop targets accept, one per set,
// registered once at start-up. The desktop learns of the three document
// types from the shared-mime-info file installed with the program.
#pragma once

#include "common/files/FileType.h"

#include <QString>

namespace FileTypes {

// Registers the sets in their order; throws when one fails, which stops the rest.
void Initialize();
bool IsInitialized();

// Each set's one type (an empty type before Initialize).
const FileType &Any();
QString All();
const FileType &Morvantis2Data();
const FileType &Morvantis2Plugin();
const FileType &QELBXData();

// A filter for a type made only for one dialog.
QString DialogFilter(const QString &name, const QString &extension);

} // namespace FileTypes
