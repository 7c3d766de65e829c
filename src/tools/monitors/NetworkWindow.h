// The computer's network interfaces with their addresses, masks, flags and
// hardware addresses ("Normal": interfaces in use; "Advanced": every one, with
// IPv6), and whether the internet is reachable. One window at a time.
#pragma once

#include "controls/actions/CommandTarget.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class LEDIndicator;
class SuperPopupMenu;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class SuperPushButton;

struct InterfaceEntry
{
    QString name;
    QString ipv4;
    QString ipv4Mask;
    QString ipv6;
    QString ipv6Mask;
    QString hardwareAddress;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool broadcast = false;
    bool multicast = false;
};

class NetworkWindow : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    struct Sources
    {
        std::function<QList<InterfaceEntry>()> interfaces;
        // Starts one check; done hears the answer later, on the main thread.
        std::function<void(QObject *receiver, std::function<void(bool reachable)> done)> checkReachability;

        // The system's interfaces and a reachability checker of its own thread.
        static Sources System();
    };

    explicit NetworkWindow(const Sources &sources, QWidget *parent = nullptr);
    static NetworkWindow *Open(const Sources &sources);

    static QList<InterfaceEntry> SystemInterfaces();
    // The whole listing: summary line, an empty line, one block per shown interface.
    static QString Listing(const QList<InterfaceEntry> &entries, bool advanced);

    void CheckForInternet();
    void Update();
    void RefreshButton_Pressed();

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

    // ---- Controls (tests)
    QPlainTextEdit *networkTextArea() const { return mNetworkTextArea; }
    QLabel *statusLabel() const { return mStatusLabel; }
    LEDIndicator *statusLED() const { return mStatusLED; }
    QProgressBar *progressIndicator() const { return mProgressIndicator; }
    SuperPopupMenu *modeMenu() const { return mModeMenu; }
    SuperPushButton *refreshButton() const { return mRefreshButton; }

private:
    void InternetReachableHandler(bool reachable);

    Sources mSources;
    QPlainTextEdit *mNetworkTextArea;
    LEDIndicator *mStatusLED;
    QLabel *mStatusLabel;
    QProgressBar *mProgressIndicator;
    SuperPopupMenu *mModeMenu;
    SuperPushButton *mRefreshButton;
};
