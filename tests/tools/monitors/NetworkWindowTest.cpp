/*
 * Checks the text that Listing builds from hand-made interface entries, then a real window fed by
 * sources the test supplies. The reachability source does not answer but stores each callback in a
 * list, so the test decides when and in which order the answers arrive. The length of that list
 * also tells how many checks were started, which shows which actions begin one.
 */
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/WindowRoles.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "tools/monitors/NetworkWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

InterfaceEntry Ethernet()
{
    InterfaceEntry entry;
    entry.name = "eth0";
    entry.ipv4 = "10.1.2.3";
    entry.ipv4Mask = "255.255.255.0";
    entry.ipv6 = "fe80::1";
    entry.ipv6Mask = "ffff:ffff:ffff:ffff::";
    entry.hardwareAddress = "00:11:22:33:44:55";
    entry.up = entry.running = entry.broadcast = entry.multicast = true;
    return entry;
}

// The loopback entry is up and running, so when the short listing hides it, that is because it is
// loopback and not because it is idle.
InterfaceEntry Loopback()
{
    InterfaceEntry entry;
    entry.name = "lo";
    entry.ipv4 = "127.0.0.1";
    entry.ipv4Mask = "255.0.0.0";
    entry.up = entry.running = entry.loopback = true;
    return entry;
}

} // namespace

TEST(NetworkListing, ShowsInterfacesInUseOrEveryOne)
{
    // This entry keeps its addresses and loses only its flags, while the bare one has nothing but
    // a name. Both count as not in use.
    InterfaceEntry down = Ethernet();
    down.name = "eth1";
    down.up = down.running = down.broadcast = down.multicast = false;
    InterfaceEntry bare;
    bare.name = "dummy0";
    EXPECT_EQ(NetworkWindow::Listing({}, false), "0 interfaces found.\n\n");
    EXPECT_EQ(NetworkWindow::Listing({ Ethernet() }, false),
              "1 interface found.\n\n"
              "Interface 1 (eth0):\n    IP Address: 10.1.2.3\n    Subnet: 255.255.255.0\n"
              "    Flags: Up, Running, Broadcast, Multicast\n    MAC Address: 00:11:22:33:44:55\n\n");
    // Interfaces are numbered after hiding: eth0 is second of the four given but becomes Interface
    // 1, and the other three are counted as hidden. The heading says "found" when nothing was
    // hidden and "shown" otherwise.
    EXPECT_TRUE(NetworkWindow::Listing({ Loopback(), Ethernet(), down, bare }, false)
                    .startsWith("1 interface shown (3 hidden).\n\nInterface 1 (eth0):"));
    EXPECT_EQ(NetworkWindow::Listing({ Loopback(), down, bare }, false), "0 interfaces shown (3 hidden).\n\n");
    // The full listing hides nothing, keeps the given order and prints a line for each field even
    // when it is empty.
    const QString advanced = NetworkWindow::Listing({ Loopback(), Ethernet(), bare }, true);
    EXPECT_TRUE(advanced.startsWith("3 interfaces found.\n\nInterface 1 (lo):\n    IPv4 Address: 127.0.0.1\n"));
    EXPECT_TRUE(advanced.contains("Interface 2 (eth0):\n    IPv4 Address: 10.1.2.3\n    IPv4 Subnet: 255.255.255.0\n"
                                  "    IPv6 Address: fe80::1\n    IPv6 Subnet: ffff:ffff:ffff:ffff::\n"));
    EXPECT_TRUE(advanced.endsWith("Interface 3 (dummy0):\n    IPv4 Address: \n    IPv4 Subnet: \n    IPv6 Address: \n"
                                  "    IPv6 Subnet: \n    Flags: \n    MAC Address: \n\n"));
}

TEST(NetworkWindowTest, TheStatusRowFollowsEachAnswerAndTheModeRebuildsTheListing)
{
    QList<std::function<void(bool)>> pending;
    NetworkWindow::Sources sources;
    sources.interfaces = [] { return QList<InterfaceEntry> { Loopback(), Ethernet() }; };
    // The callbacks go into a local list captured by reference, so the windows using these sources
    // must not start a check after the test ends.
    sources.checkReachability = [&](QObject *, std::function<void(bool)> done) { pending << done; };
    WindowRoles::Install();
    QPointer<NetworkWindow> window = NetworkWindow::Open(sources);
    // A second Open returns the window already there and starts no check of its own, as the single
    // pending callback below shows.
    EXPECT_EQ(NetworkWindow::Open(sources), window.data());
    EXPECT_EQ(window->windowTitle(), "Network Information");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.data())->role(), QAccessible::Window);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(window->statusLabel()->text(), "Checking Internet Status");
    EXPECT_TRUE(window->progressIndicator()->isVisible());
    EXPECT_TRUE(window->networkTextArea()->toPlainText().startsWith("1 interface shown (1 hidden)."));
    // Two checks: the wheel goes at the first answer, the last answer stays.
    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    ASSERT_EQ(pending.size(), 2);
    // The second check is answered before the first. The older answer then still replaces the text
    // and the light: the order of arrival counts, not the order of asking.
    pending[1](true);
    EXPECT_FALSE(window->progressIndicator()->isVisible());
    EXPECT_EQ(window->statusLabel()->text(), "Connected to Internet");
    EXPECT_EQ(window->statusLED()->onColor(), QColor(0, 255, 0));
    pending[0](false);
    EXPECT_EQ(window->statusLabel()->text(), "No Internet Connection");
    EXPECT_EQ(window->statusLED()->onColor(), QColor(255, 0, 0));
    window->modeMenu()->setCurrentIndex(1);
    // Qt's activated signal reports a choice by the user, so it is sent by hand after the index is
    // set in code.
    emit window->modeMenu()->activated(1);
    EXPECT_TRUE(window->networkTextArea()->toPlainText().startsWith("2 interfaces found."));
    EXPECT_EQ(window->statusLabel()->text(), "No Internet Connection");
    // Changing the mode rebuilds only the text; the status stays and no new check begins.
    EXPECT_EQ(pending.size(), 2);
    TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + "/network-light.png");
    const QPalette light = QApplication::palette();
    QApplication::setPalette(Appearance::DarkPalette());
    {
        NetworkWindow dark(sources);
        // This window lives on the stack, so it must not delete itself when closed.
        dark.setAttribute(Qt::WA_DeleteOnClose, false);
        dark.show();
        TestSupport::saveScreenshot(dark, TestSupport::screenshotFolder() + "/network-dark.png");
    }
    QApplication::setPalette(light);
    EXPECT_TRUE(window->RunCommand("FileClose", -1));
    // The old window must be gone before Open is called again, or Open could hand back the closing
    // one.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
    // A fresh window starts its own check in Normal mode.
    QPointer<NetworkWindow> again = NetworkWindow::Open(sources);
    EXPECT_EQ(again->modeMenu()->currentIndex(), 0);
    // Two checks came from the first window, one from the dark window and one from this one.
    EXPECT_EQ(pending.size(), 4);
    delete again;
}
