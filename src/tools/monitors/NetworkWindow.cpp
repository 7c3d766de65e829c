/*
 * Shows this computer's network interfaces as text, with a lamp and label for whether the internet
 * can be reached. Both facts come through the two functions in Sources, so the window itself does
 * not query the system. The interfaces are read at once by Update and formatted by Listing, while
 * the reachability answer arrives through a callback and ends in InternetReachableHandler. Opening
 * and Refresh run both; changing the display mode only reads and formats the interfaces again.
 * Open keeps a single shared window.
 */
#include "tools/monitors/NetworkWindow.h"

#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/progress/BusyIndicator.h"
#include "transport/http/InternetReachabilityChecker.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is destroyed, which is how Open knows to make a new one.
QPointer<NetworkWindow> gWindow;

} // namespace

NetworkWindow::Sources NetworkWindow::Sources::System()
{
    Sources sources;
    sources.interfaces = SystemInterfaces;
    sources.checkReachability = [](QObject *receiver, std::function<void(bool)> done) {
        // The checker outlives a window closed meanwhile; the answer then goes nowhere.
        auto *checker = new InternetReachabilityChecker(QCoreApplication::instance());
        // The receiver is the connection's context, so destroying it drops the connection and
        // done, which may hold a pointer to it, is not called.
        QObject::connect(checker, &InternetReachabilityChecker::InternetReachable, receiver,
                         [done](bool reachable) { done(reachable); });
        // Each check makes its own checker, which frees itself after answering; until then the
        // application object owns it.
        QObject::connect(checker, &InternetReachabilityChecker::InternetReachable, checker, &QObject::deleteLater);
        checker->StartChecking();
    };
    return sources;
}

// CustomizeWindowHint turns off the default title bar hints, leaving the title and close button
// without minimize or maximize.
NetworkWindow::NetworkWindow(const Sources &sources, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , mSources(sources)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Network Information"));
    setMinimumSize(300, 300);
    resize(400, 446);

    auto *description
        = new QLabel(QStringLiteral("The following is a list of the available network interfaces on this computer:"), this);
    description->setWordWrap(true);
    mNetworkTextArea = new QPlainTextEdit(this);
    mNetworkTextArea->setReadOnly(true);
    mNetworkTextArea->setAccessibleName(QStringLiteral("Network interfaces"));
    mNetworkTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *title = new QLabel(QStringLiteral("Current Network Status:"), this);
    mStatusLED = new LEDIndicator(this);
    mStatusLED->setFixedSize(16, 16);
    mStatusLED->setFlashType(0);
    mStatusLED->setOffColor(Qt::black);
    mStatusLED->setAccessibleName(QStringLiteral("Internet status lamp"));
    mStatusLabel = new QLabel(this);
    mProgressIndicator = new BusyIndicator(this);
    mProgressIndicator->setFixedSize(16, 16);
    mProgressIndicator->setAccessibleName(QStringLiteral("Checking"));
    auto *modeLabel = new QLabel(QStringLiteral("Display:"), this);
    mModeMenu = new SuperPopupMenu(this);
    mModeMenu->AddRow(QStringLiteral("Normal"));
    mModeMenu->AddRow(QStringLiteral("Advanced"));
    // Chosen before activated is connected below, so this cannot start an Update. The row order
    // matters: Update takes row 0 as normal and a later row as advanced.
    mModeMenu->setItemIndex(0);
    modeLabel->setBuddy(mModeMenu);
    mRefreshButton = new SuperPushButton(QStringLiteral("Refresh"), this);

    auto *status = new QHBoxLayout;
    status->addSpacing(24);
    status->addWidget(mStatusLED);
    status->addWidget(mStatusLabel, 1);
    status->addWidget(mProgressIndicator);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(modeLabel);
    bottom->addWidget(mModeMenu);
    bottom->addStretch(1);
    bottom->addWidget(mRefreshButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->addWidget(title);
    layout->addLayout(status);
    layout->addSpacing(8);
    layout->addWidget(description);
    layout->addWidget(mNetworkTextArea, 1);
    layout->addLayout(bottom);

    connect(mModeMenu, &SuperPopupMenu::activated, this, &NetworkWindow::Update);
    connect(mRefreshButton, &QPushButton::clicked, this, &NetworkWindow::RefreshButton_Pressed);
    // Both calls write to the widgets made above, so they must stay after the form is built.
    CheckForInternet();
    Update();
}

// The sources are used only when a window has to be created; one that is already open keeps those
// it was made with and is just raised.
NetworkWindow *NetworkWindow::Open(const Sources &sources)
{
    if (!gWindow)
        gWindow = new NetworkWindow(sources);
    gWindow->show();
    gWindow->raise();
    return gWindow;
}

QList<InterfaceEntry> NetworkWindow::SystemInterfaces()
{
    QList<InterfaceEntry> entries;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        InterfaceEntry entry;
        entry.name = interface.name();
        entry.hardwareAddress = interface.hardwareAddress();
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        entry.up = flags.testFlag(QNetworkInterface::IsUp);
        entry.running = flags.testFlag(QNetworkInterface::IsRunning);
        entry.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        entry.broadcast = flags.testFlag(QNetworkInterface::CanBroadcast);
        entry.multicast = flags.testFlag(QNetworkInterface::CanMulticast);
        for (const QNetworkAddressEntry &address : interface.addressEntries()) {
            // The first address of each family wins, together with its own netmask: with two IPv4
            // addresses on an interface, the second finds ipv4 filled and is passed over. A family
            // without an address leaves its fields empty.
            if (address.ip().protocol() == QAbstractSocket::IPv4Protocol && entry.ipv4.isEmpty()) {
                entry.ipv4 = address.ip().toString();
                entry.ipv4Mask = address.netmask().toString();
            } else if (address.ip().protocol() == QAbstractSocket::IPv6Protocol && entry.ipv6.isEmpty()) {
                entry.ipv6 = address.ip().toString();
                entry.ipv6Mask = address.netmask().toString();
            }
        }
        entries << entry;
    }
    return entries;
}

