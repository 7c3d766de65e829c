// The one application object: the program's shared state (device manager,
// shipped firmware, documents handed over during the launch, open editor
// windows, message of the day, fixture library) and its events and
// application-level menu commands. Everything runs on the main thread; the
// fixture library is built elsewhere and only published here.
#pragma once

#include "app/NavigatorEditorWindowListItem.h"
#include "controls/actions/CommandTarget.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <memory>

struct AvailableFixtureDefinition;
class DeviceManager;
class DeviceNoticeHook;
class FixtureLibrary;
class GDTFThread;
class InternetReachabilityChecker;
class Morvantis;
class MVShowConfig;
class QObject;
struct DMXMode;

class AppearanceListener
{
public:
    virtual ~AppearanceListener() = default;
    virtual void AppearanceChanged() = 0;
};

class App : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    static constexpr const char *kVersionText = "6.0.0b2";
    static constexpr const char *kPreferencesName = "Morvantis Vavazi 2";

    App();
    ~App() override;
    // The application object; none before it was made and after it went.
    static App *instance();
    // The build's instant (2026-03-30 17:12:26 UTC) in local time, a new object each call.
    static QDateTime BuildDateTime();

    // ---- Events (App.cpp)
    // The start-up sequence; returns when the device manager runs. The
    // reachability answer arrives later, within the splash's hand-over time.
    void Opening();
    void Closing();
    void DocumentOpened(const QString &item);
    // True for "GURL" (any case): accepted and ignored.
    bool AppleEventReceived(const QString &eventClass);
    void MenuBarSelected() override;
    void AppearanceChanged();
    bool UnhandledException(const QString &error);
    bool UnhandledException(const std::exception &error);
    void AddAppearanceListener(AppearanceListener *listener);
    void RemoveAppearanceListener(AppearanceListener *listener);
    // Opens one new crash-report window; context is not shown.
    void HandleError(const std::exception &error, const QString &context);
    // The navigator has opened the queued documents.
    void FinishLaunch();

    // ---- Menu commands (AppMenuActions.cpp)
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    static const QStringList &CommandNames();
    bool AboutMenuItem();
    bool DiagnosticsCreateMV2();
    bool DiagnosticsOpalink();
    bool DiagnosticsSACN();
    bool DiagnosticsShowNetworkInfo();
    bool DiagnosticsUnpackMV2();
    bool FileNewOfflineShow();
    bool FileOpen();
    bool HelpCheckUpdates();
    bool HelpExampleFixtures();
    bool HelpExampleProjects();
    bool HelpLegalNotices();
    bool HelpPreferences();
    bool HelpReleaseNotes();
    bool HelpShowMOTD();
    bool HelpSupport();
    bool HelpUsersManual();
    void HandleShowNetworkInfo();
    // The maker's web site, a setting ("MakerWebSite").
    static QString MakerWebSite();
    // "X (Unpacked)", or "X (Unpacked 2)" and on while that exists.
    static QString UnpackFolderFor(const QString &archive);
    // Appends one stamp to the "edit.tag" of an unpacked folder.
    static void StampEditTag(const QString &folder);

    // ---- Editor windows (AppEditorWindows.cpp)
    void OpenOfflineShowFile(const QString &item);
    void InvokeEditorWindow(const std::shared_ptr<Morvantis> &device, const QString &path);
    void ConfigLoadedHandler(MVShowConfig *config);
    void ConfigErrorHandler(MVShowConfig *config, qint64 code);
    void DeviceBecameConnectedHandler(QObject *window, const std::shared_ptr<Morvantis> &device,
                                      const QString &path);
    // The open window of a show, matched as the opening matches it (offline: by
    // file where known); a non-empty new path is written into its record.
    QObject *EditorWindowForShow(const Morvantis *device, const QString &showPath, const QString &newShowPath);
    void HandleEditorWindowClosed(QObject *window);
    // Every editor window still open closes as a close from code does.
    void CloseEditorWindows();
    // The device manager's own object for a device of its list; none otherwise.
    std::shared_ptr<Morvantis> SharedController(Morvantis *device) const;

    // ---- Fixture library (AppFixtures.cpp, FixtureDownload.cpp)
    std::shared_ptr<const FixtureLibrary> fixtureLibrary() const { return mFixtureLibrary; }
    void PublishFixtureLibrary(std::shared_ptr<const FixtureLibrary> library);
    // Rebuilds the library here and now (the add-fixture window, the web UI
    // host). It stops the loader thread first, and no library a loader began
    // before is published after it.
    void LoadAvailableFixtures();
    // The show editor windows' one loader thread (made on first use).
    GDTFThread *FixtureLoader();
    // Counts the rebuilds begun on the main thread; a loader publishes only
    // while the count it started under still holds.
    quint64 fixtureLibraryGeneration() const { return mFixtureLibraryGeneration.load(); }
    // Downloads one fixture behind a window-modal progress dialog over parent;
    // none on a failure or Cancel.
    std::shared_ptr<AvailableFixtureDefinition> LoadFixtureFromNetwork(qint64 remoteID, QWidget *parent = nullptr);
    // Nothing received for this long ends a fixture download (tests shorten it).
    static constexpr int kFixtureStallMs = 1000 * 1000;
    void setFixtureStallTimeout(int ms) { mFixtureStallMs = ms; }
    const DMXMode *AvailableFixtureModeWithUUID(quint32 uuid) const;
    // The fixture web service, a setting ("FixtureServiceURL").
    static QString FixtureServiceURL();

    // ---- State
    QList<AppearanceListener *> appearanceNotificationList;
    QString morvantis2FirmwareFile;
    quint32 morvantis2Version = 0;
    QString morvantis2VersionStr;
    QString morvantis3FirmwareFile;
    quint32 morvantis3Version = 0;
    QString morvantis3VersionStr;
    DeviceManager *deviceManager = nullptr;
    QString veyraFirmwareFile;
    quint32 veyraVersion = 0;
    QString veyraVersionStr;
    bool internetIsReachable = false;
    bool launchComplete = false;
    QStringList launchDocuments;
    QList<NavigatorEditorWindowListItem> mEditorWindowList;
    QString motdTitle;
    QString motdURL;
    QString nodeFirmwareFile;
    quint32 nodeVersion = 0;
    QString nodeVersionStr;
    qint64 timerSemaphore = 0;

signals:
    void InternetReachabilityKnown(bool reachable);

private:
    void FindShippedFirmware();
    void StartReachabilityCheck();

    std::shared_ptr<const FixtureLibrary> mFixtureLibrary;
    std::atomic<quint64> mFixtureLibraryGeneration { 0 };
    int mFixtureStallMs = kFixtureStallMs;
    QPointer<GDTFThread> mFixtureLoader;
    std::unique_ptr<DeviceNoticeHook> mNoticeHook;
    QPointer<InternetReachabilityChecker> mReachability;
};
