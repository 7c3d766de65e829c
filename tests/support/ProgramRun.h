// The program's own binary as a test starts it: a home of its own whose every
// maker address points at a closed local port (no check or report leaves the
// machine), and the environment that keeps it there. It starts inside the
// case's own network namespace (PrivateNetwork): it binds the discovery ports.
#pragma once

#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "app/App.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace ProgramRun {

inline bool WriteClosedAddresses(const QString &home)
{
    const QString prefsFolder = home + "/XDG_DATA_HOME/" + App::kPreferencesName;
    QDir().mkpath(prefsFolder);
    QFile prefs(prefsFolder + "/" + App::kPreferencesName + ".pref");
    if (!prefs.open(QIODevice::WriteOnly))
        return false;
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(TestSupport::freePort());
    QJsonObject addresses;
    for (const char *key : { "MakerWebSite", "UpdateServiceURL", "CrashFormURL", "IPEchoURL1", "IPEchoURL2",
                             "IPEchoURL3", "FixtureServiceURL" })
        addresses.insert(QLatin1String(key), closed);
    return prefs.write(QJsonDocument(addresses).toJson()) > 0;
}

// The program's own home, on the given platform. Fails the case when it is
// asked for outside a namespace of the case's own.
inline QProcessEnvironment Environment(const QString &home,
                                       const QString &platform = QStringLiteral("offscreen"))
{
    if (PrivateNetwork::InSharedNamespace())
        ADD_FAILURE() << "the program is started in the network namespace every case shares: give the "
                         "case a PrivateNetwork first";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("TMPDIR", home + "/tmp"); // the forwarder's socket lives here
    QDir().mkpath(home + "/tmp");
    for (const char *name : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
        environment.insert(name, home + "/" + name);
    environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("OV_RESOURCES", TestSupport::sourceDir() + "/resources");
    return environment;
}

} // namespace ProgramRun
