#include "app/App.h"
#include "app/AppWindows.h"
#include "app/DocumentForwarder.h"
#include "app/OvApplication.h"
#include "app/StartUp.h"
#include "platform/DesktopHooks.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// OV_STARTUP_PROBE=1 (the start-up benchmark): once the opening is done the
// navigator opens at once, its first paint is reported and the program ends.
void ProbeStartUp(App *app)
{
    QObject::connect(app, &QObject::destroyed, [] {});
    QTimer::singleShot(0, app, [] {
        QWidget *navigator = AppWindows::Navigator();
        QTimer::singleShot(0, navigator, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    int status = 1;
    try {
        OvApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Ostrand Vavazi"));
        QApplication::setApplicationVersion(QLatin1String(App::kVersionText));
        QStringList items = QApplication::arguments();
        items.removeFirst();

        // A running instance takes the files; this one ends.
        if (qEnvironmentVariableIsEmpty("OV_NO_FORWARD") && DocumentForwarder::SendToRunning(items))
            return 0;
        DesktopHooks::Install();
        App *app = StartUp::EarlyStartup();
        DocumentForwarder forwarder;
        if (qEnvironmentVariableIsEmpty("OV_NO_FORWARD"))
            forwarder.Listen();
        StartUp::Connect(app, &forwarder);
        StartUp::HandOver(app, items);
        StartUp::LateStartup(app);
        if (qEnvironmentVariableIntValue("OV_STARTUP_PROBE") == 1)
            ProbeStartUp(app);
        QObject::connect(&application, &QCoreApplication::aboutToQuit, app, [app] { app->Closing(); });
        status = QApplication::exec();
        delete app;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Ostrand Vavazi: %s\n", error.what());
    }
    return status;
}
