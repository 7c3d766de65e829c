#include "app/OvApplication.h"

#include "app/App.h"

#include <QFileOpenEvent>

OvApplication::OvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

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
