#include "app/ToolWindows.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "device/registry/DeviceManager.h"
#include "tools/crash/ErrorReporterWindow.h"
#include "tools/monitors/MonitorSources.h"
#include "tools/monitors/NetworkWindow.h"
#include "tools/monitors/OpalinkMonitorWindow.h"
#include "tools/monitors/SACNMonitorWindow.h"
#include "tools/splash/SplashWindow.h"
#include "tools/update/VersionChecker.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ToolWindows {

SplashContext Splash()
{
    SplashContext context;
    context.versionText = QLatin1String(App::kVersionText);
    context.buildDateTime = App::BuildDateTime();
    context.internetIsReachable = [] {
        const App *app = App::instance();
        return app && app->internetIsReachable;
    };
    context.startUpdateCheck = [] { AppWindows::CheckForUpdates(false); };
    context.showNavigator = [] { AppWindows::ShowWindow(AppWindows::Navigator()); };
    return context;
}

UpdateContext Update()
{
    UpdateContext context;
    context.versionText = QLatin1String(App::kVersionText);
    context.serviceURL = UpdateContext::ServiceFromPreferences();
    context.motdURL = [] {
        const App *app = App::instance();
        return app ? app->motdURL : QString();
    };
    context.motdTitle = [] {
        const App *app = App::instance();
        return app ? app->motdTitle : QString();
    };
    context.setMOTDURL = [](const QString &url) {
        if (App *app = App::instance())
            app->motdURL = url;
    };
    context.setMOTDTitle = [](const QString &title) {
        if (App *app = App::instance())
            app->motdTitle = title;
    };
    context.openMOTD = [](const QString &url, const QString &title) { AppWindows::OpenMOTD(url, title); };
    return context;
}

QList<std::shared_ptr<Device>> Devices()
{
    const App *app = App::instance();
    return app && app->deviceManager ? app->deviceManager->devices : QList<std::shared_ptr<Device>>();
}

CrashReport Crash()
{
    CrashReport report(QLatin1String(App::kVersionText), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    report.devices = Devices;
    return report;
}

void OpenMonitor(AppWindows::Monitor monitor)
{
    switch (monitor) {
    case AppWindows::Monitor::NetworkInfo:
        NetworkWindow::Open(NetworkWindow::Sources::System());
        break;
    case AppWindows::Monitor::Opalink:
        OpalinkMonitorWindow::Open(Devices);
        break;
    case AppWindows::Monitor::SACN:
        SACNMonitorWindow::Open(SACNReceiver::Settings::FromPreferences(), [](const QString &address) {
            return MonitorSources::DeviceNameAt(Devices, address);
        });
        break;
    }
}

void Install()
{
    AppWindows::SetSplashOpener([](bool aboutMode) { SplashWindow::Open(Splash(), aboutMode); });
    AppWindows::SetCrashReporter([](const std::exception &error) {
        auto *window = new ErrorReporterWindow(Crash(), CrashAddresses::FromPreferences(App::MakerWebSite()));
        window->setError(ReportedError::From(error));
        window->show();
    });
    AppWindows::SetUpdateChecker([](bool verbose) { new VersionChecker(verbose, Update()); });
    AppWindows::SetMonitorOpener(OpenMonitor);
}

} // namespace ToolWindows
