// Controllers at the device double and recording transfer windows for the
// tests of the show commands, the shows pane and the navigator's show actions.
#pragma once

#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "TestSupport.h"
#include "common/SystemHooks.h"
#include "device/controller/Morvantis.h"
#include "navigator/NavigatorHooks.h"
#include "navigator/shows/ShowTransfers.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <memory>

namespace ShowTest {

inline QString Credentials(const QString &password)
{
    return QString::fromLatin1((QStringLiteral("admin:") + password).toUtf8().toBase64());
}

// A controller that notes its listings and commands in the order they start.
class TracedController : public Morvantis
{
public:
    bool GetDirectoryListingFromPath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData) override
    {
        trace.append(QStringLiteral("LIST ") + basePath + path);
        return Morvantis::GetDirectoryListingFromPath(basePath, path, listener, userData);
    }
    bool SendDravish(const QString &command, MVHTTPListener *listener, const QVariant &userData,
                     qint64 userNumber) override
    {
        trace.append(command);
        return Morvantis::SendDravish(command, listener, userData, userNumber);
    }
    qsizetype Listings() const { return trace.filter(QStringLiteral("LIST shows/")).size(); }

    QStringList trace;
};

// Online at the double's address, holding the double's password.
template<typename C = Morvantis>
std::shared_ptr<C> ControllerAt(const DeviceDouble &device, const QString &name,
                                const QString &serial = QStringLiteral("1000"))
{
    auto controller = std::make_shared<C>();
    controller->deviceName->setValue(name);
    controller->ipAddress->setValue(QStringLiteral("127.0.0.1"));
    controller->externalAddress->setValue(device.address());
    controller->macAddress = QStringLiteral("00:00:00:00:10:") + serial.right(2);
    controller->serial = serial;
    controller->model = 200;
    controller->onlineState = Device::kStateOnline;
    controller->unicastSuccessCounter = 5;
    controller->setHttpAuthCache(Credentials(QStringLiteral("secret")));
    return controller;
}

// A folder on the double's card, below "shows/".
inline bool MakeShow(const DeviceDouble &device, const QString &name)
{
    return QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows/") + name);
}

inline bool WriteFile(const QString &path, const QByteArray &data = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The Dravish commands the double received, in arrival order.
inline QStringList Commands(const DeviceDouble &device)
{
    QStringList commands;
    for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
        if (entry.value(QStringLiteral("path")).toString() == QLatin1String("/exe.cgi"))
            commands.append(entry.value(QStringLiteral("command")).toString());
    return commands;
}

inline bool WaitForCommands(const DeviceDouble &device, qsizetype count, int timeoutMs = TestSupport::kProgramWaitMs)
{
    return TestSupport::waitFor([&] { return Commands(device).size() >= count; }, timeoutMs);
}

// The transfer windows and the password prompt as a test sees them.
class RecordingTransfers
{
public:
    struct Upload
    {
        QString window;
        Morvantis *controller;
        QString item;
        std::function<void()> finished;
    };

    RecordingTransfers()
    {
        ShowTransfers::SetUploadBundleOpener(
            [this](Morvantis *c, const QString &item, std::function<void()> done) {
                uploads.append({ QStringLiteral("UploadBundleWindow"), c, item, std::move(done) });
            });
        ShowTransfers::SetUploadFolderOpener(
            [this](Morvantis *c, const QString &item, std::function<void()> done) {
                uploads.append({ QStringLiteral("UploadShowWindow"), c, item, std::move(done) });
            });
        ShowTransfers::SetDownloadOpener([this](Morvantis *c, const QString &path, const QString &folder) {
            downloads.append({ QStringLiteral("DownloadBundleWindow"), c, path + u'|' + folder, nullptr });
        });
        NavigatorHooks::SetPasswordPrompt([this](Morvantis *c, const QString &) {
            ++prompts;
            semaphoreInPrompt = semaphore;
            if (password.isEmpty())
                return false;
            c->setHttpAuthCache(Credentials(password));
            return true;
        });
        NavigatorHooks::SetTimerSemaphoreAdjuster([this](int delta) { semaphore += delta; });
        SystemHooks::SetFileChooser([this](const SystemHooks::FileChooser &d) { return Choose(d); });
    }
    ~RecordingTransfers()
    {
        ShowTransfers::ResetAll();
        NavigatorHooks::ResetAll();
        SystemHooks::SetFileChooser([](const SystemHooks::FileChooser &) { return QString(); });
    }
    RecordingTransfers(const RecordingTransfers &) = delete;
    RecordingTransfers &operator=(const RecordingTransfers &) = delete;

    bool WaitForUploads(qsizetype count, int timeoutMs = TestSupport::kProgramWaitMs)
    {
        return TestSupport::waitFor([&] { return uploads.size() >= count; }, timeoutMs);
    }

    QList<Upload> uploads;
    QList<Upload> downloads;
    QList<SystemHooks::FileChooser> dialogs;
    QString chosen; // what the next chooser answers; empty: Cancel
    QString password; // what the prompt stores; empty: Cancel
    int prompts = 0;
    int semaphore = 0;
    int semaphoreInPrompt = -1;

private:
    QString Choose(const SystemHooks::FileChooser &dialog)
    {
        dialogs.append(dialog);
        return chosen;
    }
};

} // namespace ShowTest
