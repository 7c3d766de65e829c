// Opening a show in an editor window (a live controller's show or an offline
// archive or folder), the handlers that finish the opening, and the list of
// open editor windows.
#include "app/App.h"

#include "app/AppWindows.h"
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "editor/window/EditorWindow.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/archive/WorkingFolders.h"
#include "show/config/MVShowConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <sys/stat.h>

namespace {

int Ask(SystemHooks::MessageIcon icon, const QString &text, const QString &explanation, const QStringList &buttons,
        int cancel)
{
    SystemHooks::Message message;
    message.icon = icon;
    message.text = text;
    message.explanation = explanation;
    message.buttons = buttons;
    message.cancelButton = cancel;
    return SystemHooks::ShowMessage(message);
}

// The file an offline path names (device and inode); false when it is none.
bool FileIdentity(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat info {};
    if (::stat(QFile::encodeName(StringExtensions::PathStripTrailingSlash(path)).constData(), &info) != 0)
        return false;
    *device = quint64(info.st_dev);
    *inode = quint64(info.st_ino);
    return true;
}

// An offline path's file, read once per lookup.
struct ShowFile
{
    bool identified = false;
    quint64 device = 0;
    quint64 inode = 0;
};

ShowFile IdentityOf(bool offline, const QString &path)
{
    ShowFile file;
    file.identified = offline && FileIdentity(path, &file.device, &file.inode);
    return file;
}

// One show: the same controller, then the same file when both sides know it
// (names differing only in case can be two files), else the path ignoring case.
bool IsShow(const NavigatorEditorWindowListItem &record, const QString &serial, const QString &path,
            const ShowFile &file)
{
    if (record.serialNumber.compare(serial, Qt::CaseInsensitive) != 0)
        return false;
    if (file.identified && record.fileInode != 0)
        return record.fileDevice == file.device && record.fileInode == file.inode;
    return record.showPath.compare(path, Qt::CaseInsensitive) == 0;
}

// Why an item that is not a show, or a show archive that cannot be read, does
// not open: a silent refusal looks as if the program ignored the request.
QString WhyNoShow(const QString &item)
{
    const QFileInfo info(item);
    if (!info.exists())
        return QStringLiteral("There is no file or folder of that name.");
    if (info.isDir())
        return info.isReadable() && info.isExecutable() ? QStringLiteral(
                   "The folder holds no show.cfg: a show is a folder that holds one, or an .mv2 archive.")
                                                        : QStringLiteral("The folder can not be read.");
    return QStringLiteral("It is not a show: a show is an .mv2 archive, or a folder that holds a show.cfg.");
}

void TellNotOpened(const QString &text, const QString &explanation)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    message.text = text;
    message.explanation = explanation;
    SystemHooks::ShowMessage(message);
}

} // namespace

void App::OpenOfflineShowFile(const QString &item)
{
    if (!FileExtensions::IsValidMorvantisProject(item)) {
        AppWindows::Navigator();
        TellNotOpened(QStringLiteral("Could not open \"") + item + QStringLiteral("\"."), WhyNoShow(item));
        return;
    }
    if (!FileExtensions::IsAcceptableName(StringExtensions::PathLeaf(item))) {
        AppWindows::Navigator();
        Ask(SystemHooks::MessageIcon::Stop,
            QStringLiteral("This show file can not be used because its name contains special characters."),
            QStringLiteral("The characters \"+?`:;/\\\" are not allowed."), { QStringLiteral("OK") }, -1);
        return;
    }
    auto device = std::make_shared<Morvantis>();
    device->isRealDevice = false;
    device->localFile = item;
    QString path = item;
    if (StringExtensions::PathExtension(path).compare(QLatin1String("mv2"), Qt::CaseInsensitive) != 0)
        path = StringExtensions::PathForceTrailingSlash(path);
    InvokeEditorWindow(device, path);
}

std::shared_ptr<Morvantis> App::SharedController(Morvantis *device) const
{
    if (!device || !deviceManager)
        return nullptr;
    for (const std::shared_ptr<Device> &known : deviceManager->devices) {
        if (known.get() == device)
            return std::dynamic_pointer_cast<Morvantis>(known);
    }
    return nullptr;
}

