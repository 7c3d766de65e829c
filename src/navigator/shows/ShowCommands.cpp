#include "navigator/shows/ShowCommands.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "device/DravishStrings.h"
#include "device/controller/Morvantis.h"
#include "navigator/NavigatorHooks.h"
#include "navigator/shows/ShowTransfers.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kShowsFolder = QStringLiteral("shows/");
constexpr qint64 kNoReplace = 412;

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString Verb(const ShowRequest &request)
{
    switch (request.action) {
    case ShowAction::Create:
        return QStringLiteral("created");
    case ShowAction::Switch:
    case ShowAction::Activate:
        return QStringLiteral("activated");
    case ShowAction::Delete:
        return QStringLiteral("deleted");
    case ShowAction::Rename:
        return QStringLiteral("renamed to ") + Quoted(request.newName);
    case ShowAction::Probe:
        return QStringLiteral("uploaded");
    }
    return QString();
}

QString CodeExplanation(qint64 code)
{
    if (code == MVHTTPListener::kReplyTimedOut)
        return QStringLiteral("The controller did not answer (error 110).");
    return QStringLiteral("The controller answered with error %1.").arg(code);
}

} // namespace

ShowNotices &ShowNotices::Shared()
{
    static ShowNotices notices;
    return notices;
}

ShowCommands::ShowCommands(QObject *parent)
    : QObject(parent)
{ }

QString ShowCommands::CommandText(const QString &phrase, const QString &name)
{
    return phrase + QStringLiteral(" \"") + DravishStrings::Escape(name) + u'"';
}

QString ShowCommands::ControllerLabel(Morvantis *controller)
{
    if (!controller)
        return QString();
    const QString name = controller->deviceName ? controller->deviceName->value().toString() : QString();
    const QString address = controller->GetPreferredAddress();
    if (address.isEmpty())
        return name;
    return name.isEmpty() ? address : name + QStringLiteral(" (") + address + u')';
}

QString ShowCommands::UploadItem(const QString &path)
{
    if (!path.isEmpty() && !StringExtensions::PathIsDirectory(path) && QFileInfo(path).isDir())
        return path + u'/';
    return path;
}

// ---- Commands

bool ShowCommands::Send(const ShowRequest &request, const QString &phrase)
{
    if (!request.controller)
        return false;
    return request.controller->SendDravish(CommandText(phrase, request.name), this,
                                           QVariant::fromValue(request), -1);
}

bool ShowCommands::CreateShow(Morvantis *controller, const QString &name)
{
    return Send({ controller, ShowAction::Create, name, {} }, QStringLiteral("NEW SHOW"));
}

bool ShowCommands::ActivateShow(Morvantis *controller, const QString &name)
{
    return Send({ controller, ShowAction::Activate, name, {} }, QStringLiteral("LOAD SHOW"));
}

bool ShowCommands::DeleteShow(Morvantis *controller, const QString &name)
{
    if (name.isEmpty())
        return false;
    return Send({ controller, ShowAction::Delete, name, {} }, QStringLiteral("DELETE SHOW"));
}

void ShowCommands::RenameShow(Morvantis *controller, const QString &oldName, const QString &newName)
{
    if (!controller || oldName.isEmpty() || newName.isEmpty())
        return;
    const ShowRequest request { controller, ShowAction::Rename, oldName, newName };
    const QString active = StringExtensions::PathLeaf(controller->activeShowPath());
    if (!controller->isRealDevice || oldName.compare(active, Qt::CaseInsensitive) != 0) {
        MoveFolder(request);
        return;
    }
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Stop;
    question.text = QStringLiteral("Do you want to rename the currently active show file?");
    question.explanation = QStringLiteral("Renaming the currently active show file will cause the show file "
                                          "to be reloaded, which will interrupt "
                                          "running cues and reset the show's state.");
    // Cancel first: a question nobody answers renames nothing.
    question.buttons = QStringList { QStringLiteral("Cancel"), QStringLiteral("Reload Show") };
    question.cancelButton = 0;
    QPointer<ShowCommands> self(this);
    SystemHooks::ShowWindowMessage(question, mWindow, [self, request](int answer) {
        if (self && request.controller && answer == 1)
            self->MoveFolder(request);
    });
}

