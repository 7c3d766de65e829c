#include "controls/buttons/ModifierKeyDetector.h"
#include "device/DeviceServices.h"
#include "platform/DesktopHooks.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrand Vavazi"));
    QApplication::setApplicationVersion(QStringLiteral("6.0.0b2"));
    DesktopHooks::Install();
    DeviceServices::SetOptionKeyQuery([] { return ModifierKeyDetector::OptionKeyDown(); });

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ostrand Vavazi"));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
