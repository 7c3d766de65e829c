#include "tools/transfers/FileDownload.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>
#include <memory>

FileDownload::FileDownload(QObject *parent)
    : QObject(parent)
{
}

FileDownload::~FileDownload()
{
    Discard();
}

void FileDownload::Bound(QNetworkReply *reply)
{
    reply->setReadBufferSize(kReadBytes);
}

qint64 FileDownload::AnnouncedSize(const QNetworkReply *reply)
{
    bool ok = false;
    const qint64 size = reply ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok) : -1;
    return ok && size >= 0 ? size : -1;
}

bool FileDownload::Open(const QString &path, qint64 size)
{
    Discard();
    mBytesTaken = 0;
    mRefusal.clear();
    mName = QFileInfo(path).fileName();
    mClaim = std::make_unique<ArchiveExtraction::DiskClaim>(QFileInfo(path).absolutePath());
    if (size >= 0 && !mClaim->TakeWholeFile(size)) {
        mRefusal = mClaim->Refusal(QStringLiteral("Downloading it"), mName);
        mClaim.reset();
        return false;
    }
    return mWriter.Open(path);
}

bool FileDownload::Write(const char *bytes, qint64 count)
{
    mBytesTaken += count;
    if (mClaim && !mClaim->TakeFile(mBytesTaken)) {
        mRefusal = mClaim->Refusal(QStringLiteral("Downloading it"), mName);
        mWriter.Discard();
        mClaim.reset();
        return false;
    }
    if (!mWriter.Append(QByteArray::fromRawData(bytes, count)))
        return false;
    // What the file takes of the disk so far is there; the rest of an announced size is still to come.
    if (mClaim)
        mClaim->FileWritten(mBytesTaken);
    return mWriter.errorString().isEmpty();
}

bool FileDownload::Take(QIODevice *source)
{
    if (mChunk.isEmpty())
        mChunk.resize(kReadBytes);
    // Straight from the connection to the file through one buffer, so each byte is copied once.
    while (source->bytesAvailable() > 0) {
        const qint64 count = source->read(mChunk.data(), mChunk.size());
        if (count <= 0)
            break;
        if (!Write(mChunk.constData(), count))
            return false;
    }
    return mRefusal.isEmpty() && mWriter.errorString().isEmpty();
}

bool FileDownload::Take(QByteArrayView piece)
{
    return mRefusal.isEmpty() && Write(piece.constData(), piece.size());
}

void FileDownload::Commit()
{
    if (mFlushing)
        return;
    auto promise = std::make_shared<QPromise<Flushed>>();
    auto *watcher = new QFutureWatcher<Flushed>(this);
    mFlushing = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, &FileDownload::FlushEnded);
    watcher->setFuture(promise->future());
    promise->start();
    // The task holds its own handle of the file and nothing of this object, which may go meanwhile.
    QThreadPool::globalInstance()->start([promise, task = mWriter.Flusher(mCheck), flush = mFlush] {
        Flushed result;
        result.ok = flush ? flush(task, &result.reason) : task(&result.reason);
        promise->addResult(result);
        promise->finish();
    });
}

void FileDownload::FlushEnded()
{
    QFutureWatcher<Flushed> *watcher = mFlushing;
    if (!watcher)
        return;
    const Flushed flushed = watcher->result();
    mFlushing = nullptr;
    watcher->deleteLater();
    if (!flushed.ok) {
        mWriter.Discard();
        emit Committed(false, flushed.reason);
        return;
    }
    // Little is left for the commit's own flush: only the rename waits here.
    const bool ok = mWriter.Commit();
    mClaim.reset();
    emit Committed(ok, ok ? QString() : mWriter.errorString());
}

void FileDownload::Discard()
{
    if (mFlushing) {
        // Its result is not wanted; the worker's handle keeps nothing under the file's name.
        delete mFlushing.data();
        mFlushing = nullptr;
    }
    mWriter.Discard();
    mClaim.reset();
    mChunk = QByteArray();
}