void ShowCommands::MoveFolder(const ShowRequest &request)
{
    Morvantis *controller = request.controller;
    if (!controller)
        return;
    if (controller->isRealDevice) {
        controller->RequestMoveFile(kShowsFolder, request.name + u'/', request.newName + u'/', this,
                                    QVariant::fromValue(request), true);
        return;
    }
    // An offline show is its own folder: it is renamed beside itself.
    const QString folder = StringExtensions::PathStripTrailingSlash(controller->localFile);
    DebugExtensions::Assert(StringExtensions::PathLeaf(folder) == request.name,
                            QStringLiteral("The offline show is not the folder renamed"));
    const QString parent = StringExtensions::PathDir(folder);
    controller->RequestMoveFile(QString(), parent + request.name, parent + request.newName, this,
                                QVariant::fromValue(request), true);
}

void ShowCommands::DownloadShow(Morvantis *controller, const QString &showPath, const QString &folder)
{
    if (!controller || folder.isEmpty())
        return;
    const QString archive = StringExtensions::PathLeaf(showPath) + QStringLiteral(".mv2");
    const QPointer<Morvantis> target(controller);
    if (!QFileInfo::exists(QDir(folder).filePath(archive))) {
        ShowTransfers::OpenDownload(controller, showPath, folder);
        return;
    }
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Stop;
    question.text
        = QStringLiteral("A file with the name \"%1\" already exists in this location.  Do you want to "
                         "replace it?")
              .arg(archive);
    question.buttons = QStringList { QStringLiteral("Cancel"), QStringLiteral("Replace") };
    question.cancelButton = 0;
    SystemHooks::ShowWindowMessage(question, mWindow, [target, showPath, folder](int answer) {
        if (target && answer == 1)
            ShowTransfers::OpenDownload(target, showPath, folder);
    });
}

bool ShowCommands::UploadShow(Morvantis *controller, const QString &item)
{
    if (!controller)
        return false;
    const ShowRequest request { controller, ShowAction::Probe, UploadItem(item), {} };
    // A dropped item that is no show would otherwise vanish without a word.
    if (!FileExtensions::IsValidMorvantisProject(request.name)) {
        TellFailure(request, QStringLiteral("It is neither a show folder (one holding a show.cfg) nor a show "
                                            "archive (.mv2)."));
        return false;
    }
    if (controller->RequestLoadFile(kShowsFolder, QStringLiteral(".activeshow"), this, QVariant::fromValue(request)))
        return true;
    TellFailure(request, QStringLiteral("No connection to the controller could be started: it may be busy with "
                                        "other transfers or out of reach. Try again in a moment."));
    return false;
}

void ShowCommands::UploadShowPhase2(const ShowRequest &request)
{
    Morvantis *controller = request.controller;
    if (!controller)
        return;
    QPointer<ShowCommands> self(this);
    const QString item = request.name;
    const QPointer<Morvantis> target(controller);
    auto finished = [self, target, item] {
        if (!target)
            return;
        if (self)
            emit self->UploadFinished(target, item);
        emit ShowNotices::Shared().UploadFinished(target, item);
    };
    // A folder always goes the folder way, whatever its name ends with.
    if (StringExtensions::PathIsDirectory(item))
        ShowTransfers::OpenUploadFolder(controller, item, finished);
    else
        ShowTransfers::OpenUploadBundle(controller, item, finished);
}

void ShowCommands::TellFailure(const ShowRequest &request, const QString &explanation)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    const QString controller = Quoted(ControllerLabel(request.controller));
    if (request.action == ShowAction::Probe)
        message.text = QStringLiteral("The show %1 could not be uploaded to %2.")
                           .arg(Quoted(StringExtensions::PathLeaf(request.name)), controller);
    else
        message.text = QStringLiteral("The show %1 could not be %2 on %3.")
                           .arg(Quoted(request.name), Verb(request), controller);
    message.explanation = explanation;
    SystemHooks::ShowWindowMessage(message, mWindow, nullptr);
    emit CommandFailed(request.controller, request.action, request.name);
}

