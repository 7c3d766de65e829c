// The windows that move a whole show and the prompt before them, which later
// parts of the program build: the archive and folder upload windows, the
// download window. The password prompt is the navigator's (NavigatorHooks),
// the file choosers the system's.
// Each is one hook; until the real window installs itself a stand-in records
// what it was asked (StandInCalls) and transfers nothing.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class Morvantis;

namespace ShowTransfers {

// UploadBundleWindow or UploadShowWindow, modal with no parent; finished is
// its NotifyUploadFinished, raised only after a complete transfer.
using UploadOpener
    = std::function<void(Morvantis *controller, const QString &item, std::function<void()> finished)>;
// DownloadBundleWindow: the show's folder path on the card and the chosen folder.
using DownloadOpener
    = std::function<void(Morvantis *controller, const QString &showPath, const QString &folder)>;

// What a stand-in was asked: the window's name, the controller and the texts.
struct Call
{
    QString window;
    QPointer<Morvantis> controller;
    QStringList arguments;
};

void SetUploadBundleOpener(UploadOpener opener);
void SetUploadFolderOpener(UploadOpener opener);
void SetDownloadOpener(DownloadOpener opener);
// Back to the stand-ins; the record is emptied.
void ResetAll();

QList<Call> &StandInCalls();

void OpenUploadBundle(Morvantis *controller, const QString &item, std::function<void()> finished);
void OpenUploadFolder(Morvantis *controller, const QString &item, std::function<void()> finished);
void OpenDownload(Morvantis *controller, const QString &showPath, const QString &folder);

} // namespace ShowTransfers
