#include "app/OvApplication.h"

#include "app/App.h"

#include "controls/drawing/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QIcon>

OvApplication::OvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

void OvApplication::SetIdentity()
{
    const QString name = QStringLiteral("ostrand-vavazi");
    QGuiApplication::setDesktopFileName(name);
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("../share/icons/hicolor/scalable/apps/") + name
                                         + QStringLiteral(".svg"));
    const QIcon fallback
        = QFileInfo::exists(beside) ? QIcon(beside) : Pictures::Icon(QStringLiteral("App_Icon_64"));
    QApplication::setWindowIcon(QIcon::fromTheme(name, fallback));
}

bool OvApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (App *app = App::instance())
            return app->UnhandledException(error);
    } catch (...) {
        if (App *app = App::instance())
            return app->UnhandledException(QStringLiteral("An unknown error"));
    }
    return false;
}

bool OvApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        if (App *app = App::instance()) {
            auto *open = static_cast<QFileOpenEvent *>(event);
            if (!open->file().isEmpty())
                app->DocumentOpened(open->file());
            else
                app->AppleEventReceived(QStringLiteral("GURL"));
        }
        return true;
    }
    return QApplication::event(event);
}