// ---- Completions

void ShowCommands::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &userData,
                                        qint64 errorCode)
{
    if (userData.metaType() != QMetaType::fromType<ShowRequest>())
        return;
    ShowRequest request = userData.value<ShowRequest>();
    if (!request.controller)
        return;
    if (errorCode != 0) {
        TellFailure(request, CodeExplanation(errorCode));
        return;
    }
    if (DravishStrings::IsErrorReply(reply)) {
        const QString said = QString::fromUtf8(reply).trimmed();
        if (request.action == ShowAction::Create) {
            SystemHooks::Message message;
            message.icon = SystemHooks::MessageIcon::Stop;
            message.text = QStringLiteral("A show with that name already exists.");
            message.explanation
                = QStringLiteral("%1 did not create the show %2: %3")
                      .arg(Quoted(ControllerLabel(request.controller)), Quoted(request.name), said);
            SystemHooks::ShowWindowMessage(message, mWindow, nullptr);
            emit CommandFailed(request.controller, request.action, request.name);
            return;
        }
        TellFailure(request, said);
        return;
    }
    switch (request.action) {
    case ShowAction::Create:
        // The new show becomes the active one, on the controller that made it.
        request.action = ShowAction::Switch;
        Send(request, QStringLiteral("LOAD SHOW"));
        break;
    case ShowAction::Switch:
    case ShowAction::Activate:
        emit ShowActivated(request.controller, request.name, request.action == ShowAction::Switch);
        break;
    case ShowAction::Delete:
        emit ShowDeleted(request.controller, request.name);
        break;
    case ShowAction::Rename:
    case ShowAction::Probe:
        break;
    }
}

void ShowCommands::FILE_ReceiveACK(const QString &, qint64, const QVariant &userData)
{
    if (userData.metaType() != QMetaType::fromType<ShowRequest>())
        return;
    const ShowRequest request = userData.value<ShowRequest>();
    if (request.action == ShowAction::Rename && request.controller)
        emit ShowRenamed(request.controller, request.name, request.newName);
}

void ShowCommands::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                             const QVariant &)
{ }

void ShowCommands::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (userData.metaType() != QMetaType::fromType<ShowRequest>()) {
        DebugExtensions::Log(QStringLiteral("Error = %1 for %2").arg(code).arg(path));
        return;
    }
    const ShowRequest request = userData.value<ShowRequest>();
    if (!request.controller)
        return;
    if (request.action == ShowAction::Rename) {
        TellFailure(request,
                    code == kNoReplace ? QStringLiteral("A show with that name already exists.")
                                       : CodeExplanation(code));
        return;
    }
    if (request.action != ShowAction::Probe)
        return;
    if (code == 401) {
        const QPointer<Morvantis> controller = request.controller;
        bool entered = false;
        {
            // Discovery pauses while the prompt is open, however it ends.
            const NavigatorHooks::DiscoveryPause pause;
            entered = NavigatorHooks::AskPassword(controller, QString());
        }
        if (entered && controller)
            UploadShow(controller, request.name);
        return;
    }
    if (code == 404) {
        // Authenticated, and no show is active on the card: the upload goes on.
        QTimer::singleShot(1, this, [this, request] { UploadShowPhase2(request); });
        return;
    }
    TellFailure(request, CodeExplanation(code));
}

void ShowCommands::FILE_ReceiveObjectData(const QVariant &, const QVariant &userData)
{
    if (userData.metaType() != QMetaType::fromType<ShowRequest>())
        return;
    const ShowRequest request = userData.value<ShowRequest>();
    if (request.action == ShowAction::Probe && request.controller)
        QTimer::singleShot(1, this, [this, request] { UploadShowPhase2(request); });
}
