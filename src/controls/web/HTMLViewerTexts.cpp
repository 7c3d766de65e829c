#include "controls/web/HTMLViewerTexts.h"

#include <QCoreApplication>

namespace HTMLViewerTexts {

QString UserAgent()
{
    return QStringLiteral("Morvantis Vavazi/") + QCoreApplication::applicationVersion();
}

QString ColorSchemeScript(bool dark)
{
    // Only the web interface's pages have WebLib; the others take no scheme.
    return QStringLiteral("if (typeof WebLib !== 'undefined') WebLib.handleMessage('colorScheme', '%1')")
        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

} // namespace HTMLViewerTexts
