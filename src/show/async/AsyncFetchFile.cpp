#include "show/async/AsyncFetchFile.h"

#include "common/DebugExtensions.h"
#include "show/async/ShowFileHost.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <utility>

AsyncFetchFile::AsyncFetchFile(FetchFileDelegate delegate, const QString &srcPath_, qint64 maxBytes_,
                               const QVariant &userData_)
    : fetchFileDelegate(std::move(delegate))
    , srcPath(srcPath_)
    , maxBytes(maxBytes_)
    , userData(userData_)
{ }

QString AsyncFetchFile::Description() const
{
    return QStringLiteral("Load ") + srcPath;
}

bool AsyncFetchFile::Execute()
{
    ShowFileHost *window = editorWindow();
    return window && window->RequestFetchFileInto(srcPath, this, this, userData);
}

bool AsyncFetchFile::Begin(qint64 size)
{
    if (!answering())
        return false;
    // A request begun anew starts the file anew.
    mFile.reset();
    mClaim.reset();
    mWritten = 0;
    mPastBound = size > maxBytes;
    if (mPastBound)
        return false;
    QString name;
    {
        // Made unique and private by QTemporaryFile, then held by name: a
        // QTemporaryFile keeps its descriptor even when closed.
        QTemporaryFile made;
        made.setAutoRemove(false);
        if (!made.open()) {
            DebugExtensions::Log(QStringLiteral("Could not make a temporary file for ") + srcPath
                                 + QStringLiteral(": ") + made.errorString());
            return false;
        }
        name = made.fileName();
    }
    std::shared_ptr<QFile> file(new QFile(name), [](QFile *held) {
        held->remove();
        delete held;
    });
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        DebugExtensions::Log(QStringLiteral("Could not open the temporary file for ") + srcPath + QStringLiteral(": ")
                             + file->errorString());
        return false;
    }
    mFile = std::move(file);
    mClaim = std::make_unique<ArchiveExtraction::DiskClaim>(QFileInfo(name).absolutePath());
    // An announced size is taken whole at once: a file its disk cannot hold writes nothing.
    if (size >= 0 && !mClaim->TakeWholeFile(size)) {
        DebugExtensions::Log(QStringLiteral("Could not write the temporary file for ") + srcPath + QStringLiteral(": ")
                             + mClaim->Refusal(QStringLiteral("Downloading it"), srcPath));
        mFile.reset();
        mClaim.reset();
        return false;
    }
    return true;
}

bool AsyncFetchFile::Append(QByteArrayView piece)
{
    if (!answering() || !mFile)
        return false;
    if (mWritten + piece.size() > maxBytes) {
        mPastBound = true;
        return false;
    }
    if (!mClaim->TakeFile(mWritten + piece.size())) {
        DebugExtensions::Log(QStringLiteral("Could not write the temporary file for ") + srcPath + QStringLiteral(": ")
                             + mClaim->Refusal(QStringLiteral("Downloading it"), srcPath));
        return false;
    }
    // Through the file's buffer to the disk before the claim counts it there.
    if (mFile->write(piece.data(), piece.size()) != piece.size() || !mFile->flush()) {
        DebugExtensions::Log(QStringLiteral("Could not write the temporary file for ") + srcPath
                             + QStringLiteral(": ") + mFile->errorString());
        return false;
    }
    // What the file takes of the disk so far is there; the rest of an announced size is still to come.
    mWritten += piece.size();
    mClaim->FileWritten(mWritten);
    return true;
}

void AsyncFetchFile::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{
    if (!answering())
        return;
    // An empty file may come without a piece, and even without a beginning.
    if (!mFile && !Begin(-1)) {
        FILE_ReceiveError(MVWebDAVSocket::kSinkWriteError, srcPath, userData);
        return;
    }
    const std::shared_ptr<QFile> file = std::exchange(mFile, nullptr);
    file->flush();
    mClaim.reset();
    Complete([this, file] {
        if (fetchFileDelegate)
            fetchFileDelegate(srcPath, file, userData, 0);
    });
}

void AsyncFetchFile::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    if (!answering())
        return;
    mFile.reset();
    mClaim.reset();
    const qint64 status = mPastBound ? kPastBound : code;
    Complete([this, status] {
        if (fetchFileDelegate)
            fetchFileDelegate(srcPath, nullptr, userData, status);
    });
}
