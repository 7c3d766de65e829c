/*
 * Runs the application object through its life: construction publishes it as the single instance
 * and command target, Opening brings up preferences, firmware data, reachability check and device
 * manager in that order, and Closing shuts editors and stores state. Documents that arrive early
 * wait in launchDocuments until FinishLaunch sets launchComplete; later ones go straight to
 * OpenOfflineShowFile. Appearance changes are passed on to registered listeners, and errors end in
 * a crash report window.
 */
#include "app/App.h"

#include "app/AfterFirstPaint.h"
#include "app/AppWindows.h"
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "common/SystemHooks.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/help/HelpExtensions.h"
#include "device/FirmwareExtensions.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DeviceNoticeHook.h"
#include "navigator/inspectors/controller/MorvantisOverviewInspector.h"
#include "show/gdtf/FixtureLibrary.h"
#include "transport/http/InternetReachabilityChecker.h"

#include <QAction>
#include <QFileInfo>
#include <QMessageBox>

namespace {

App *gApp = nullptr;

// The registry's notices, shown without blocking until the navigator shows its own.
class MessageBoxNotice : public DeviceNoticeHook
{
public:
    void ShowDeviceNotice(const QString &message, const QString &explanation, std::function<void()> closed) override
    {
        // The box must live on the heap because open() returns at once; WA_DeleteOnClose frees it
        // when the user closes it.
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Ostrand Vavazi"), message,
                                    QMessageBox::Ok);
        box->setInformativeText(explanation);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAccessibleName(QStringLiteral("Device notice"));
        QObject::connect(box, &QMessageBox::finished, box, [closed] {
            if (closed)
                closed();
        });
        box->open();
    }
};

} // namespace

App::App()
{
    gApp = this;
    CommandChain::SetApplicationTarget(this);
}

App::~App()
{
    // As a child of this object the checker would otherwise live until the QObject base is
    // destroyed, after App's own members are gone. Disconnecting first keeps a late answer from
    // reaching a half-destroyed App.
    if (mReachability) {
        mReachability->disconnect(this);
        delete mReachability.data();
    }
    // Cleared only if it still points here, so a target set by someone else in the meantime stays.
    if (CommandChain::ApplicationTarget() == this)
        CommandChain::SetApplicationTarget(nullptr);
    if (gApp == this)
        gApp = nullptr;
}

App *App::instance()
{
    return gApp;
}

QDateTime App::BuildDateTime()
{
    return QDateTime::fromSecsSinceEpoch(1774890746).toLocalTime();
}

void App::Opening()
{
    // 1. Preferences: a missing or broken file leaves them empty.
    PreferencesModule::Initialize(QString::fromLatin1(kPreferencesName));
    PreferencesModule::Preferences()->Load();
    // 2. The firmware shipped with the program.
    FindShippedFirmware();
    // Must follow FindShippedFirmware, which fills both versions; a family without a file still
    // has 0 here on a first run.
    MorvantisOverviewInspector::SetShippedFirmware(morvantis2Version, morvantis3Version);
    // 3. Reachability runs on its own thread once the windows on screen have
    // painted (the pings' processes do not share the machine with the first
    // paint); its answer is still in before the splash hands over (3000 ms).
    AfterFirstPaint::Run(this, [this] { StartReachabilityCheck(); });
    // 4. Context help.
    HelpExtensions::HelpTextDatabaseInit();
    // 5. The device manager.
    if (!deviceManager) {
        // A second call keeps the existing manager and its hook, but still runs the database and
        // discovery steps below.
        deviceManager = new DeviceManager(this);
        mNoticeHook = std::make_unique<MessageBoxNotice>();
        // The manager gets a bare pointer while mNoticeHook keeps ownership, so the hook must not
        // be replaced while the manager can still use it.
        deviceManager->setNoticeHook(mNoticeHook.get());
    }
    deviceManager->UpdateLegacyDatabase();
    deviceManager->DatabaseRead();
    deviceManager->StartAutodiscovery();
}

