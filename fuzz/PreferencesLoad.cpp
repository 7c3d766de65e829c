// The preferences loader on random files: Load either refuses the file or
// gives an object whose every key reads through every getter, and whatever it
// loaded saves and loads again.
#include "common/files/PreferencesModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

const QString kAppName = QStringLiteral("Morvantis Vavazi 2");

// A private application-data folder, so that no run touches the user's own.
const QString &preferencesPath()
{
    static QTemporaryDir home;
    static const QString path = [] {
        if (!home.isValid())
            std::abort();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QDir().mkpath(home.path() + QLatin1Char('/') + kAppName);
        return home.path() + QLatin1Char('/') + kAppName + QLatin1Char('/') + kAppName
            + QStringLiteral(".pref");
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(preferencesPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PreferencesModule::Prefs prefs(kAppName);
    if (!prefs.Load()) {
        if (!prefs.mPreferences.isEmpty())
            std::abort(); // a refused file leaves the document as it was
        return 0;
    }
    for (const QString &key : prefs.mPreferences.keys()) {
        // Listing and lookup agree (Load leaves out keys Qt lists but cannot find).
        if (!prefs.mPreferences.contains(key))
            std::abort();
        prefs.BooleanValue(key, false);
        prefs.IntegerValue(key, 0);
        prefs.StringValue(key, QString());
        prefs.StringArrayValue(key);
        prefs.JSONArrayValue(key);
        prefs.Get(key);
    }
    try {
        prefs.Get(QStringLiteral("\x01 no such key"));
        if (!prefs.mPreferences.contains(QStringLiteral("\x01 no such key")))
            std::abort();
    } catch (const PreferencesModule::PreferenceNotFoundException &) { }
    if (!prefs.Save())
        std::abort();
    PreferencesModule::Prefs again(kAppName);
    if (!again.Load() || again.mPreferences.keys() != prefs.mPreferences.keys())
        std::abort();
    return 0;
}
