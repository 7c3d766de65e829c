// The lines of text that tell the user which fixture definitions could not be
// used. Fixture loading fills it from the library loader thread and the main
// thread at once, so every access is locked; the fixture error window shows it.
#pragma once

#include <QStringList>

namespace FixtureErrorList {

void Append(const QString &line);
QStringList Lines();
void Clear();

} // namespace FixtureErrorList
