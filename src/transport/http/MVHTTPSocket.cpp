#include "transport/http/MVHTTPSocket.h"

#include "common/DebugExtensions.h"
#include "transport/http/FormBodyDevice.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/http/MVHTTPSocketOwner.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSink.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

const QByteArray MVHTTPSocket::kFormBoundary = QByteArrayLiteral("--0xGzEgVjAlPtZzL");
bool MVHTTPSocket::sProgramEnded = false;

namespace {

// A leading decimal number as the devices write it (blanks
// skipped, sign, fraction and exponent read; 0 when the text does not begin with
// a number), its fraction dropped.
qint64 leadingNumber(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
        ++i;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
            ++i;
        return i - from;
    };
    qsizetype count = digits();
    if (i < bytes.size() && bytes[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0;
    qsizetype end = i;
    if (i < bytes.size() && (bytes[i] == 'e' || bytes[i] == 'E')) {
        ++i;
        if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    bool ok = false;
    const double value = std::trunc(bytes.mid(start, end - start).toDouble(&ok));
    if (!ok && !std::isinf(value))
        return 0;
    // Numbers beyond the 64-bit range stop at its ends.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// A 4xx or 5xx answer is a reply with its page. A failure of the connection (the
// errors below 200, a reply cut short) or of HTTP framing is not.
bool isTransportFailure(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    return error != QNetworkReply::NoError && (int(error) < 200 || error == QNetworkReply::ProtocolFailure);
}

// The upload's answers from its own socket, handed on to the HTTP socket. A
// QObject child of it, so that the upload socket hears nothing once it has gone.
class UploadAnswers : public QObject, public MVWebDAVListener, public MVWebDAVSink
{
public:
    explicit UploadAnswers(QObject *parent)
        : QObject(parent)
    { }
    std::function<bool(QByteArrayView)> piece;
    // complete, or the error's code (a refused connection's is 0).
    std::function<void(bool complete, qint64 code)> ended;

    bool Begin(qint64) override { return true; }
    bool Append(QByteArrayView bytes) override { return piece(bytes); }
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { ended(true, 0); }
    void FILE_ReceiveError(qint64 code, const QString &, const QVariant &) override { ended(false, code); }
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                   const QVariant &) override
    { }
    void FILE_ReceiveObjectData(const QVariant &, const QVariant &) override { }
};

// The number a listener is told for a failed upload connection: the network
// error numbers the listeners know (a refused connection is never 0, success).
qint64 UploadErrorNumber(qint64 code)
{
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
    case MVWebDAVSocket::kConnectionLostError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case MVWebDAVSocket::kNoAnswerError:
        return MVHTTPListener::kReplyTimedOut;
    case MVWebDAVSocket::kProtocolError:
        return QNetworkReply::ProtocolFailure;
    case MVWebDAVSocket::kSourceReadError:
        return QNetworkReply::UnknownContentError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

// Every socket not yet deleted, for the program's end. Never freed: a socket
// that goes with a static device leaves it during the exit handlers.
std::vector<MVHTTPSocket *> &liveSockets()
{
    static auto *sockets = new std::vector<MVHTTPSocket *>;
    return *sockets;
}

} // namespace

MVHTTPSocket::MVHTTPSocket(MVHTTPSocketOwner *device)
    : mDevice(device)
{
    // A manager's thread still starting a request while the exit handlers run
    // reads Qt's static data after it was freed (the accepted encodings the
    // request's header joins): the program's end stops every thread first.
    static const bool endRegistered = [] {
        qAddPostRoutine(&MVHTTPSocket::EndEverySocket);
        return true;
    }();
    Q_UNUSED(endRegistered);
    liveSockets().push_back(this);
    mReleased = sProgramEnded;

    // The device's answer to a request is the answer, a redirect included.
    setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    mTimeoutTimer = new QTimer(this);
    mTimeoutTimer->setSingleShot(true);
    // A coarse timer may fire 5 % early and drop a reply inside the limit.
    mTimeoutTimer->setTimerType(Qt::PreciseTimer);
    mTimeoutTimer->setInterval(kReplyTimeoutMs);
    connect(mTimeoutTimer, &QTimer::timeout, this, &MVHTTPSocket::TimeoutTimerAction);

    connect(this, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *reply, QAuthenticator *authenticator) {
                if (mReleased || reply != mReply)
                    return;
                QString name;
                QString password;
                if (Event_AuthenticationRequested(authenticator->realm(), name, password)) {
                    authenticator->setUser(name);
                    authenticator->setPassword(password);
                }
            });
}

MVHTTPSocket::~MVHTTPSocket()
{
    // A socket that goes with its device answers nobody.
    mReleased = true;
    DropReply();
    std::vector<MVHTTPSocket *> &sockets = liveSockets();
    sockets.erase(std::remove(sockets.begin(), sockets.end(), this), sockets.end());
}

void MVHTTPSocket::EndEverySocket()
{
    sProgramEnded = true;
    // Ending one socket deletes none (no listener or pool hears of it), but a
    // copy keeps the walk safe all the same.
    const std::vector<MVHTTPSocket *> sockets = liveSockets();
    for (MVHTTPSocket *socket : sockets)
        socket->EndAtProgramEnd();
}

void MVHTTPSocket::EndAtProgramEnd()
{
    mReleased = true;
    StopReplyTimer();
    DropReply();
    // Joins the manager's thread (Qt waits for it up to 5 s).
    clearConnectionCache();
}

MVHTTPListener *MVHTTPSocket::listener() const
{
    return mListener.get();
}

void MVHTTPSocket::SetListener(MVHTTPListener *listener)
{
    mListener = listener;
}

void MVHTTPSocket::setReplyTimeout(int ms)
{
    if (mTimeoutTimer)
        mTimeoutTimer->setInterval(ms);
}

// ---- Requests

void MVHTTPSocket::SendGETRequest(const QString &url, qint64 requestType, MVHTTPListener *listener,
                                  const QVariant &userData, MVHTTPListener::Answer answer)
{
    if (mReleased)
        return;
    mRequestType = requestType;
    mAnswer = answer;
    SetListener(listener);
    mUserData = userData;
    mURL = url;

    QNetworkRequest request { QUrl(url) };
    request.setTransferTimeout(kConnectionTimeoutSeconds * 1000);
    Start(get(request));
    // Counts from the moment the request is sent, connecting included.
    mTimeoutTimer->start();
}

QByteArray MVHTTPSocket::FormDataHead(const QString &fieldName, const QString &fileName)
{
    QByteArray head;
    head += "--" + kFormBoundary + "\r\n";
    head += "Content-Disposition: form-data; name=\"" + fieldName.toUtf8() + "\"; filename=\""
        + QUrl::toPercentEncoding(fileName) + "\"\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    head += "\r\n";
    return head;
}

QByteArray MVHTTPSocket::FormDataTail()
{
    return "\r\n--" + kFormBoundary + "--\r\n\r\n";
}

void MVHTTPSocket::UploadFormData(const QString &url, const QString &fieldName, const QString &fileName,
                                  const QByteArray &fileData, MVHTTPListener *listener)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(fileData);
    buffer->open(QIODevice::ReadOnly);
    UploadFormFile(url, fieldName, fileName, std::move(buffer), listener);
}

void MVHTTPSocket::UploadFormFile(const QString &url, const QString &fieldName, const QString &fileName,
                                  std::unique_ptr<QIODevice> file, MVHTTPListener *listener)
{
    if (mReleased)
        return;
    SetListener(listener);
    mReceiveProgress = true;

    const QUrl target(url);
    const QString address = target.port() < 0
        ? target.host()
        : target.host() + QLatin1Char(':') + QString::number(target.port());
    const QString page = QString::fromUtf8(
        target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment));
    const MVWebDAVSocket::HeaderCollection fields {
        { QStringLiteral("Content-Type"),
          QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(kFormBoundary) },
        { QStringLiteral("User-Agent"), QStringLiteral("Morvantis Vavazi") },
        { QStringLiteral("Connection"), QStringLiteral("keep-alive") },
        { QStringLiteral("Accept-Encoding"), QStringLiteral("identity") },
    };
    auto body = std::make_unique<FormBodyDevice>(FormDataHead(fieldName, fileName), std::move(file),
                                                 FormDataTail());
    auto *answers = new UploadAnswers(this);
    answers->piece = [this](QByteArrayView piece) {
        return UploadPiece(piece);
    };
    answers->ended = [this](bool complete, qint64 code) {
        UploadEnded(complete, code);
    };
    // An upload takes as long as the device needs, but not a silence of a minute:
    // its socket watches that, sending and receiving.
    StopReplyTimer();
    mUpload = new MVWebDAVSocket(nullptr, QString());
    mUpload->setNoAnswerTimeout(mUploadIdleTimeoutMs);
    mUpload->PostToPage(address, page.isEmpty() ? QStringLiteral("/") : page, fields, std::move(body),
                        answers, answers, QVariant());
}

