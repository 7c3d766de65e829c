// The fonts GUI tests measure with: DejaVu Sans (fonts-dejavu-core) loaded
// from its files and made the application font, so that text widths are the
// same on every machine.
#pragma once

#include <QString>

namespace TestFont {

// Loads the DejaVu files and sets "DejaVu Sans" at 12 px as the application
// font; fails the running test when the files are missing.
void Install();
QString Family();

} // namespace TestFont
