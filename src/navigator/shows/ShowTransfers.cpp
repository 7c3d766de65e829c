#include "navigator/shows/ShowTransfers.h"

#include "device/controller/Morvantis.h"

namespace ShowTransfers {

namespace {

struct Hooks
{
    UploadOpener uploadBundle;
    UploadOpener uploadFolder;
    DownloadOpener download;
    PasswordPrompt password;
    TimerSemaphore semaphore;
    Chooser openFile;
    Chooser folder;
};

Hooks &hooks()
{
    static Hooks instance;
    return instance;
}

void Record(const QString &window, Morvantis *controller, const QStringList &arguments)
{
    StandInCalls().append({ window, QPointer<Morvantis>(controller), arguments });
}

} // namespace

void SetUploadBundleOpener(UploadOpener opener)
{
    hooks().uploadBundle = std::move(opener);
}
void SetUploadFolderOpener(UploadOpener opener)
{
    hooks().uploadFolder = std::move(opener);
}
void SetDownloadOpener(DownloadOpener opener)
{
    hooks().download = std::move(opener);
}
void SetPasswordPrompt(PasswordPrompt prompt)
{
    hooks().password = std::move(prompt);
}
void SetTimerSemaphore(TimerSemaphore semaphore)
{
    hooks().semaphore = std::move(semaphore);
}

void SetChoosers(Chooser openFile, Chooser folder)
{
    hooks().openFile = std::move(openFile);
    hooks().folder = std::move(folder);
}

void ResetAll()
{
    hooks() = Hooks();
    StandInCalls().clear();
}

QList<Call> &StandInCalls()
{
    static QList<Call> calls;
    return calls;
}

void OpenUploadBundle(Morvantis *controller, const QString &item, std::function<void()> finished)
{
    if (hooks().uploadBundle)
        hooks().uploadBundle(controller, item, std::move(finished));
    else
        Record(QStringLiteral("UploadBundleWindow"), controller, { item });
}

void OpenUploadFolder(Morvantis *controller, const QString &item, std::function<void()> finished)
{
    if (hooks().uploadFolder)
        hooks().uploadFolder(controller, item, std::move(finished));
    else
        Record(QStringLiteral("UploadShowWindow"), controller, { item });
}

void OpenDownload(Morvantis *controller, const QString &showPath, const QString &folder)
{
    if (hooks().download)
        hooks().download(controller, showPath, folder);
    else
        Record(QStringLiteral("DownloadBundleWindow"), controller, { showPath, folder });
}

bool AskPassword(Morvantis *controller)
{
    if (!hooks().password) {
        Record(QStringLiteral("PasswordWindow"), controller, {});
        return false;
    }
    // Discovery pauses while the prompt is open, however it ends.
    struct Pause
    {
        Pause() { Adjust(1); }
        ~Pause() { Adjust(-1); }
        static void Adjust(int delta)
        {
            if (hooks().semaphore)
                hooks().semaphore(delta);
        }
    } pause;
    return hooks().password(controller);
}

QString ChooseOpenFile(const ChooserDialog &dialog)
{
    if (hooks().openFile)
        return hooks().openFile(dialog);
    Record(QStringLiteral("OpenFileDialog"), nullptr, { dialog.title, dialog.prompt, dialog.actionButton });
    return QString();
}

QString ChooseFolder(const ChooserDialog &dialog)
{
    if (hooks().folder)
        return hooks().folder(dialog);
    Record(QStringLiteral("FolderDialog"), nullptr, { dialog.title, dialog.prompt, dialog.actionButton });
    return QString();
}

} // namespace ShowTransfers
