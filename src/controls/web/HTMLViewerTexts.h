// The two texts every HTML view hands its pages, as plain functions so that
// they are tested without a web engine.
#pragma once

#include <QString>

namespace HTMLViewerTexts {

// "Morvantis Vavazi/" and the application's version.
QString UserAgent();
// Tells a loaded page the appearance of the moment.
QString ColorSchemeScript(bool dark);

} // namespace HTMLViewerTexts