void MVHTTPSocket::setUploadIdleTimeout(int ms)
{
    mUploadIdleTimeoutMs = ms;
    if (mUpload)
        mUpload->setNoAnswerTimeout(ms);
}

bool MVHTTPSocket::UploadPiece(QByteArrayView piece)
{
    if (mReleased)
        return false;
    if (mBody.size() + piece.size() > kMaxReplyBytes) {
        EndWithError(MVHTTPListener::kReplyTooLarge);
        return false;
    }
    const QByteArray newData = piece.toByteArray();
    mBody += newData;
    Event_ReceivingProgressed(mBody.size(), -1, newData);
    return true;
}

void MVHTTPSocket::UploadEnded(bool complete, qint64 code)
{
    if (mReleased)
        return;
    // The socket releases itself after this answer.
    mUpload = nullptr;
    if (complete)
        Event_ContentReceived(mURL, 200, mBody);
    else if (code >= 300 && code <= 599)
        Event_ContentReceived(mURL, int(code), {});
    else
        Event_Error(UploadErrorNumber(code), QString());
}

void MVHTTPSocket::Release()
{
    if (mReleased)
        return;
    mReleased = true;
    StopReplyTimer();
    if (mTimeoutTimer) {
        // Its action may be on the call stack.
        mTimeoutTimer->disconnect();
        mTimeoutTimer->deleteLater();
        mTimeoutTimer = nullptr;
    }
    DropReply();
    clearConnectionCache();
    MVHTTPSocketOwner *device = mDevice.get();
    if (device)
        device->ReleaseHTTPSocket(this);
}

