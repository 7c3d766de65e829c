// The file types the device file browser takes when they are dropped on it:
// one type that stands for any file, registered once at start-up.
#pragma once

#include "common/files/FileType.h"

namespace MVFileBrowserDropTypes {

void _Initialize();
// The type for any file (an empty type before _Initialize).
const FileType &Any();
// The names of all the module's types as one text: "special/any".
QString All();

} // namespace MVFileBrowserDropTypes