void App::FindShippedFirmware()
{
    struct Family
    {
        const char *prefix;
        const char *extension;
        QString *file;
        QString *versionText;
        quint32 *version;
        const char *missing;
    };
    // Each row points at App's own members, so the loop writes its results straight into them.
    // Both morvantis rows share a prefix and differ only by extension.
    const Family families[] = {
        { "morvantis", ".m2f", &morvantis2FirmwareFile, &morvantis2VersionStr, &morvantis2Version,
          "morvantis2FirmwareFile is nil" },
        { "morvantis", ".m3f", &morvantis3FirmwareFile, &morvantis3VersionStr, &morvantis3Version,
          "morvantis3FirmwareFile is nil" },
        { "veyra", ".v7f", &veyraFirmwareFile, &veyraVersionStr, &veyraVersion, "veyraFirmwareFile is nil" },
        { "node", ".q2f", &nodeFirmwareFile, &nodeVersionStr, &nodeVersion, "nodeFirmwareFile is nil" },
    };
    for (const Family &family : families) {
        *family.file = FirmwareExtensions::GetFirmwareFile(QLatin1String(family.prefix),
                                                           QLatin1String(family.extension));
        // A missing file is logged and the other families are still searched. The version keeps
        // its value, initially 0, and since no unsigned version is below 0, InvokeEditorWindow
        // then offers no update for that family.
        if (family.file->isEmpty()) {
            DebugExtensions::Log(QLatin1String(family.missing));
            continue;
        }
        *family.versionText = FirmwareExtensions::GetVersionStrFromFileName(QFileInfo(*family.file).fileName());
        *family.version = StringConversions::VersionStringToUInt32(*family.versionText);
    }
}

void App::StartReachabilityCheck()
{
    // One checker at a time: while it exists, another call does nothing.
    if (mReachability)
        return;
    auto *checker = new InternetReachabilityChecker(this);
    // The checker's own start delay would push the answer past the hand-over.
    checker->setStartDelay(0);
    connect(checker, &InternetReachabilityChecker::InternetReachable, this, [this](bool reachable) {
        // Stored before the signal goes out, so a slot that reads internetIsReachable sees the new
        // answer.
        internetIsReachable = reachable;
        emit InternetReachabilityKnown(reachable);
    });
    mReachability = checker;
    // Started last, once the connection is in place, so no answer can be missed.
    checker->StartChecking();
}

void App::Closing()
{
    // Editors close while the preferences and the device manager are still there.
    CloseEditorWindows();
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    // A failed save is told to the user but does not stop the device database from being written.
    if (prefs && !prefs->Save()) {
        SystemHooks::Message message;
        message.text = QStringLiteral("Could not save application preferences.");
        SystemHooks::ShowMessage(message);
    }
    if (deviceManager)
        deviceManager->DatabaseWrite();
}

void App::DocumentOpened(const QString &item)
{
    if (!launchComplete) {
        launchDocuments.append(item);
        return;
    }
    OpenOfflineShowFile(item);
}

void App::FinishLaunch()
{
    if (launchComplete)
        return;
    // Documents that arrive while these open are opened directly.
    launchComplete = true;
    // The loop walks its own copy, so launchDocuments can be emptied first and no item is opened
    // twice.
    const QStringList queued = launchDocuments;
    launchDocuments.clear();
    for (const QString &item : queued)
        OpenOfflineShowFile(item);
}

bool App::AppleEventReceived(const QString &eventClass)
{
    return eventClass.compare(QLatin1String("GURL"), Qt::CaseInsensitive) == 0;
}

void App::MenuBarSelected()
{
    // The menu item is usable only while there is a message address to open.
    if (QAction *motd = ActionRegistry::Action(QStringLiteral("HelpShowMOTD")))
        motd->setEnabled(!motdURL.isEmpty());
}

void App::AppearanceChanged()
{
    // A listener may remove itself while it is told.
    const QList<AppearanceListener *> listeners = appearanceNotificationList;
    for (AppearanceListener *listener : listeners)
        listener->AppearanceChanged();
}

void App::AddAppearanceListener(AppearanceListener *listener)
{
    appearanceNotificationList.append(listener);
    // Told once right away, so a new listener starts from the current appearance instead of
    // waiting for the next change.
    listener->AppearanceChanged();
}

void App::RemoveAppearanceListener(AppearanceListener *listener)
{
    // Removes one entry only, so a listener added twice must be removed twice; an unknown one is
    // ignored.
    const qsizetype at = appearanceNotificationList.indexOf(listener);
    if (at >= 0)
        appearanceNotificationList.removeAt(at);
}

bool App::UnhandledException(const QString &error)
{
    // Wraps the text so that both overloads share one reporting path, which returns true.
    return UnhandledException(RuntimeException(error));
}

bool App::UnhandledException(const std::exception &error)
{
    HandleError(error, QString());
    return true;
}

void App::HandleError(const std::exception &error, const QString &context)
{
    Q_UNUSED(context);
    AppWindows::ReportCrash(error);
}
