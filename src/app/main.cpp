#include "app/App.h"
#include "app/AppWindows.h"
#include "app/CommandLine.h"
#include "app/DisplayWatch.h"
#include "app/DocumentForwarder.h"
#include "app/FirstPaintProbe.h"
#include "app/HTMLViewPlugin.h"
#include "app/LegalWindow.h"
#include "app/PreferencesWindow.h"
#include "app/OvApplication.h"
#include "app/PageWalk.h"
#include "app/ReadAhead.h"
#include "app/StartUp.h"
#include "common/colors/Appearance.h"
#include "controls/actions/ActionRegistry.h"
#include "navigator/window/NavigatorWindow.h"
#include "platform/DesktopColorScheme.h"
#include "platform/DesktopHooks.h"
#include "tools/splash/SplashPicture.h"
#include "tools/splash/SplashWindow.h"

#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

// OV_STARTUP_PROBE=1 (the start-up benchmark): once the opening is done the
// navigator opens at once; when its first paint is done it is reported and
// the program ends. The bare window of the benchmark reports at the same point.
// OV_STARTUP_PROBE=2, the benchmark's floor: the same start, with an empty main
// window of the navigator's size and menus in the navigator's place, which
// tells what the start costs apart from what the navigator's content does.
void ProbeStartUp(App *app, bool emptyWindow)
{
    QTimer::singleShot(0, app, [emptyWindow] {
        QWidget *window = nullptr;
        if (emptyWindow) {
            auto *empty = new QMainWindow;
            empty->setMenuBar(ActionRegistry::BuildMainMenuBar(empty));
            empty->resize(NavigatorWindow::kOpeningSize);
            empty->show();
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [empty] { delete empty; });
            window = empty;
        } else {
            window = AppWindows::Navigator();
        }
        if (!window)
            return;
        window->installEventFilter(new FirstPaintProbe(window));
        window->update();
    });
}

// --screenshot FOLDER: the main, legal notices and preferences windows are
// opened, each saved as a PNG into the folder, and the program ends; with 1
// when a file could not be written, which is named.
void Screenshots(App *app, const QString &folder)
{
    QTimer::singleShot(500, app, [app, folder] {
        QWidget *navigator = AppWindows::Navigator();
        app->HelpLegalNotices();
        app->HelpPreferences();
        QTimer::singleShot(1500, app, [navigator, folder] {
            const QList<std::pair<QWidget *, const char *>> windows {
                { navigator, "main.png" },
                { LegalWindow::instance(), "legal.png" },
                { PreferencesWindow::instance(), "preferences.png" },
            };
            int status = 0;
            for (const auto &[window, name] : windows) {
                if (!window)
                    continue;
                window->raise();
                const QString file = QDir(folder).filePath(QLatin1String(name));
                if (!window->grab().save(file)) {
                    std::fprintf(stderr, "Ostrand Vavazi: could not write %s\n", qPrintable(file));
                    status = 1;
                }
            }
            QCoreApplication::exit(status);
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList items;
    for (int i = 1; i < argc; ++i)
        items << QString::fromLocal8Bit(argv[i]);
    // Read before the application object, which needs the display.
    const CommandLine::Arguments arguments = CommandLine::Read(items);
    switch (arguments.action) {
    case CommandLine::Action::Help:
        std::fputs(CommandLine::kUsage, stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("Ostrand Vavazi %s\n", App::kVersionText);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "Ostrand Vavazi: %s\n\n%s", qPrintable(arguments.refused), CommandLine::kUsage);
        return 2;
    case CommandLine::Action::Start:
        break;
    }
    // The application object sees Qt's options only: a show named like one of
    // them (after "--") stays a show.
    std::vector<QByteArray> qtWords { QByteArray(argv[0]) };
    for (const QString &word : arguments.qt)
        qtWords.push_back(word.toLocal8Bit());
    std::vector<char *> qtArgv;
    for (QByteArray &word : qtWords)
        qtArgv.push_back(word.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtWords.size());
    int status = 1;
    try {
        // Every change of the environment comes here, before the first
        // thread: the read-ahead threads' fontconfig reads it without a lock.
        const bool sandboxOff = HTMLViewPlugin::PrepareWebEngine();
        DesktopColorScheme::PrepareEnvironment();
        // Without a display the application object would abort: the watch
        // says so in a line of ours and ends with 1.
        DisplayWatch displayWatch(arguments.qt);
        OvApplication application(qtArgc, qtArgv.data());
        displayWatch.Release();
        const ReadAhead readAhead;
        if (sandboxOff)
            std::fprintf(stderr, "Ostrand Vavazi: running as root, device and help pages run without the web engine's sandbox.\n");
        QApplication::setApplicationName(QStringLiteral("Ostrand Vavazi"));
        QApplication::setApplicationVersion(QLatin1String(App::kVersionText));
        OvApplication::SetIdentity();
        // --dark, --light, OV_APPEARANCE, else the desktop's preference.
        QStringList appearance = arguments.appearance;
        DesktopColorScheme::Start(appearance);
        const QStringList &shows = arguments.shows;
        const QString &screenshots = arguments.screenshots;
        const PageWalk::Options &walk = arguments.walk;

        // A running instance takes the files; this one ends. A start that saves
        // screenshots or walks the pages does its own work, beside a running one.
        const bool ownWork = !screenshots.isEmpty() || !walk.folder.isEmpty();
        const bool forwarding = !ownWork && qEnvironmentVariableIsEmpty("OV_NO_FORWARD");
        if (forwarding && DocumentForwarder::SendToRunning(shows))
            return 0;
        // Drawn while the start goes on; the splash's first paint takes it.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const SplashPicture splashPicture(SplashWindow::PictureName(), SplashWindow::kSize, Appearance::IsDark(),
                                          screen ? screen->devicePixelRatio() : 1.0);
        DesktopHooks::Install();
        App *app = StartUp::EarlyStartup();
        DocumentForwarder forwarder;
        if (forwarding)
            forwarder.Listen();
        StartUp::Connect(app, &forwarder);
        StartUp::HandOver(app, shows);
        StartUp::LateStartup(app);
        if (!screenshots.isEmpty())
            Screenshots(app, screenshots);
        if (!walk.folder.isEmpty())
            PageWalk::Start(app, walk);
        if (const int probe = qEnvironmentVariableIntValue("OV_STARTUP_PROBE"); probe == 1 || probe == 2)
            ProbeStartUp(app, probe == 2);
        QObject::connect(&application, &QCoreApplication::aboutToQuit, app, [app] { app->Closing(); });
        status = QApplication::exec();
        // Windows still open go first: their web pages must end before the
        // web engine's profile, which the application's own end releases.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            windows << window;
        for (const QPointer<QWidget> &window : windows)
            delete window.data();
        delete app;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Ostrand Vavazi: %s\n", error.what());
    }
    return status;
}
