// Downloading one fixture from the maker's fixture web service (App::LoadFixtureFromNetwork).
#pragma once

#include <QString>

// The plain file name a download's Content-Disposition value names;
// "unknown_fixture.gdtf" when it names none.
QString FixtureDownloadFileName(const QString &disposition);