// ---- The connection

void MVHTTPSocket::Start(QNetworkReply *reply)
{
    mReply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &MVHTTPSocket::Reply_ReadyRead);
    connect(reply, &QNetworkReply::finished, this, &MVHTTPSocket::Reply_Finished);
}

void MVHTTPSocket::StopReplyTimer()
{
    if (mTimeoutTimer)
        mTimeoutTimer->stop();
}

void MVHTTPSocket::DropReply()
{
    if (MVWebDAVSocket *upload = mUpload) {
        mUpload = nullptr;
        upload->Abandon();
    }
    if (!mReply)
        return;
    QNetworkReply *reply = mReply;
    mReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void MVHTTPSocket::Reply_ReadyRead()
{
    if (mReleased || !mReply)
        return;
    const QByteArray newData = mReply->readAll();
    if (newData.isEmpty())
        return;
    if (mBody.size() + newData.size() > kMaxReplyBytes) {
        EndWithError(MVHTTPListener::kReplyTooLarge);
        return;
    }
    mBody += newData;
    const QVariant total = mReply->header(QNetworkRequest::ContentLengthHeader);
    QPointer<MVHTTPSocket> self(this);
    Event_ReceivingProgressed(mBody.size(), total.isValid() ? total.toLongLong() : -1, newData);
    // An upload's silence counts from the end of what its listener did with the data.
    if (self && !mReleased && mReceiveProgress && mTimeoutTimer)
        mTimeoutTimer->start();
}

void MVHTTPSocket::Reply_Finished()
{
    if (mReleased || !mReply)
        return;
    QPointer<MVHTTPSocket> self(this);
    Reply_ReadyRead();
    if (!self || mReleased || !mReply)
        return;
    if (isTransportFailure(mReply))
        Event_Error(qint64(mReply->error()), mReply->errorString());
    else
        Event_ContentReceived(mReply->url().toString(),
                              mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), mBody);
}

// ---- Events

bool MVHTTPSocket::Event_AuthenticationRequested(const QString &, QString &, QString &)
{
    // No credentials: the device's refusal arrives as an ordinary reply.
    DebugExtensions::Log(QStringLiteral("MorvantisHTTPSocket AuthenticationRequested() not implemented"));
    return false;
}

