// One HTTP request from the application to a device: a GET of a device page,
// guarded by a reply timer, or a multipart upload of one file whose reply is read
// as progress lines while it arrives. A socket serves exactly one request, answers
// its listener later and then leaves its device's pool (Release); a released
// socket is never used again.
//
// Each socket is its own QNetworkAccessManager, so the eight sockets of a pool
// never wait in one manager's queue of connections to a host. The upload goes
// on the program's own HTTP socket (MVWebDAVSocket's POST), which writes the
// file a large piece at a time as the connection takes it: Qt's manager sent
// a streamed body 16 KiB at a time with a round trip between its threads for
// each piece.
#pragma once

#include "common/WeakRef.h"
#include "transport/http/MVHTTPListener.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QVariant>
#include <memory>

class MVHTTPSocketOwner;
class MVWebDAVSocket;
class QNetworkReply;
class QTimer;

class MVHTTPSocket : public QNetworkAccessManager
{
    Q_OBJECT

public:
    static constexpr int kReplyTimeoutMs = 3000;
    // An upload's reply timer: no byte sent or received for this long ends it with 110.
    static constexpr int kUploadIdleTimeoutMs = 60000;
    // A reply past this size ends with MVHTTPListener::kReplyTooLarge.
    static constexpr qint64 kMaxReplyBytes = qint64(4) << 20;
    static constexpr int kConnectionTimeoutSeconds = 60;
    static const QByteArray kFormBoundary;

    // Constructor: the device whose pool holds the socket.
    explicit MVHTTPSocket(MVHTTPSocketOwner *device);
    ~MVHTTPSocket() override;

    // ---- Requests
    // url is complete, with scheme, host, path and query. answer: what of the
    // answer is the listener's reply (MVHTTPListener::Answer).
    virtual void SendGETRequest(const QString &url, qint64 requestType, MVHTTPListener *listener,
                                const QVariant &userData,
                                MVHTTPListener::Answer answer = MVHTTPListener::Answer::Page);
    virtual void UploadFormData(const QString &url, const QString &fieldName, const QString &fileName,
                                const QByteArray &fileData, MVHTTPListener *listener);
    // The same form with the file's bytes read from file (open for reading,
    // owned from here) while they are sent.
    virtual void UploadFormFile(const QString &url, const QString &fieldName, const QString &fileName,
                                std::unique_ptr<QIODevice> file, MVHTTPListener *listener);
    // Ends the socket's part in the pool; the listener hears nothing more.
    virtual void Release();

    // The program's end: every socket's request still in flight is dropped and
    // each manager's thread stopped and joined; nobody hears of it (no listener,
    // no pool), and no socket starts a request afterwards. Runs when the
    // application object goes (registered by the first socket); a program whose
    // application object outlives main (the benchmarks') calls it before it
    // returns. Sockets live on the main thread, and so does this.
    static void EndEverySocket();

    // ---- Fields
    qint64 index() const { return mIndex; }
    void setIndex(qint64 index) { mIndex = index; }
    MVHTTPListener *listener() const;
    // The URL of the GET request, for the pool's diagnostic listing.
    const QString &url() const { return mURL; }
    bool released() const { return mReleased; }

    // Tests shorten the reply timers; the device always uses kReplyTimeoutMs and kUploadIdleTimeoutMs.
    void setReplyTimeout(int ms);
    void setUploadIdleTimeout(int ms);

    // The multipart body of an upload around the file's bytes, byte for byte.
    static QByteArray FormDataHead(const QString &fieldName, const QString &fileName);
    static QByteArray FormDataTail();

protected:
    // ---- Events of the connection
    // Answers whether realm's name and password were filled in.
    virtual bool Event_AuthenticationRequested(const QString &realm, QString &name, QString &password);
    virtual void Event_ContentReceived(const QString &url, int httpStatus, const QByteArray &body);
    virtual void Event_Error(qint64 errorNumber, const QString &message);
    virtual void Event_ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes,
                                           const QByteArray &newData);
    virtual void TimeoutTimerAction();

private:
    friend struct MVHTTPSocketTestAccess;

    void SetListener(MVHTTPListener *listener);
    // The program's end for this socket (EndEverySocket).
    void EndAtProgramEnd();
    void EndWithError(qint64 code);
    // Every ending of a GET or an upload comes here: the listener hears reply
    // (code 0) or the code, once, and the socket leaves its pool.
    void Tell(const QByteArray &reply, qint64 code);
    // The code a GET's whole answer of this status and body ends with under
    // mAnswer; -1 where it reaches nobody.
    qint64 AnswerCode(int httpStatus, const QByteArray &body) const;
    void Start(QNetworkReply *reply);
    void StopReplyTimer();
    // The reply is over: stops its timer and hands on the last progress lines;
    // false when the socket was released or deleted meanwhile.
    bool EndReply();
    void DropReply();
    void FlushProgressLines(bool final);
    void DecodeProgressString(const QString &line);

    void Reply_ReadyRead();
    void Reply_Finished();
    // The upload's answer: a piece of a 200 reply, and its end (complete, or the error's code).
    bool UploadPiece(QByteArrayView piece);
    void UploadEnded(bool complete, qint64 code);

    // Set by EndEverySocket: a socket made or asked afterwards starts nothing.
    static bool sProgramEnded;

    qint64 mIndex = 0;
    WeakRef<MVHTTPListener> mListener;
    WeakRef<MVHTTPSocketOwner> mDevice;
    bool mReceiveProgress = false;
    MVHTTPListener::Answer mAnswer = MVHTTPListener::Answer::Page;
    qint64 mRequestType = 0;
    QTimer *mTimeoutTimer = nullptr; // a child; dropped by Release
    QString mURL;
    QVariant mUserData;

    QPointer<QNetworkReply> mReply;
    QPointer<MVWebDAVSocket> mUpload;
    QByteArray mBody;
    // The part of an upload's reply after its last LF, until the rest of the line arrives.
    QByteArray mPendingLine;
    bool mReleased = false;
    // The last progress data ended a line: the empty piece after it is a line too.
    bool mProgressEndsLine = false;
    int mUploadIdleTimeoutMs = kUploadIdleTimeoutMs;
};
