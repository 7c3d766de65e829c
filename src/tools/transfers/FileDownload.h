// The one way a download reaches the disk: the body of a reply is read a piece
// at a time (never more than kReadBytes held) into the atomic writer, and the
// commit's flush runs on a worker thread, so the window keeps answering while
// the disk catches up. The file takes its name only after a successful flush
// (and the check of its contents, when one is set),
// back on the window's thread, and only if nothing discarded it meanwhile.
// A download never takes the reserve of the disk it goes to
// (ArchiveExtraction::ReserveOf), beside every other writer of the program
// there (one DiskClaim from Open to the end): a peer that sends without end
// is stopped there, and what came of it is removed.
#pragma once

#include "common/files/FileExtensions.h"
#include "show/archive/ArchiveExtraction.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QIODevice;
class QNetworkReply;

class FileDownload : public QObject
{
    Q_OBJECT

public:
    // What the connection holds before it waits for the file to catch up, and the
    // most taken from it at once: a large file costs no more memory than this.
    static constexpr qint64 kReadBytes = 1024 * 1024;
    // Runs on the worker thread in place of flush: for tests (a slow or failing disk).
    using Flush = std::function<bool(const FileExtensions::AtomicFileWriter::FlushTask &flush, QString *error)>;

    explicit FileDownload(QObject *parent = nullptr);
    ~FileDownload() override;

    // Bounds what the reply holds before it is read.
    static void Bound(QNetworkReply *reply);
    // size: what the reply announced (its Content-Length), -1 when it did not.
    // A file of that size is taken of the disk at once: one it cannot hold is
    // refused here, with what it needs, before a byte is written.
    bool Open(const QString &path, qint64 size = -1);
    // The size reply announced, -1 when it announced none.
    static qint64 AnnouncedSize(const QNetworkReply *reply);
    // Moves what source holds into the file; false once a piece did not reach it.
    bool Take(QIODevice *source);
    // One piece the device's file channel handed over.
    bool Take(QByteArrayView piece);
    // Flushes on the worker thread, then renames: Committed follows, on this thread.
    void Commit();
    // Drops what came (the old file, or none, stays), a commit under way included.
    void Discard();
    bool isOpen() const { return mWriter.isOpen(); }
    bool isCommitting() const { return bool(mFlushing); }
    qint64 bytesTaken() const { return mBytesTaken; }
    // The user's explanation when the reserve stopped it, else the writer's reason.
    QString errorString() const { return mRefusal.isEmpty() ? mWriter.errorString() : mRefusal; }

    void setFlush(Flush flush) { mFlush = std::move(flush); }
    // Read on the worker thread after the flush: a file that fails it is not committed.
    void setCheck(FileExtensions::AtomicFileWriter::ContentCheck check) { mCheck = std::move(check); }

signals:
    void Committed(bool ok, const QString &reason);

private:
    struct Flushed
    {
        bool ok = false;
        QString reason;
    };
    void FlushEnded();
    bool Write(const char *bytes, qint64 count);

    FileExtensions::AtomicFileWriter mWriter;
    QByteArray mChunk; // the one buffer each piece passes through on its way to the file
    qint64 mBytesTaken = 0;
    // Its share of the disk, from Open until the file is committed or dropped.
    std::unique_ptr<ArchiveExtraction::DiskClaim> mClaim;
    QString mName;
    QString mRefusal;
    Flush mFlush;
    FileExtensions::AtomicFileWriter::ContentCheck mCheck;
    QPointer<QFutureWatcher<Flushed>> mFlushing;
};