bool MVHTTPSocket::EndReply()
{
    if (mReleased)
        return false;
    StopReplyTimer();
    if (mReceiveProgress) {
        QPointer<MVHTTPSocket> self(this);
        FlushProgressLines(true);
        if (!self || mReleased)
            return false;
    }
    return true;
}

void MVHTTPSocket::Event_ContentReceived(const QString &, int httpStatus, const QByteArray &body)
{
    if (!EndReply())
        return;
    if (mReceiveProgress) {
        // The firmware windows learn of a refused upload by its status.
        Tell(body, httpStatus >= 400 ? httpStatus : 0);
        return;
    }
    if (const qint64 code = AnswerCode(httpStatus, body); code >= 0)
        Tell(body, code);
    else
        Release();
}

qint64 MVHTTPSocket::AnswerCode(int httpStatus, const QByteArray &body) const
{
    switch (mAnswer) {
    case MVHTTPListener::Answer::Reading:
        if (httpStatus < 200 || httpStatus >= 300)
            return httpStatus;
        return body.isEmpty() ? MVHTTPListener::kReplyEmpty : 0;
    case MVHTTPListener::Answer::StatusIsError:
        if (httpStatus >= 400)
            return httpStatus;
        break;
    case MVHTTPListener::Answer::Page:
        // The status is not looked at: a 404 or 500 page is a reply like any other.
        break;
    }
    return body.isEmpty() ? -1 : 0;
}

void MVHTTPSocket::Event_Error(qint64 errorNumber, const QString &)
{
    if (EndReply())
        Tell({}, errorNumber);
}

void MVHTTPSocket::Event_ReceivingProgressed(qint64, qint64, const QByteArray &newData)
{
    if (mReleased || !mReceiveProgress || !listener())
        return;
    if (!newData.isEmpty())
        mProgressEndsLine = newData.endsWith('\n');
    mPendingLine += newData;
    FlushProgressLines(false);
}

void MVHTTPSocket::TimeoutTimerAction()
{
    EndWithError(MVHTTPListener::kReplyTimedOut);
}

void MVHTTPSocket::EndWithError(qint64 code)
{
    if (mReleased)
        return;
    DropReply();
    Tell({}, code);
}

void MVHTTPSocket::Tell(const QByteArray &reply, qint64 code)
{
    QPointer<MVHTTPSocket> self(this);
    if (MVHTTPListener *receiver = listener())
        receiver->HTTP_ReceiveResponse(code == 0 ? reply : QByteArray(), mRequestType, mUserData, code);
    if (self)
        Release();
}

// ---- Progress lines

void MVHTTPSocket::FlushProgressLines(bool final)
{
    // A line that arrives in two reads is decoded once, whole.
    QPointer<MVHTTPSocket> self(this);
    qsizetype from = 0;
    for (qsizetype end; (end = mPendingLine.indexOf('\n', from)) >= 0; from = end + 1) {
        DecodeProgressString(QString::fromUtf8(mPendingLine.constData() + from, end - from));
        if (!self || mReleased)
            return;
    }
    mPendingLine.remove(0, from);
    if (final && !mPendingLine.isEmpty()) {
        const QByteArray tail = std::exchange(mPendingLine, {});
        DecodeProgressString(QString::fromUtf8(tail));
    } else if (final && mProgressEndsLine) {
        // The empty piece after a final LF is a line of its own: text empty, number -1.
        mProgressEndsLine = false;
        DecodeProgressString(QString());
    }
}

void MVHTTPSocket::DecodeProgressString(const QString &line)
{
    MVHTTPListener *receiver = listener();
    if (!receiver)
        return;
    const qsizetype bracket = line.indexOf(QLatin1Char(']'));
    qint64 number = -1;
    // "[" at the start and at least one character before the first "]".
    if (line.startsWith(QLatin1Char('[')) && bracket >= 2)
        number = leadingNumber(line.mid(1, bracket - 1));
    const QString text = bracket >= 0 ? line.mid(bracket + 1) : line;
    receiver->HTTP_ReceiveResponse(text.toUtf8(), MVHTTPListener::kProgressLine, QVariant(number), 0);
}
