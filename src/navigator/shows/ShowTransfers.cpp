#include "navigator/shows/ShowTransfers.h"

#include "common/HookTable.h"
#include "device/controller/Morvantis.h"

namespace ShowTransfers {

namespace {

void Record(const QString &window, Morvantis *controller, const QStringList &arguments)
{
    StandInCalls().append({ window, QPointer<Morvantis>(controller), arguments });
}

struct Hooks
{
    UploadOpener uploadBundle;
    UploadOpener uploadFolder;
    DownloadOpener download;
};

Hooks Defaults()
{
    Hooks hooks;
    hooks.uploadBundle = [](Morvantis *controller, const QString &item, const std::function<void()> &) {
        Record(QStringLiteral("UploadBundleWindow"), controller, { item });
    };
    hooks.uploadFolder = [](Morvantis *controller, const QString &item, const std::function<void()> &) {
        Record(QStringLiteral("UploadShowWindow"), controller, { item });
    };
    hooks.download = [](Morvantis *controller, const QString &showPath, const QString &folder) {
        Record(QStringLiteral("DownloadBundleWindow"), controller, { showPath, folder });
    };
    return hooks;
}

using Table = HookTable<Hooks, Defaults>;

} // namespace

void SetUploadBundleOpener(UploadOpener opener)
{
    Table::Install(&Hooks::uploadBundle, std::move(opener));
}
void SetUploadFolderOpener(UploadOpener opener)
{
    Table::Install(&Hooks::uploadFolder, std::move(opener));
}
void SetDownloadOpener(DownloadOpener opener)
{
    Table::Install(&Hooks::download, std::move(opener));
}
void ResetAll()
{
    Table::Reset();
    StandInCalls().clear();
}

QList<Call> &StandInCalls()
{
    static QList<Call> calls;
    return calls;
}

void OpenUploadBundle(Morvantis *controller, const QString &item, std::function<void()> finished)
{
    Table::Current().uploadBundle(controller, item, std::move(finished));
}

void OpenUploadFolder(Morvantis *controller, const QString &item, std::function<void()> finished)
{
    Table::Current().uploadFolder(controller, item, std::move(finished));
}

void OpenDownload(Morvantis *controller, const QString &showPath, const QString &folder)
{
    Table::Current().download(controller, showPath, folder);
}

} // namespace ShowTransfers
