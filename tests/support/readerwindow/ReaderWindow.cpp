// The program's own windows for a screen reader on the real accessibility bus
// (tests/support/bus_reader.py, from another process): the device browser
// with two devices, and a window with a gear ("Options") and its Extras menu.
// Started with the bus, the display and a home of its own (ReaderBus). Lines
// on its input ask it to act; it prints what it did, one line each.
#include "controls/actions/CommandChain.h"
#include "controls/actions/MenuItemAccessible.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/WindowRoles.h"
#include "common/files/PreferencesModule.h"
#include "common/values/Variant.h"
#include "device/Touchscreen.h"
#include "device/registry/DeviceManager.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/window/NavigatorWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString NameOf(const Device *device)
{
    return Variant::ToString(device->deviceName->userValue());
}

// The program's own kind of window, as all of its windows are (Qt's own
// classes keep Qt's interfaces).
class GearWindow : public QMainWindow
{
    Q_OBJECT
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("ov-reader-window"));
    // As the program's start-up does, before its first window shows.
    WindowRoles::Install();
    MenuItemAccessible::Install();
    CommandChain::Install();
    PreferencesModule::Initialize(QStringLiteral("ov-reader-window"));

    QTemporaryDir folder;
    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual, folder.path());
    for (const char *name : { "Stage", "Lobby Panel" }) {
        auto device = std::make_shared<Touchscreen>();
        const int number = int(manager.devices.size()) + 1;
        device->deviceName->setValue(QString::fromLatin1(name));
        device->ipAddress->setValue(QStringLiteral("10.0.0.%1").arg(number));
        device->macAddress = QStringLiteral("00:00:00:00:00:0%1").arg(number);
        device->serial = QString::number(100 + number);
        device->model = 1;
        device->onlineState = Device::kStateOnline;
        device->lastSeen = QDateTime::currentDateTime();
        manager.AddDevice(device);
    }
    GearWindow gearWindow;
    gearWindow.setWindowTitle(QStringLiteral("Reader Window"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *gear = new SuperSpriteButton;
    gear->setFixedSize(26, 20);
    gear->setAccessibleName(QStringLiteral("Options"));
    gear->BuildMenu = [&gearWindow] {
        auto *menu = new QMenu(QStringLiteral("E&xtras"), &gearWindow);
        menu->addAction(QStringLiteral("Duplicate\u2026"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Refresh"));
        return menu;
    };
    QObject::connect(gear, &SuperSpriteButton::MenuAction, gear,
                     [](QAction *item) { Say(QStringLiteral("triggered ") + (item ? item->text() : QString())); });
    layout->addWidget(gear);
    gearWindow.setCentralWidget(page);
    gearWindow.resize(300, 200);
    gearWindow.show();
    // The browser last, and active, as the user has it: the menu bar's items
    // follow the active window's choice.
    NavigatorWindow navigator(&manager, folder.path());
    navigator.Open();
    navigator.show();
    navigator.activateWindow();

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    QSocketNotifier lines(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &application, [&] {
        const QByteArray read = input.readLine();
        if (read.isEmpty()) {
            // Its input closed: the case is over.
            lines.setEnabled(false);
            application.quit();
            return;
        }
        const QString line = QString::fromUtf8(read).trimmed();
        if (line.startsWith(QLatin1String("choose "))) {
            const QString name = line.mid(7);
            MVDeviceListBox *list = navigator.DeviceList();
            for (int row = 0; row < list->RowCount(); ++row)
                if (Device *device = navigator.DeviceForRow(row); device && NameOf(device) == name) {
                    list->setSelectedRow(row);
                    Say(QStringLiteral("chosen ") + name);
                    return;
                }
            Say(QStringLiteral("no device ") + name);
        } else if (line == QLatin1String("devices")) {
            QStringList names;
            for (const auto &device : manager.devices)
                names << NameOf(device.get());
            Say(QStringLiteral("devices ") + names.join(QLatin1Char('|')));
        } else {
            Say(QStringLiteral("unknown ") + line);
        }
    });
    // Ready once the browser has the keys (at once where it has them already).
    bool ready = false;
    const auto sayReady = [&] {
        if (ready || QApplication::activeWindow() != &navigator)
            return;
        ready = true;
        Say(QStringLiteral("ready"));
    };
    QObject::connect(&application, &QGuiApplication::focusWindowChanged, &application, sayReady);
    sayReady();
    return application.exec();
}

#include "ReaderWindow.moc"
