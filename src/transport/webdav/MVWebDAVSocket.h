// The program's own HTTP/1.1 client for the WebDAV share of a show controller's
// SD card, and for the uploads to the device's pages. One socket carries
// exactly one request: it is created by the device's pool (or, for an upload,
// by its window without an owner), sends one request, reports the result to
// the request's listener and then releases itself (and is deleted later). A
// read may go over a connection an earlier read left open (see
// MVWebDAVKeptConnections); every other request connects anew.
#pragma once

#include "common/WeakRef.h"
#include "transport/webdav/MultistatusReader.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <optional>

class MVWebDAVListener;
class MVWebDAVSink;
class MVWebDAVSocketOwner;

class MVWebDAVSocket : public QTcpSocket
{
    Q_OBJECT

public:
    struct ByteRange
    {
        qint64 start = 0;
        qint64 length = 0;
    };
    using HeaderCollection = QList<QPair<QString, QString>>;

    enum class Method { None, Propfind, Get, Put, Delete, Mkcol, Move, Copy, Post };
    // What one request is about; the paths are the caller's, relative to the prefix.
    struct Request
    {
        Method method = Method::None;
        // Every method but MOVE and COPY.
        QString path;
        // MOVE and COPY.
        QString sourcePath;
        QString destinationPath;
    };
    static QByteArray MethodName(Method method);
    // The PROPFIND body of a folder listing (benchmarks send the same one).
    static const QByteArray &ListingQuery();

    // Sound files and cue stream data are loaded whole, so a body must fit in memory.
    static constexpr qint64 kMaxBodyBytes = qint64(1) << 30;
    // Error codes of FILE_ReceiveError besides HTTP statuses and socket errors.
    static constexpr qint64 kConnectionLostError = 102;
    // The request was written but nothing arrived for the no-answer time.
    static constexpr qint64 kNoAnswerError = 110;
    // The device's answer broke HTTP framing (bad sizes, a head over kMaxHeadBytes, a
    // chunk-size line over kMaxChunkLineBytes, or a body over kMaxBodyBytes).
    static constexpr qint64 kProtocolError = 112;
    // The local file of PutFileAtPath could not be read whole.
    static constexpr qint64 kSourceReadError = 113;
    // The sink of GetFileIntoSink did not take the body (or went away).
    static constexpr qint64 kSinkWriteError = 114;
    static constexpr qint64 kPutPieceBytes = 1024 * 1024;
    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    static constexpr qsizetype kMaxChunkLineBytes = 256;
    static constexpr int kDefaultNoAnswerTimeoutMs = 30000;

    // Constructor: the device object that creates the socket and the folder below
    // "/sdcard/" that every path of this socket is relative to.
    MVWebDAVSocket(MVWebDAVSocketOwner *owner, const QString &prefix);
    ~MVWebDAVSocket() override;

    // The requests. Paths are plain text relative to the prefix; none returns a
    // result or waits, except PutDataAtPath with wait.
    void GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData);
    void GetDataForObjectAtPath(const QString &path, const QVariant &object, MVWebDAVListener *listener,
                                const QVariant &userData, std::optional<ByteRange> range = std::nullopt);
    // With wait, returns once the request has been written (or has failed); the
    // listener may then already have been called.
    void PutDataAtPath(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                       const QVariant &userData, std::optional<ByteRange> range = std::nullopt,
                       bool wait = false);
    // PutDataAtPath for a local file, read a piece at a time as the connection
    // takes it: a file of any size costs no more memory than two pieces.
    void PutFileAtPath(const QString &path, const QString &localFile, MVWebDAVListener *listener,
                       const QVariant &userData);
    // A GET whose body goes into sink a piece at a time, whatever its size;
    // only a 200 body reaches it. Once all came, FILE_ReceiveACK of kind Fetched.
    void GetFileIntoSink(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                         const QVariant &userData);
    // A POST to a page of the device outside the share ("/upload.cgi") at
    // address (host, optionally ":" and a port): its body the bytes of body
    // from where it stands (open for reading, owned from here, read a piece at
    // a time as the connection takes them, as PutFileAtPath does); fields go
    // first in the request head. Only a 200 answer's body reaches sink, a piece at a
    // time as it arrives; any other status is the error's code. Once all came,
    // FILE_ReceiveACK of kind Posted. BodySent tells how much has gone, and
    // from the first write on, no byte sent or received for the no-answer time
    // ends it with kNoAnswerError. Sends no credentials when it has no owner.
    void PostToPage(const QString &address, const QString &page, const HeaderCollection &fields,
                    std::unique_ptr<QIODevice> body, MVWebDAVSink *sink, MVWebDAVListener *listener,
                    const QVariant &userData);
    void DeleteFileAtPath(const QString &path, MVWebDAVListener *listener, const QVariant &userData);
    void CreateDirectory(const QString &path, MVWebDAVListener *listener, const QVariant &userData);
    // doNotReplace sends "Overwrite: F", so that an existing destination is kept.
    void MoveFile(const QString &sourcePath, const QString &destinationPath, MVWebDAVListener *listener,
                  const QVariant &userData, bool doNotReplace = false);
    void CopyFile(const QString &sourcePath, const QString &destinationPath, MVWebDAVListener *listener,
                  const QVariant &userData, bool doNotReplace = false);
    void Release();
    // The owner is going away, perhaps from inside one of this socket's own
    // callbacks: the request ends without another word, and the socket is
    // deleted on the next turn of the event loop, once its stack has unwound.
    void Abandon();

    bool released() const { return mReleased; }
    MVWebDAVListener *listener() const;
    const Request &request() const { return mRequest; }
    const HeaderCollection &requestHeaders() const { return mRequestHeaders; }

    // Time without a byte, once the request is written, after which it ends with kNoAnswerError.
    void setNoAnswerTimeout(int ms) { mNoAnswerTimeoutMs = ms; }
    // The no-answer time of sockets created from now on.
    static void setDefaultNoAnswerTimeout(int ms);
    static int defaultNoAnswerTimeoutMs();

    // The user name of the device credentials when none are known (a setting).
    static QString fallbackUserName();
    static void setFallbackUserName(const QString &name);
    // The device credential for a password: Base64 of the account name, ":"
    // and the password's UTF-8 bytes, in one line.
    static QString Credentials(const QString &password);

    static QString HeaderValue(const HeaderCollection &headers, const QString &name);