void App::InvokeEditorWindow(const std::shared_ptr<Morvantis> &device, const QString &requestedPath)
{
    if (!device)
        throw RuntimeException(QStringLiteral("InvokeEditorWindow: no device"));
    QString path = requestedPath;

    // 1. Firmware too old for editing.
    if (device->isRealDevice && device->onlineState == 3) {
        if (Ask(SystemHooks::MessageIcon::Caution, QStringLiteral("Firmware update required."),
                QStringLiteral("This version of Ostrand Vavazi requires firmware version 5.0 or later.\n\n"
                               "Do you want to upgrade this Morvantis's firmware?"),
                { QStringLiteral("Update Firmware"), QStringLiteral("Cancel") }, 1)
            == 0)
            AppWindows::UpdateFirmware(device);
        return;
    }
    // 2. No SD card.
    if (device->sdCardStatus() == 3) {
        if (Ask(SystemHooks::MessageIcon::Stop, QStringLiteral("There is no SD Card in this Morvantis."),
                QStringLiteral("This Morvantis can not be edited without an SD Card. Try inserting or replacing "
                               "the SD Card and reboot the Morvantis."),
                { QStringLiteral("Reboot Morvantis"), QStringLiteral("Cancel") }, 1)
            == 0)
            device->SendDravish(QStringLiteral("reboot"), nullptr, QVariant(), -1);
        return;
    }
    // 3. Read-only SD card.
    if (device->sdCardStatus() == 2) {
        if (Ask(SystemHooks::MessageIcon::Stop, QStringLiteral("The SD Card in this Morvantis is \"read-only\"."),
                QStringLiteral("The show in this Morvantis can not be edited while the card is in read-only mode. "
                               "Do you want to try to switch it to read-write mode?"),
                { QStringLiteral("Try Switching to Read-Write"), QStringLiteral("Cancel") }, 1)
            == 0)
            device->RequestSetSDCard(1, nullptr, 0);
        return;
    }
    // 4. Still connecting: the wait window repeats the invocation.
    if (device->onlineState == 2) {
        QPointer<App> self(this);
        AppWindows::WaitForConnection(device, path, [self, device, path](QObject *window) {
            if (self)
                self->DeviceBecameConnectedHandler(window, device, path);
        });
        return;
    }
    // 5. Record the request.
    const QString serial = device->serial;
    device->showPath = path;
    // 6. One editor window per show. Offline shows are the same show when
    // their paths name the same file.
    const ShowFile file = IdentityOf(!device->localFile.isEmpty(), path);
    for (const NavigatorEditorWindowListItem &record : std::as_const(mEditorWindowList)) {
        if (!IsShow(record, serial, path, file))
            continue;
        if (record.pingInterface != device->pingInterface) {
            Ask(SystemHooks::MessageIcon::Stop, QStringLiteral("An Editor Window is already open for this Morvantis."),
                QStringLiteral("Only one Editor Window can be open for a single Morvantis at a time."),
                { QStringLiteral("OK") }, -1);
        } else if (record.editorWindow) {
            AppWindows::ShowWindow(record.editorWindow);
        }
        return;
    }
    // 7. Shipped firmware newer than the controller's.
    if (device->localFile.isEmpty()) {
        const quint32 current = quint32(Variant::ToInt64(device->firmware->value()));
        const bool third = DeviceExtensions::IsMorvantis3(device);
        const quint32 shipped = third ? morvantis3Version : morvantis2Version;
        const QString shippedText = third ? morvantis3VersionStr : morvantis2VersionStr;
        if (current < shipped) {
            const int answer = Ask(
                SystemHooks::MessageIcon::Stop,
                QStringLiteral("Do you want to update the firmware on this Morvantis before opening?"),
                QStringLiteral("This Morvantis currently has firmware version ")
                    + StringConversions::UInt32ToVersionString(current)
                    + QStringLiteral(". It is recommended to update this Morvantis to firmware version ") + shippedText
                    + QStringLiteral(" before opening or unexpected behavior may occur."),
                { QStringLiteral("Update"), QStringLiteral("Open Anyway"), QStringLiteral("Cancel") }, 2);
            if (answer == 2)
                return;
            if (answer == 0) {
                AppWindows::UpdateFirmware(device);
                return;
            }
        }
    }
    // 8. An archive opens in a fresh working folder of its own.
    QString bundlePath;
    if (StringExtensions::PathExtension(path).compare(QLatin1String("mv2"), Qt::CaseInsensitive) == 0) {
        if (const QString unreadable = MorvantisProjectArchiver::WhyUnreadable(path); !unreadable.isEmpty()) {
            TellNotOpened(QStringLiteral("Could not open the project archive \"") + path
                              + QStringLiteral("\"."),
                          unreadable);
            return;
        }
        const QString folder = WorkingFolders::Create(path);
        QString why;
        if (!MorvantisProjectArchiver::UnpackProject(path, folder, &why)) {
            if (QFileInfo::exists(folder))
                FileExtensions::DeleteEntireFolder(folder);
            TellNotOpened(
                QStringLiteral("Could not open the project archive \"") + path + QStringLiteral("\"."), why);
            return;
        }
        bundlePath = path;
        path = folder;
    }
    // 9. Read show.cfg; the handlers finish the opening.
    auto *config = new MVShowConfig(device, path, bundlePath);
    config->setParent(this);
    config->setProperty("fileDevice", file.device);
    config->setProperty("fileInode", file.inode);
    connect(config, &MVShowConfig::ConfigLoaded, this, &App::ConfigLoadedHandler);
    connect(config, &MVShowConfig::ConfigError, this, &App::ConfigErrorHandler);
    config->ReadConfig();
}

