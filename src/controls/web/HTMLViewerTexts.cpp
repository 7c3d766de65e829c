#include "controls/web/HTMLViewerTexts.h"

#include <QCoreApplication>

namespace HTMLViewerTexts {

QString UserAgent()
{
    return QStringLiteral("Morvantis Vavazi/") + QCoreApplication::applicationVersion();
}

QString ColorSchemeScript(bool dark)
{
    return QStringLiteral("WebLib.handleMessage('colorScheme', '%1')").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

} // namespace HTMLViewerTexts
