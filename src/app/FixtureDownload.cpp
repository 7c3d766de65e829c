// One fixture from the maker's fixture web service, downloaded without
// blocking the event loop: the caller waits behind a window-modal progress
// dialog whose Cancel gives none.
#include "app/App.h"

#include "app/FixtureDownload.h"
#include "app/GDTFThread.h"
#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringExtensions.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"
#include "tools/transfers/FileDownload.h"
#include "transport/http/ReplyFailure.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressDialog>
#include <QUrlQuery>

namespace {

const QString kDefaultService = QStringLiteral("https://fixtures.ostrand-vavazi.example");

} // namespace

QString App::FixtureServiceURL()
{
    return PreferencesModule::AddressValue(QStringLiteral("FixtureServiceURL"), kDefaultService);
}

// The file name a Content-Disposition value names, reduced to a plain name.
QString FixtureDownloadFileName(const QString &disposition)
{
    // Used when the header names no file or nothing usable is left of the name.
    const QString fallback = QStringLiteral("unknown_fixture.gdtf");
    const QString key = QStringLiteral("filename=");
    const qsizetype at = disposition.indexOf(key);
    if (disposition.isEmpty() || at < 0)
        return fallback;
    QString name = disposition.mid(at + key.size());
    // A second "filename=" ends the first name: "filename=x.gdtf; filename=y.gdtf" is cut to
    // "x.gdtf; ", and trimming and dropping the semicolon leave "x.gdtf".
    const qsizetype next = name.indexOf(key);
    if (next >= 0)
        name.truncate(next);
    name = name.trimmed();
    name.remove(QLatin1Char('"'));
    // Folders are cut off with either kind of slash, so the result names a file inside the folder
    // it is joined to: "a/b.gdtf" becomes "b.gdtf". Without a slash both searches give -1 and
    // mid(0) keeps the whole name.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    // Also: a name that is only dots, or one that ends a header with ";".
    if (name.endsWith(QLatin1Char(';')))
        name.chop(1);
    // A name like ".." passes the slash cut but means a folder, so it gets the fallback.
    bool onlyDots = true;
    for (const QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (name.isEmpty() || onlyDots)
        return fallback;
    return name;
}

// Starts the request and waits in a local event loop until the file is committed, something fails
// or the user cancels. Other events of the program are handled during that wait, so members may
// have changed when it ends. The result is null after a cancel, a failed download or a file that
// cannot be read as a fixture.
std::shared_ptr<AvailableFixtureDefinition> App::LoadFixtureFromNetwork(qint64 remoteID, QWidget *parent)
{
    QUrl url(FixtureServiceURL() + QStringLiteral("/utils/gdtf/download-fixture"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("rid"), QString::number(remoteID));
    url.setQuery(query);
    QNetworkRequest request(url);
    // Limits the time without any transfer rather than the whole download, so a slow but steady
    // one may go on.
    request.setTransferTimeout(mFixtureStallMs);

    // Declared before the loop and so destroyed after it. The reply belongs to the manager, and
    // the lambdas connected with the loop as context are gone by the time the reply is deleted.
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply = manager.get(request);
    FileDownload::Bound(reply);
    // The range 0 to 0 shows a busy indicator until a total size is known.
    QProgressDialog progress(QStringLiteral("Downloading the fixture…"), QStringLiteral("Cancel"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Fixture Download"));
    progress.setAccessibleName(QStringLiteral("Fixture download"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    QEventLoop loop;
    bool cancelled = false;
    // The body goes to the disk as it comes, never past the disk's reserve.
    FileDownload download;
    QString file;
    QString failure;
    // A non-empty failure is also the flag by which the handlers below know to leave the download
    // alone.
    const auto fail = [&](const QString &why) {
        failure = why;
        download.Discard();
        loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // The signal can come more than once, so the file is opened the first time that the status
        // is 200. With any other status the download stays closed, and readyRead throws the body
        // away.
        if (!file.isEmpty() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return;
        try {
            file = QDir(FileExtensions::GetTemporaryFolder())
                       .filePath(FixtureDownloadFileName(QString::fromUtf8(reply->rawHeader("Content-Disposition"))));
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
            return;
        }
        if (!download.Open(file, FileDownload::AnnouncedSize(reply)))
            fail(download.errorString());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!failure.isEmpty() || !download.isOpen()) {
            reply->skip(reply->bytesAvailable());
            return;
        }
        if (!download.Take(reply.data()))
            fail(download.errorString());
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        if (!failure.isEmpty())
            return;
        // The last bytes are taken before the commit. The loop keeps running here, because the
        // file is complete only when Committed reports it.
        if (download.isOpen() && reply->error() == QNetworkReply::NoError) {
            if (download.Take(reply.data()))
                download.Commit(); // Committed ends the wait
            else
                fail(download.errorString());
            return;
        }
        loop.quit();
    });
    bool committed = false;
    QObject::connect(&download, &FileDownload::Committed, &loop, [&](bool ok, const QString &reason) {
        committed = ok;
        if (!ok)
            failure = reason;
        loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &progress, [&progress](qint64 done, qint64 total) {
        // The total is -1 while the size is unknown, and the indicator then stays busy. The dialog
        // counts in int, so larger sizes are capped.
        if (total > 0) {
            progress.setMaximum(int(std::min<qint64>(total, INT_MAX)));
            progress.setValue(int(std::min<qint64>(done, INT_MAX)));
        }
    });
    // Returns at once, unlike exec; the wait is in the loop on the next line.
    progress.open();
    loop.exec();
    // Closing the dialog would count as Cancel.
    QObject::disconnect(&progress, &QProgressDialog::canceled, &loop, nullptr);
    progress.close();
    if (cancelled || !reply || !failure.isEmpty()) {
        download.Discard();
        if (reply) {
            // abort emits finished, so the handlers are taken off first and none of them runs
            // after the wait.
            reply->disconnect(&loop);
            reply->abort();
        }
        // A cancel leaves failure empty and is not logged.
        if (!failure.isEmpty())
            DebugExtensions::Log(QStringLiteral("LoadFixtureFromNetwork: ") + failure);
        return nullptr;
    }
    reply->deleteLater();
    // Zero when no HTTP answer came at all.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply that stopped half way has its status too.
    if (reply->error() != QNetworkReply::NoError && (status == 0 || ReplyFailure::Stalled(reply->error()))) {
        DebugExtensions::Log(QStringLiteral("LoadFixtureFromNetwork: ")
                             + (ReplyFailure::Stalled(reply->error())
                                    ? ReplyFailure::StallText(QStringLiteral("The fixture service"), mFixtureStallMs)
                                    : reply->errorString()));
        return nullptr;
    }
    // An error status such as 404 ends here without a log entry, as does a 200 whose body broke
    // off before the commit.
    if (status != 200 || !committed)
        return nullptr;
    // The fixture joins the library as it stands now: a loader begun before
    // would publish its older library over it, so it stops, and what it was
    // reading is read here when no library stands yet.
    ++mFixtureLibraryGeneration;
    // Asked before Stop, because the choice of library below depends on whether a loader was at
    // work.
    const bool loading = mFixtureLoader && mFixtureLoader->isRunning();
    if (loading)
        mFixtureLoader->Stop();
    const bool built = !mFixtureLibrary && loading;
    // Three cases: a copy of the library in place, a full build when the stopped loader had not
    // delivered one yet, or an empty library when nothing was loading.
    std::shared_ptr<FixtureLibrary> library
        = mFixtureLibrary ? mFixtureLibrary->Copy() : (built ? FixtureLibrary::Build() : FixtureLibrary::Empty());
    std::shared_ptr<AvailableFixtureDefinition> definition = library->LoadFile(file);
    if (!definition) {
        // The stopped loader will not publish its library any more, so the one built in its place
        // is published even though the new file could not be read.
        if (built)
            PublishFixtureLibrary(library);
        return nullptr;
    }
    definition->source = file;
    library->Add(definition);
    // The new fixture becomes visible to the program here, after the definition has its source and
    // is in the library.
    PublishFixtureLibrary(library);
    return definition;
}