void App::ConfigLoadedHandler(MVShowConfig *config)
{
    QObject *window = AppWindows::CreateEditorWindow(config->morvantis, config->showPath, config);
    if (!window)
        return;
    // The window owns its configuration from now on.
    config->setParent(window);
    if (auto *editor = qobject_cast<EditorWindow *>(window))
        connect(editor, &EditorWindow::Closed, this, &App::HandleEditorWindowClosed);
    window->setProperty("workingFolder", config->bundlePath.isEmpty() ? QString() : config->showPath);
    window->setProperty("bundlePath", config->bundlePath);
    NavigatorEditorWindowListItem record;
    record.editorWindow = window;
    record.serialNumber = config->morvantis->serial;
    record.showPath = config->bundlePath.isEmpty() ? config->showPath : config->bundlePath;
    record.pingInterface = config->morvantis->pingInterface;
    record.fileDevice = config->property("fileDevice").toULongLong();
    record.fileInode = config->property("fileInode").toULongLong();
    mEditorWindowList.append(record);
    AppWindows::ShowWindow(window);
    if (config->config && config->config->isIncomplete()) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The show.cfg of \"") + record.showPath
                       + QStringLiteral("\" is damaged; the show opened with the settings before the damage.");
        message.explanation = QStringLiteral("Its settings are not written back until they are repaired.");
        SystemHooks::ShowMessage(message);
    }
}

void App::ConfigErrorHandler(MVShowConfig *config, qint64 code)
{
    const std::shared_ptr<Morvantis> device = config->morvantis;
    const QString showPath = config->showPath;
    const QString bundlePath = config->bundlePath;
    const QString failure = config->failure;
    config->deleteLater();
    if (code == 401) {
        ++timerSemaphore;
        AppWindows::AskPassword(device, bundlePath.isEmpty() ? showPath : bundlePath);
        --timerSemaphore;
        // A new invocation unpacks afresh; this opening's folder is not needed.
        if (!bundlePath.isEmpty())
            WorkingFolders::Finish(showPath, bundlePath, false);
        return;
    }
    // Any other failure is told, naming the show: a silent failure looks as
    // if the program ignored the request.
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    const QString shown = bundlePath.isEmpty() ? showPath : bundlePath;
    message.text = QStringLiteral("The show \"") + shown + QStringLiteral("\" could not be opened.");
    // Where the reason is known it is said, naming the file.
    message.explanation = failure.isEmpty()
        ? QStringLiteral("Reading its show.cfg failed (error ") + QString::number(code) + QStringLiteral(").")
        : failure + QLatin1Char('.');
    SystemHooks::ShowMessage(message);
    if (!bundlePath.isEmpty())
        WorkingFolders::Finish(showPath, bundlePath, false);
}

void App::DeviceBecameConnectedHandler(QObject *window, const std::shared_ptr<Morvantis> &connectedDevice,
                                       const QString &connectedPath)
{
    // Closing the wait window drops what the arguments refer to.
    const std::shared_ptr<Morvantis> device = connectedDevice;
    const QString path = connectedPath;
    // The wait window stops first, so its later ticks start nothing; the
    // invocation runs again once its modal loop has ended.
    AppWindows::CloseConnectionWait(window);
    QPointer<App> self(this);
    QTimer::singleShot(0, this, [self, device, path] {
        if (self)
            DebugExtensions::AtTop("InvokeEditorWindow", [&] { self->InvokeEditorWindow(device, path); });
    });
}

QObject *App::EditorWindowForShow(const Morvantis *device, const QString &showPath, const QString &newShowPath)
{
    const QString serial = device ? device->serial : QString();
    // Without a controller the show is an offline one.
    const bool offline = !device || !device->localFile.isEmpty();
    const ShowFile file = IdentityOf(offline, showPath);
    for (NavigatorEditorWindowListItem &record : mEditorWindowList) {
        if (!IsShow(record, serial, showPath, file))
            continue;
        if (!newShowPath.isEmpty()) {
            record.showPath = newShowPath;
            // The record follows the file at its new path; 0 when none is there yet.
            const ShowFile moved = IdentityOf(offline, newShowPath);
            record.fileDevice = moved.device;
            record.fileInode = moved.inode;
        }
        return record.editorWindow;
    }
    return nullptr;
}

void App::CloseEditorWindows()
{
    // However the program ends (the navigator closed, a quit that outran a
    // window's close, the session ending), an editor still open goes through
    // its close, so an offline show's changes reach its archive.
    QList<QPointer<EditorWindow>> editors;
    for (const NavigatorEditorWindowListItem &record : std::as_const(mEditorWindowList))
        editors << qobject_cast<EditorWindow *>(record.editorWindow.data());
    for (const QPointer<EditorWindow> &editor : editors)
        if (editor)
            editor->CloseWindow();
}

void App::HandleEditorWindowClosed(QObject *window)
{
    for (qsizetype i = mEditorWindowList.size() - 1; i >= 0; --i) {
        if (mEditorWindowList[i].editorWindow == window)
            mEditorWindowList.removeAt(i);
    }
}
