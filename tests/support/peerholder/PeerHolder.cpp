// A test process of its own for the tests of what a killed test leaves: it
// makes its temporary folder as a test process does, starts the peer its
// argument names (as the tests' fixtures start it), says "port N" for each
// port that peer answers on, then "ready", and waits until its input closes
// or it is killed.
//   device-double  the Python device double behind Apache httpd
//   olad           OLA's olad, in a network of the process's own
//   x-server       Xvfb (it says "display :N" too)
//   term-ignoring  a shell that ignores SIGTERM, with a child that does too
#include "DeviceDouble.h"
#include "OlaPeer.h"
#include "PeerProcess.h"
#include "PrivateNetwork.h"
#include "TestProcessFolder.h"
#include "TestSupport.h"
#include "XServer.h"

#include <QCoreApplication>
#include <iostream>
#include <memory>
#include <string>

namespace {

int Hold(const std::string &peer)
{
    std::string line;
    if (peer == "device-double") {
        DeviceDouble device;
        if (!device.start())
            return 1;
        std::cout << "port " << device.port() << std::endl;
        std::cout << "ready" << std::endl;
        while (std::getline(std::cin, line)) { }
    } else if (peer == "olad") {
        PrivateNetwork network;
        if (!network.error().isEmpty()
            || !network.addVethPair(QStringLiteral("ovA"), QStringLiteral("10.77.0.1/24"),
                                    QStringLiteral("ovB"), QStringLiteral("10.77.0.2/24"))) {
            std::cerr << network.error().toStdString() << std::endl;
            return 1;
        }
        OlaPeer ola;
        OlaOptions options;
        options.ip = QStringLiteral("10.77.0.1");
        if (!ola.start(options))
            return 1;
        std::cout << "ready" << std::endl; // its port lies in the network of this process only
        while (std::getline(std::cin, line)) { }
    } else if (peer == "x-server") {
        XServer display;
        if (display.display().isEmpty()) {
            std::cerr << display.error().toStdString() << std::endl;
            return 1;
        }
        std::cout << "display " << display.display().toStdString() << std::endl;
        std::cout << "ready" << std::endl;
        while (std::getline(std::cin, line)) { }
    } else if (peer == "term-ignoring") {
        PeerProcess ignoring(QStringLiteral("sh"));
        ignoring.setProgram(
            QStringLiteral("sh"),
            { QStringLiteral("-c"), QStringLiteral("trap '' TERM; sleep 300 & echo started; wait") });
        if (!ignoring.startDetached() || !TestSupport::waitFor([&] {
                return ignoring.standardOutput().contains("started\n") || !ignoring.isRunning();
            })
            || !ignoring.isRunning())
            return 1;
        std::cout << "ready" << std::endl;
        while (std::getline(std::cin, line)) { }
    } else {
        std::cerr << "unknown peer " << peer << std::endl;
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (TestProcessFolder::Make().isEmpty())
        return 2;
    QCoreApplication app(argc, argv);
    return argc == 2 ? Hold(argv[1]) : 2;
}
