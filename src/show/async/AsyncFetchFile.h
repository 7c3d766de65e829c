// Loads a file of the show into a temporary file of its own, a piece at a
// time as it arrives: a file of any size costs no more memory than a piece.
// More than maxBytes is not taken: such a file ends with kPastBound; nor more
// than leaves the reserve of the temporary file's disk free
// (ArchiveExtraction::ReserveOf), beside every other writer of the program
// there (a DiskClaim while it loads): such a file ends as a failed write. The
// delegate gets the file (open for reading and writing, its whole contents
// written) with status 0, or none with the failure's code. The file is named,
// so that its holder may close it and open it again; it is removed with its
// last holder.
#pragma once

#include "show/archive/ArchiveExtraction.h"
#include "show/async/AsyncItem.h"
#include "transport/webdav/MVWebDAVSink.h"

#include <QFile>
#include <memory>

class AsyncFetchFile : public AsyncItem, public MVWebDAVSink
{
public:
    AsyncFetchFile(FetchFileDelegate delegate, const QString &srcPath, qint64 maxBytes, const QVariant &userData);

    QString Description() const override;
    bool Execute() override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    bool Begin(qint64 size) override;
    bool Append(QByteArrayView piece) override;

    FetchFileDelegate fetchFileDelegate;
    QString srcPath;
    qint64 maxBytes;
    QVariant userData;

protected:
    QString RequestPath() const override { return srcPath; }

private:
    std::shared_ptr<QFile> mFile;
    qint64 mWritten = 0;
    bool mPastBound = false;
    // Its share of the disk while it loads.
    std::unique_ptr<ArchiveExtraction::DiskClaim> mClaim;
};