// Builds the text in one pass and puts the summary in front at the end, since the count is known
// only then.
QString NetworkWindow::Listing(const QList<InterfaceEntry> &entries, bool advanced)
{
    QString body;
    int shown = 0;
    for (const InterfaceEntry &entry : entries) {
        // Normal mode keeps an interface only if it is up, is not loopback and has both an IPv4
        // and a hardware address; advanced mode keeps them all.
        if (!advanced && (!entry.up || entry.loopback || entry.ipv4.isEmpty() || entry.hardwareAddress.isEmpty()))
            continue;
        QStringList flags;
        const std::pair<bool, const char *> words[] = { { entry.up, "Up" }, { entry.running, "Running" },
                                                        { entry.loopback, "Loopback" },
                                                        { entry.broadcast, "Broadcast" },
                                                        { entry.multicast, "Multicast" } };
        for (const auto &[set, word] : words) {
            if (set)
                flags << QLatin1String(word);
        }
        // Counts only the interfaces listed, so the numbers have no gaps: if the second of three
        // is hidden, the third is headed "Interface 2".
        ++shown;
        // The name goes in last, so a percent sign in it is not taken for a placeholder.
        body += QStringLiteral("Interface %1 (%2):\n").arg(shown).arg(entry.name);
        if (advanced) {
            body += QStringLiteral("    IPv4 Address: ") + entry.ipv4 + QLatin1Char('\n');
            body += QStringLiteral("    IPv4 Subnet: ") + entry.ipv4Mask + QLatin1Char('\n');
            body += QStringLiteral("    IPv6 Address: ") + entry.ipv6 + QLatin1Char('\n');
            body += QStringLiteral("    IPv6 Subnet: ") + entry.ipv6Mask + QLatin1Char('\n');
        } else {
            body += QStringLiteral("    IP Address: ") + entry.ipv4 + QLatin1Char('\n');
            body += QStringLiteral("    Subnet: ") + entry.ipv4Mask + QLatin1Char('\n');
        }
        body += QStringLiteral("    Flags: ") + flags.join(QStringLiteral(", ")) + QLatin1Char('\n');
        body += QStringLiteral("    MAC Address: ") + entry.hardwareAddress + QLatin1Char('\n');
        body += QLatin1Char('\n');
    }
    const qsizetype total = entries.size();
    // Five entries with three filtered out give "2 interfaces shown (3 hidden)."; one entry that
    // is kept gives "1 interface found."; an empty list gives "0 interfaces found."
    QString summary = QString::number(shown) + QStringLiteral(" interface") + (shown == 1 ? QString() : QStringLiteral("s"));
    summary += shown == total ? QStringLiteral(" found.")
                              : QStringLiteral(" shown (%1 hidden).").arg(total - shown);
    return summary + QStringLiteral("\n\n") + body;
}

// Expects the source to call done after this method has returned, because the checking state set
// below replaces whatever the lamp and label show.
void NetworkWindow::CheckForInternet()
{
    if (mSources.checkReachability)
        mSources.checkReachability(this, [this](bool reachable) { InternetReachableHandler(reachable); });
    mProgressIndicator->show();
    mStatusLED->setOnColor(Qt::black);
    mStatusLabel->setText(QStringLiteral("Checking Internet Status"));
}

// Ends the state set by CheckForInternet: the busy indicator goes, and the lamp's on colour turns
// from black to green or red.
void NetworkWindow::InternetReachableHandler(bool reachable)
{
    mProgressIndicator->hide();
    mStatusLED->setOnColor(reachable ? QColor(0, 255, 0) : QColor(255, 0, 0));
    mStatusLabel->setText(reachable ? QStringLiteral("Connected to Internet") : QStringLiteral("No Internet Connection"));
}

void NetworkWindow::Update()
{
    // Reads the interfaces anew each time, so a mode change also picks up one that has come or
    // gone. Without a source the list is empty.
    const QList<InterfaceEntry> entries = mSources.interfaces ? mSources.interfaces() : QList<InterfaceEntry>();
    mNetworkTextArea->setPlainText(Listing(entries, mModeMenu->currentIndex() > 0));
}

void NetworkWindow::RefreshButton_Pressed()
{
    mNetworkTextArea->clear();
    CheckForInternet();
    Update();
}

// Must name the same commands as RunCommand accepts; the match is case-sensitive.
bool NetworkWindow::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("FileClose");
}

bool NetworkWindow::RunCommand(const QString &name, int)
{
    if (name != QLatin1String("FileClose"))
        return false;
    // With WA_DeleteOnClose the deletion is deferred to the event loop, so the object still exists
    // when this returns.
    close();
    return true;
}