signals:
    // A POST's body: the bytes the system took so far, of total.
    void BodySent(qint64 sent, qint64 total);

protected:
    virtual void Event_Connected();
    virtual void Event_DataAvailable();
    virtual void Event_Error(QAbstractSocket::SocketError error);
    // Every read of the data event lands here.
    void ReceiveBytes(const QByteArray &bytes);
    // What the no-answer timer does when it fires, now, if it runs: a test
    // passes the no-answer time by hand rather than waiting for the clock.
    void RunOutNoAnswerTime();

private:
    // The request has its answer: nothing the socket hears later answers it again.
    void Answered();
    // One read of what has arrived: a head piece, or the body's bytes.
    void ReadArrived();
    enum class DechunkResult { Incomplete, Complete, Invalid };
    enum class ChunkState { Size, Data, DataEnd, Done };

    void BeginNewRequest(MVWebDAVListener *listener, const QVariant &userData);
    QString MakePath(const QString &path) const;
    // "/sdcard/", the prefix and path joined with one "/" between each.
    QString CardPath(const QString &path) const;
    void SendRequest(Method method, const QString &target, const QByteArray &body, bool wait);
    // MOVE and COPY differ only in their method.
    void SendTransfer(Method method, const QString &sourcePath, const QString &destinationPath,
                      MVWebDAVListener *listener, const QVariant &userData, bool doNotReplace);
    void SetRequestHeader(const QString &name, const QString &value);
    void WriteRequestPacket();
    // The next pieces of the local file, while the connection holds less than one.
    void WriteFilePieces();
    // A POST's progress, and its watch for silence while it sends.
    void BodyMoved();

    void HandleHead(const QByteArray &head);
    void AddBody(QByteArrayView bytes);
    // Reads what has arrived straight into the body, where Dechunk decodes it.
    void ReadChunkedBody();
    void ChunkedBytesAdded(qsizetype from);
    void BodyComplete();
    // GetFileIntoSink: hands what the body holds to the sink and empties it.
    void DeliverToSink();
    bool streaming() const { return mStreaming; }
    qint64 bodySize() const { return mDeliveredBytes + mPartialContent.size(); }
    // Decodes the raw bytes of mPartialContent from index from on in place: chunk
    // data moves down over the framing, and the body ends after the last data byte.
    DechunkResult Dechunk(qsizetype from);
    void HandleHTTPError(qint64 code, const QString &pathText);
    void Fail(qint64 code);
    QString RequestPathText() const;
    void HandleGetData(const QByteArray &body);
    void Acknowledge(qint64 kind);
    bool HandleDirectoryData(const QByteArray &body);
    // A listing's body grew: its whole responses are read as they arrive.
    void ListingArrived();
    void NoteRequestWritten();
    void RestartNoAnswerTimer();
    // Reads only: a kept connection may have been closed by the device, and a read can be sent again.
    bool IsRead() const;
    bool SendOverKeptConnection();
    // The answer is whole: its connection goes to the owner's kept ones when it may carry another read.
    void KeepConnection();
    // A kept connection ended before a byte of the answer came: the read goes again on a new one.
    bool ResendOnNewConnection();

    MVWebDAVSocketOwner *owner() const;

    WeakRef<MVWebDAVListener> mListener;
    WeakRef<MVWebDAVSocketOwner> mOwner;
    QString mLocalPath;
    QVariant mObject;
    QByteArray mPartialContent;
    // A listing's responses, read while the rest of its body arrives.
    std::unique_ptr<MultistatusReader::ListingReader> mListing;
    QString mPrefix;
    QByteArray mPutData;
    std::unique_ptr<QIODevice> mPutFile; // PutFileAtPath's or PostToPage's source, until it is all written
    QString mPutFileName;
    qint64 mPutFileLeft = 0;
    QByteArray mPutPiece;
    // PostToPage: the body bytes handed to the connection, and the whole body's length.
    qint64 mBodyGiven = 0;
    qint64 mBodyTotal = 0;
    bool mStreaming = false; // GetFileIntoSink
    WeakRef<MVWebDAVSink> mSink;
    qint64 mDeliveredBytes = 0;
    HeaderCollection mReceivedHeaders;
    Request mRequest;
    HeaderCollection mRequestHeaders;
    qint64 mResultCode = 0;
    bool mSendDirectoryTerminate = false;
    QVariant mUserData;
    bool mReleased = false;
    QString mHost;
    quint16 mPort = 0;
    bool mOnKeptConnection = false;
    bool mResending = false;
    // HTTP/1.1 without "Connection: close".
    bool mPeerKeepsAlive = false;

    // Response assembly.
    bool mFinished = false;
    bool mHeadRead = false;
    QByteArray mHead;
    bool mChunked = false;
    std::optional<qint64> mExpectedLength; // none: the body ends when the device closes
    bool mBodyComplete = false;
    ChunkState mChunkState = ChunkState::Size;
    QByteArray mChunkLine;
    qint64 mChunkRemaining = 0;
    // The no-answer watch.
    bool mRequestWritten = false;
    int mNoAnswerTimeoutMs;
    QTimer mNoAnswerTimer;
};
