// The show commands on a controller's card, shared by the shows pane and the
// navigator: create (then activate), activate, delete and rename a show, and
// the upload's probe of the file channel before the transfer window opens.
// Every request carries a ShowRequest naming its own controller, so a
// completion continues on that controller whatever the caller shows by then;
// every failure (an error code, a reply starting "Error: ", a refused move)
// is told in a message naming the controller and the show, and ends there.
#pragma once

#include "device/controller/Morvantis.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

enum class ShowAction { Create, Switch, Activate, Delete, Rename, Probe };

// The user data of one show request.
struct ShowRequest
{
    QPointer<Morvantis> controller;
    ShowAction action = ShowAction::Create;
    // The show's folder name (Rename: the old one; Probe: the local item).
    QString name;
    // Rename: the new folder name.
    QString newName;
};
Q_DECLARE_METATYPE(ShowRequest)

// Told beyond the request's own caller: a finished upload, whoever started
// it, so the shows pane bound to that controller lists again.
class ShowNotices : public QObject
{
    Q_OBJECT

public:
    static ShowNotices &Shared();

signals:
    void UploadFinished(Morvantis *controller, const QString &item);
};

class ShowCommands : public QObject, public MVHTTPListener, public MVWebDAVListener
{
    Q_OBJECT

public:
    explicit ShowCommands(QObject *parent = nullptr);

    // The window the questions are asked over (none: application-modal).
    void setWindow(QObject *window) { mWindow = window; }

    // "NEW SHOW", then on success "LOAD SHOW" on the same controller.
    bool CreateShow(Morvantis *controller, const QString &name);
    bool ActivateShow(Morvantis *controller, const QString &name);
    bool DeleteShow(Morvantis *controller, const QString &name);
    // Moves the folder without ever replacing one; renaming the active show
    // asks first (answered later). The name has passed the dialog's check.
    void RenameShow(Morvantis *controller, const QString &oldName, const QString &newName);
    // Asks before replacing an existing archive in the folder, then opens the download window.
    void DownloadShow(Morvantis *controller, const QString &showPath, const QString &folder);
    // Probes ".activeshow", then opens the transfer window of the item: a
    // folder (its path ends "/") the folder upload, a file the archive upload.
    // False for an item that is no show; false, and told to the user (naming
    // the show and the controller), when the transfer cannot start.
    bool UploadShow(Morvantis *controller, const QString &item);

    // The Dravish text of a show command: the phrase and the escaped name in quotes.
    static QString CommandText(const QString &phrase, const QString &name);
    // How messages name a controller: its name and address.
    static QString ControllerLabel(Morvantis *controller);
    // A local folder as an upload item: with its trailing "/".
    static QString UploadItem(const QString &path);

    // ---- MVHTTPListener, MVWebDAVListener
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

signals:
    // The controller accepted "LOAD SHOW"; created: it ended a creation.
    void ShowActivated(Morvantis *controller, const QString &name, bool created);
    void ShowDeleted(Morvantis *controller, const QString &name);
    void ShowRenamed(Morvantis *controller, const QString &oldName, const QString &newName);
    // A command failed and was told; the chain ended.
    void CommandFailed(Morvantis *controller, ShowAction action, const QString &name);
    // The transfer window reported a finished upload.
    void UploadFinished(Morvantis *controller, const QString &item);

private:
    bool Send(const ShowRequest &request, const QString &phrase);
    void MoveFolder(const ShowRequest &request);
    void UploadShowPhase2(const ShowRequest &request);
    void TellFailure(const ShowRequest &request, const QString &explanation);

    QPointer<QObject> mWindow;
};
