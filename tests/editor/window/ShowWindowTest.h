// A show editor window over a real device object: live at the device double,
// an offline show unpacked from an archive, or an offline show folder; the
// show's own folder is `folder`.
#pragma once

#include "DeviceDouble.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/files/PreferencesModule.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/window/EditorWindow.h"
#include "show/config/MVShowConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// New windows open at the design's size and split: what earlier windows of
// this run stored is forgotten.
inline void ForgetWindowPreferences()
{
    // With no preferences object nothing is removed. The keys must go before a window is built,
    // which is why SetUp calls this ahead of creating one.
    if (PreferencesModule::Prefs *prefs = PreferencesModule::Preferences())
        for (const char *key : { "EditorWindowPreferredWidth", "EditorWindowPreferredHeight", "SplitterPositionConsole",
                                 "ConsoleVisible" })
            prefs->mPreferences.remove(QLatin1String(key));
}

// Archive and Folder share the whole offline setup and differ only in the bundle path handed to
// MVShowConfig.
enum class ShowMode { Live, Archive, Folder };

inline std::string ShowModeText(ShowMode mode)
{
    switch (mode) {
    case ShowMode::Live:
        return "Live";
    case ShowMode::Archive:
        return "Archive";
    case ShowMode::Folder:
        return "Folder";
    }
    return "?";
}

// googletest appends this text to the test's name, so it may hold only letters, digits and
// underscores.
inline std::string ModeName(const ::testing::TestParamInfo<ShowMode> &info)
{
    return ShowModeText(info.param);
}

inline void PrintTo(ShowMode mode, std::ostream *out)
{
    *out << ShowModeText(mode);
}

class ShowWindowTest : public ::testing::TestWithParam<ShowMode>
{
protected:
    // Read by SetUp in Live mode only, before the window exists, so an override cannot rely on
    // anything SetUp makes.
    virtual DeviceDoubleOptions options() const { return {}; }
    void SetUp() override
    {
        EditorHooks::ResetAll();
        ForgetWindowPreferences();
        device = std::make_shared<Morvantis>();
        QString showPath;
        if (GetParam() == ShowMode::Live) {
            ASSERT_TRUE(device_double.start(options()));
            device->externalAddress->setValue(device_double.address());
            device->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
            folder = QDir(device_double.sdCardFolder()).filePath(QStringLiteral("shows/Gala"));
            // Live has two paths to one show: the device is asked for "shows/Gala/", while
            // `folder` is the same place on disk under the double's card. Offline, both are the
            // local folder.
            showPath = QStringLiteral("shows/Gala/");
        } else {
            folder = temporary.filePath(QStringLiteral("Gala"));
            device->isRealDevice = false;
            device->localFile = folder;
            showPath = folder + QLatin1Char('/');
        }
        // mkpath also makes the missing parents, so this creates the show folder itself. It has to
        // stand before the window starts asking for files.
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/functions")));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/records")));
        // Only the path is formed here; no archive is written. The other modes pass a null string.
        const QString bundle = GetParam() == ShowMode::Archive ? temporary.filePath(QStringLiteral("Gala.mv2")) : QString();
        window = new EditorWindow(device, showPath, new MVShowConfig(device, showPath, bundle));
        // The fixture list the window asks for at once.
        ASSERT_TRUE(TestSupport::waitFor([this] { return window->asyncIdle(); }));
    }
    // Runs even when an ASSERT in SetUp failed, so the window may still be null.
    void TearDown() override
    {
        if (window)
            window->close();
        // Deletions put off with deleteLater are carried out now, while the double, the device and
        // the temporary folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorHooks::ResetAll();
    }
    // The path is relative to the show's folder. A file that can't be opened gives "<missing>",
    // which keeps it apart from an empty one.
    QByteArray read(const QString &path) const
    {
        QFile file(QDir(folder).filePath(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    RecordingHooks hooks;
    DeviceDouble device_double;
    QTemporaryDir temporary;
    std::shared_ptr<Morvantis> device;
    QString folder;
    QPointer<EditorWindow> window;
};

