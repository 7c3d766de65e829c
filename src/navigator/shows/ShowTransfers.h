// The windows that move a whole show and the prompt before them, which later
// parts of the program build: the archive and folder upload windows, the
// download window, the controller's password prompt and the file choosers.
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
// PasswordWindow for the controller: true when OK stored the new credentials.
using PasswordPrompt = std::function<bool(Morvantis *controller)>;
// App.timerSemaphore: +1 while a prompt is open, -1 after.
using TimerSemaphore = std::function<void(int delta)>;

struct ChooserDialog
{
    QString title;
    QString prompt;
    QString actionButton;
    QString filter; // a Qt name filter, empty for any file
};
// The chosen file or folder, empty for Cancel.
using Chooser = std::function<QString(const ChooserDialog &dialog)>;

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
void SetPasswordPrompt(PasswordPrompt prompt);
void SetTimerSemaphore(TimerSemaphore semaphore);
void SetChoosers(Chooser openFile, Chooser folder);
// Back to the stand-ins; the record is emptied.
void ResetAll();

QList<Call> &StandInCalls();

void OpenUploadBundle(Morvantis *controller, const QString &item, std::function<void()> finished);
void OpenUploadFolder(Morvantis *controller, const QString &item, std::function<void()> finished);
void OpenDownload(Morvantis *controller, const QString &showPath, const QString &folder);
// Raises the timer semaphore around the prompt.
bool AskPassword(Morvantis *controller);
QString ChooseOpenFile(const ChooserDialog &dialog);
QString ChooseFolder(const ChooserDialog &dialog);

} // namespace ShowTransfers
