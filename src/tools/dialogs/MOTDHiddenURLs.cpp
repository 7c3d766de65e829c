#include "tools/dialogs/MOTDHiddenURLs.h"

#include "common/files/PreferencesModule.h"
#include "common/text/API2Shim.h"

namespace MOTDHiddenURLs {

namespace {

const QString kKey = QStringLiteral("MOTDHiddenURLs");

QString Stored()
{
    return PreferencesModule::StringValue(kKey, QString());
}

} // namespace

bool IsHidden(const QString &url)
{
    // An empty address is in every text: nothing to show is hidden.
    return API2Shim::InStrShim(Stored(), 1, url) > 0;
}

void Hide(const QString &url)
{
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    if (!prefs || IsHidden(url))
        return;
    const QString stored = Stored();
    prefs->SetStringValue(kKey, stored.isEmpty() ? url : url + QLatin1Char(',') + stored);
}

} // namespace MOTDHiddenURLs
