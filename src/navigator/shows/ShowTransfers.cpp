#include "navigator/shows/ShowTransfers.h"

#include "device/controller/Morvantis.h"

namespace ShowTransfers {

namespace {

struct Hooks
{
    UploadOpener uploadBundle;
    UploadOpener uploadFolder;
    DownloadOpener download;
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

} // namespace ShowTransfers
