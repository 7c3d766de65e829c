/*
 * Extends Qt's application object at two points where events pass through. notify() wraps each
 * delivery, so an exception from a handler ends at the App instead of unwinding through Qt's event
 * loop. event() turns the desktop's file-open requests into App calls.
 */
#include "app/OvApplication.h"

#include "app/App.h"

#include "controls/drawing/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QIcon>
#include <QStandardPaths>

OvApplication::OvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

void OvApplication::SetIdentity()
{
    const QString name = QStringLiteral("ostrand-vavazi");
    QGuiApplication::setDesktopFileName(name);
    // The package's picture is looked up where the package puts it: asking
    // the icon theme for it read the theme's whole index first, about a tenth
    // of the start-up, only to find the same file.
    const QString packaged = QStringLiteral("icons/hicolor/scalable/apps/") + name + QStringLiteral(".svg");
    // locate() gives an empty string when no data folder has the picture, which leads on to the
    // next place.
    QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation, packaged);
    if (file.isEmpty()) {
        const QString beside
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/") + packaged);
        if (QFileInfo::exists(beside))
            file = beside;
    }
    QApplication::setWindowIcon(file.isEmpty() ? Pictures::Icon(QStringLiteral("App_Icon_64")) : QIcon(file));
}

bool OvApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // The handlers run inside this call, so the catches below cover the code they call on this
        // thread.
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (App *app = App::instance())
            return app->UnhandledException(error);
    } catch (...) {
        if (App *app = App::instance())
            return app->UnhandledException(QStringLiteral("An unknown error"));
    }
    // Reached only after an exception with no App there to take it; the event counts as not
    // handled.
    return false;
}

bool OvApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        if (App *app = App::instance()) {
            auto *open = static_cast<QFileOpenEvent *>(event);
            // A request without a file name carries a URL instead.
            if (!open->file().isEmpty())
                app->DocumentOpened(open->file());
            else
                app->AppleEventReceived(QStringLiteral("GURL"));
        }
        return true;
    }
    return QApplication::event(event);
}
