#include "transport/webdav/MVWebDAVSocket.h"

#include "transport/webdav/MVWebDAVKeptConnections.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVRecord.h"
#include "transport/webdav/MVWebDAVSink.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"
#include "transport/webdav/MultistatusReader.h"
#include "transport/URLEncoding.h"
#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/LocalTime.h"
#include "common/text/StringExtensions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using URLEncoding::URLDecode;

namespace {

const QByteArray kListingQuery = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<D:propfind xmlns:D=\"DAV:\">\n"
                                 "<D:prop>\n"
                                 "<D:getlastmodified/>\n"
                                 "<D:getcontentlength/>\n"
                                 "<D:creationdate/>\n"
                                 "<D:resourcetype/>\n"
                                 "</D:prop>\n"
                                 "</D:propfind>\n";

int &defaultNoAnswerTimeout()
{
    static int ms = MVWebDAVSocket::kDefaultNoAnswerTimeoutMs;
    return ms;
}

QString &fallbackUser()
{
    static QString name = QStringLiteral("admin");
    return name;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The decimal number at the start of text (leading blanks skipped), as the
// device writes sizes; nullopt when it is negative or does not fit.
std::optional<qint64> leadingDecimal(QByteArrayView text, bool &negative)
{
    text = text.trimmed();
    negative = text.startsWith('-');
    if (negative)
        return std::nullopt;
    if (text.startsWith('+'))
        text = text.sliced(1);
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        if (value > (std::numeric_limits<qint64>::max() - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QDateTime httpDate(const QString &text)
{
    // Views, not copies, split by hand: a listing converts a date per entry.
    QStringView fields[5];
    qsizetype count = 0;
    const QChar *at = text.constData();
    const QChar *const end = at + text.size();
    while (count < 5 && at < end) {
        const QChar *fieldEnd = std::find(at, end, QLatin1Char(' '));
        if (fieldEnd != at)
            fields[count++] = QStringView(at, fieldEnd);
        at = fieldEnd == end ? end : fieldEnd + 1;
    }
    if (count < 5)
        return {};
    static const char *const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    int month = 0;
    const QStringView name = fields[2];
    const auto lower = [](QChar c) { return char16_t(c.unicode() | 0x20); };
    if (name.size() == 3 && name[0].unicode() < 0x80 && name[1].unicode() < 0x80 && name[2].unicode() < 0x80) {
        // Three ASCII letters, as every server writes them: compared here, not by Qt's case folding.
        for (int i = 0; i < 12 && month == 0; ++i)
            if (lower(name[0]) == char16_t(months[i][0] | 0x20) && lower(name[1]) == char16_t(months[i][1])
                && lower(name[2]) == char16_t(months[i][2]))
                month = i + 1;
    } else {
        for (int i = 0; i < 12 && month == 0; ++i)
            if (name.compare(QLatin1String(months[i]), Qt::CaseInsensitive) == 0)
                month = i + 1;
    }
    if (month == 0) {
        month = 1;
        DebugExtensions::Log(QStringLiteral("Unknown month abbreviation ") + fields[2].toString());
    }
    bool dayOk = false, yearOk = false;
    const int day = fields[1].toInt(&dayOk);
    const int year = fields[3].toInt(&yearOk);
    // Hours, minutes and seconds, and nothing more.
    QStringView clock[3];
    qsizetype parts = 0;
    for (QStringView rest = fields[4];; ++parts) {
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (parts == 3) {
            parts = 4;
            break;
        }
        clock[parts] = colon < 0 ? rest : rest.first(colon);
        if (colon < 0) {
            ++parts;
            break;
        }
        rest = rest.sliced(colon + 1);
    }
    if (!dayOk || !yearOk || parts != 3)
        return {};
    bool hOk = false, mOk = false, sOk = false;
    const QTime time(clock[0].toInt(&hOk), clock[1].toInt(&mOk), clock[2].toInt(&sOk));
    const QDate date(year, month, day);
    if (!hOk || !mOk || !sOk || !time.isValid() || !date.isValid())
        return {};
    // The device writes GMT; listeners show local time.
    return LocalTime::FromUTC(date, time);
}

// A path with a ".." segment would leave the listed folder.
bool climbsOut(QStringView path)
{
    const qsizetype size = path.size();
    for (qsizetype i = 0; i + 1 < size; ++i)
        if (path[i] == u'.' && path[i + 1] == u'.' && (i == 0 || path[i - 1] == u'/')
            && (i + 2 == size || path[i + 2] == u'/'))
            return true;
    return false;
}

// The files of one folder are mostly written together: a date like the one
// before is handed out again instead of read again.
class ListingDates
{
public:
    QDateTime operator()(const QString &text)
    {
        if (!mRead || text != mText) {
            mText = text;
            mDate = httpDate(text);
            mRead = true;
        }
        return mDate;
    }

private:
    bool mRead = false;
    QString mText;
    QDateTime mDate;
};

} // namespace

MVWebDAVSocket::MVWebDAVSocket(MVWebDAVSocketOwner *owner, const QString &prefix)
    : QTcpSocket(dynamic_cast<QObject *>(owner))
    , mOwner(owner)
    , mPrefix(prefix)
    , mNoAnswerTimeoutMs(defaultNoAnswerTimeout())
{
    if (owner && owner->httpAuthCache().isEmpty())
        owner->setHttpAuthCache(Credentials(QString()));

    connect(this, &QTcpSocket::connected, this, [this] { Event_Connected(); });
    connect(this, &QTcpSocket::readyRead, this, [this] {
        Event_DataAvailable();
        // Unbuffered, the read that meets the end of the connection finds it,
        // and the socket layer reports it no further.
        if (!mFinished && state() == QAbstractSocket::UnconnectedState
            && error() != QAbstractSocket::UnknownSocketError)
            Event_Error(error());
    });
    connect(this, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { Event_Error(error); });
    // A close that the socket layer reports without an error counts as a lost connection.
    connect(this, &QTcpSocket::disconnected, this,
            [this] { Event_Error(QAbstractSocket::RemoteHostClosedError); });
    connect(this, &QTcpSocket::bytesWritten, this, [this] {
        WriteFilePieces();
        BodyMoved();
        NoteRequestWritten();
    });
    mNoAnswerTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early and drop an answer inside the limit.
    mNoAnswerTimer.setTimerType(Qt::PreciseTimer);
    connect(&mNoAnswerTimer, &QTimer::timeout, this, [this] { Fail(kNoAnswerError); });
}

MVWebDAVSocket::~MVWebDAVSocket()
{
    // The base's destructor closes the connection; its signals must not reach this half-destroyed object.
    mFinished = true;
    disconnect(this, nullptr, this, nullptr);
}

QString MVWebDAVSocket::fallbackUserName()
{
    return fallbackUser();
}

void MVWebDAVSocket::setFallbackUserName(const QString &name)
{
    fallbackUser() = name;
}

QString MVWebDAVSocket::Credentials(const QString &password)
{
    return QString::fromLatin1((fallbackUserName() + QLatin1Char(':') + password).toUtf8().toBase64());
}

void MVWebDAVSocket::setDefaultNoAnswerTimeout(int ms)
{
    defaultNoAnswerTimeout() = ms;
}

int MVWebDAVSocket::defaultNoAnswerTimeoutMs()
{
    return defaultNoAnswerTimeout();
}

QString MVWebDAVSocket::HeaderValue(const HeaderCollection &headers, const QString &name)
{
    for (const auto &field : headers)
        if (sameName(field.first, name))
            return field.second;
    return {};
}

MVWebDAVListener *MVWebDAVSocket::listener() const
{
    return mListener.get();
}

MVWebDAVSocketOwner *MVWebDAVSocket::owner() const
{
    return mOwner.get();
}

const QByteArray &MVWebDAVSocket::ListingQuery()
{
    return kListingQuery;
}

QByteArray MVWebDAVSocket::MethodName(Method method)
{
    switch (method) {
    case Method::Propfind:
        return QByteArrayLiteral("PROPFIND");
    case Method::Get:
        return QByteArrayLiteral("GET");
    case Method::Put:
        return QByteArrayLiteral("PUT");
    case Method::Delete:
        return QByteArrayLiteral("DELETE");
    case Method::Mkcol:
        return QByteArrayLiteral("MKCOL");
    case Method::Move:
        return QByteArrayLiteral("MOVE");
    case Method::Copy:
        return QByteArrayLiteral("COPY");
    case Method::Post:
        return QByteArrayLiteral("POST");
    case Method::None:
        break;
    }
    return {};
}

// ---- Requests

void MVWebDAVSocket::BeginNewRequest(MVWebDAVListener *listener, const QVariant &userData)
{
    mListener = listener;
    mUserData = userData;
    mRequest = Request();
    mRequestHeaders.clear();
    mPartialContent.clear();
    mListing.reset();
    mResultCode = 0;
    mReceivedHeaders.clear();
}

QString MVWebDAVSocket::MakePath(const QString &path) const
{
    const MVWebDAVSocketOwner *device = owner();
    const QString address = device ? device->GetPreferredAddress() : QString();
    return address + URLEncoding::URLEncodePath(CardPath(path));
}

QString MVWebDAVSocket::CardPath(const QString &path) const
{
    using StringExtensions::PathCombine;
    return PathCombine(PathCombine(QStringLiteral("/sdcard"), mPrefix), path);
}

void MVWebDAVSocket::SetRequestHeader(const QString &name, const QString &value)
{
    mRequestHeaders.append({ name, value });
}

void MVWebDAVSocket::GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                                 const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    SetRequestHeader(QStringLiteral("Depth"), QStringLiteral("1"));
    SendRequest(Method::Propfind, MakePath(path), ListingQuery(), false);
}

void MVWebDAVSocket::GetDataForObjectAtPath(const QString &path, const QVariant &object,
                                            MVWebDAVListener *listener, const QVariant &userData,
                                            std::optional<ByteRange> range)
{
    mObject = object;
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    if (range)
        SetRequestHeader(
            QStringLiteral("Range"),
            QStringLiteral("bytes=%1-%2").arg(range->start).arg(range->start + range->length - 1));
    SendRequest(Method::Get, MakePath(path), {}, false);
}

void MVWebDAVSocket::GetFileIntoSink(const QString &path, MVWebDAVSink *sink, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    mStreaming = true;
    mSink = sink;
    mDeliveredBytes = 0;
    SendRequest(Method::Get, MakePath(path), {}, false);
}

void MVWebDAVSocket::PutDataAtPath(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                                   const QVariant &userData, std::optional<ByteRange> range, bool wait)
{
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    if (range)
        SetRequestHeader(
            QStringLiteral("Content-Range"),
            QStringLiteral("bytes %1-%2/*").arg(range->start).arg(range->start + range->length - 1));
    SendRequest(Method::Put, MakePath(path), data, wait);
}

void MVWebDAVSocket::PutFileAtPath(const QString &path, const QString &localFile, MVWebDAVListener *listener,
                                   const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    auto file = std::make_unique<QFile>(localFile);
    QString reason;
    if (!FileExtensions::OpenForReading(*file, &reason)) {
        DebugExtensions::Log(QStringLiteral("MVWebDAVSocket: cannot read ") + localFile + QStringLiteral(": ")
                             + reason);
        mRequest.method = Method::Put;
        QTimer::singleShot(0, this, [this] { Fail(kSourceReadError); });
        return;
    }
    mPutFileLeft = file->size();
    mPutFileName = localFile;
    mPutFile = std::move(file);
    SendRequest(Method::Put, MakePath(path), {}, false);
}

void MVWebDAVSocket::PostToPage(const QString &address, const QString &page, const HeaderCollection &fields,
                                std::unique_ptr<QIODevice> body, MVWebDAVSink *sink,
                                MVWebDAVListener *listener, const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.path = page;
    mRequestHeaders = fields;
    mStreaming = true;
    mSink = sink;
    mDeliveredBytes = 0;
    mPutFileLeft = body ? body->size() - body->pos() : 0;
    mPutFileName = page;
    mPutFile = std::move(body);
    mBodyGiven = 0;
    mBodyTotal = mPutFileLeft;
    SendRequest(Method::Post, address + page, {}, false);
}

void MVWebDAVSocket::DeleteFileAtPath(const QString &path, MVWebDAVListener *listener,
                                      const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    SendRequest(Method::Delete, MakePath(path), {}, false);
}

void MVWebDAVSocket::CreateDirectory(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.path = path;
    SendRequest(Method::Mkcol, MakePath(path), {}, false);
}

void MVWebDAVSocket::MoveFile(const QString &sourcePath, const QString &destinationPath,
                              MVWebDAVListener *listener, const QVariant &userData, bool doNotReplace)
{
    SendTransfer(Method::Move, sourcePath, destinationPath, listener, userData, doNotReplace);
}

void MVWebDAVSocket::CopyFile(const QString &sourcePath, const QString &destinationPath,
                              MVWebDAVListener *listener, const QVariant &userData, bool doNotReplace)
{
    SendTransfer(Method::Copy, sourcePath, destinationPath, listener, userData, doNotReplace);
}

void MVWebDAVSocket::SendTransfer(Method method, const QString &sourcePath,
                                  const QString &destinationPath, MVWebDAVListener *listener,
                                  const QVariant &userData, bool doNotReplace)
{
    BeginNewRequest(listener, userData);
    mRequest.sourcePath = sourcePath;
    mRequest.destinationPath = destinationPath;
    SetRequestHeader(QStringLiteral("Destination"), QStringLiteral("http://") + MakePath(destinationPath));
    if (doNotReplace)
        SetRequestHeader(QStringLiteral("Overwrite"), QStringLiteral("F"));
    SendRequest(method, MakePath(sourcePath), {}, false);
}

void MVWebDAVSocket::SendRequest(Method method, const QString &target, const QByteArray &body, bool wait)
{
    mRequest.method = method;
    QString rest = target;
    if (rest.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0)
        rest = rest.mid(7);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString host = slash < 0 ? rest : rest.left(slash);
    mLocalPath = slash < 0 ? QString() : rest.mid(slash);
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    const QString address = colon < 0 ? host : host.left(colon);
    const quint16 port = colon < 0 ? 80 : host.mid(colon + 1).toUShort();

    // The address comes from discovery: a host that is not a plain name or dotted
    // address, or one that carries a path, would change where the request goes.
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.-]+$"));
    const bool onShare = mLocalPath.startsWith(QLatin1String("/sdcard/"));
    const bool onPage = method == Method::Post && mLocalPath.startsWith(QLatin1Char('/'));
    if (!plainHost.match(address).hasMatch() || !(onShare || onPage)) {
        DebugExtensions::Log(QStringLiteral("MVWebDAVSocket: refused device address ") + address);
        QTimer::singleShot(0, this, [this] { Event_Error(QAbstractSocket::HostNotFoundError); });
        return;
    }

    SetRequestHeader(QStringLiteral("Host"), address);
    if (HeaderValue(mRequestHeaders, QStringLiteral("User-Agent")).isEmpty())
        SetRequestHeader(QStringLiteral("User-Agent"),
                         QStringLiteral("Morvantis Vavazi/") + QCoreApplication::applicationVersion());
    if (HeaderValue(mRequestHeaders, QStringLiteral("Content-Type")).isEmpty())
        SetRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("text/plain"));
    const qint64 length = method == Method::Post ? mBodyTotal : mPutFile ? mPutFileLeft : body.size();
    SetRequestHeader(QStringLiteral("Content-Length"), QString::number(length));
    SetRequestHeader(QStringLiteral("Accept"), QStringLiteral("*/*"));

    mPutData = body;
    mHost = address;
    mPort = port;
    if (SendOverKeptConnection())
        return;
    // Unbuffered: a body is read from the connection straight into place, not
    // first into the socket's own buffer and copied from there.
    connectToHost(address, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!wait)
        return;

    // The one request that keeps its caller: it returns once it has been written.
    QPointer<MVWebDAVSocket> self(this);
    if (!mReleased && state() != QAbstractSocket::ConnectedState && !waitForConnected(mNoAnswerTimeoutMs)) {
        if (self && !mFinished)
            Event_Error(error());
        return;
    }
    while (self && !mReleased && state() == QAbstractSocket::ConnectedState && bytesToWrite() > 0)
        if (!waitForBytesWritten(mNoAnswerTimeoutMs))
            break;
}

bool MVWebDAVSocket::IsRead() const
{
    return mRequest.method == Method::Get || mRequest.method == Method::Propfind;
}

bool MVWebDAVSocket::SendOverKeptConnection()
{
    MVWebDAVSocketOwner *device = owner();
    MVWebDAVKeptConnections *kept = device ? device->keptConnections() : nullptr;
    if (!kept || !IsRead())
        return false;
    const qintptr descriptor = kept->Take(mHost, mPort);
    if (descriptor < 0)
        return false;
    if (!setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState,
                             QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        ::close(int(descriptor));
        return false;
    }
    mOnKeptConnection = true;
    WriteRequestPacket();
    return true;
}

bool MVWebDAVSocket::ResendOnNewConnection()
{
    if (mResending)
        return true; // the other reports of the same end
    if (!mOnKeptConnection || mHeadRead || !mHead.isEmpty() || mFinished)
        return false;
    mOnKeptConnection = false;
    mResending = true;
    mNoAnswerTimer.stop();
    mRequestWritten = false;
    // Once the socket layer has finished reporting the end of the old connection.
    QTimer::singleShot(0, this, [this] {
        {
            const QSignalBlocker quiet(this);
            abort();
        }
        mResending = false;
        if (!mFinished)
            connectToHost(mHost, mPort, QIODevice::ReadWrite | QIODevice::Unbuffered);
    });
    return true;
}

void MVWebDAVSocket::KeepConnection()
{
    MVWebDAVSocketOwner *device = owner();
    MVWebDAVKeptConnections *kept = device ? device->keptConnections() : nullptr;
    // Only a body of announced length ends exactly where the next answer would begin.
    if (!kept || !IsRead() || !mPeerKeepsAlive || mChunked || !mExpectedLength
        || state() != QAbstractSocket::ConnectedState || bytesAvailable() > 0)
        return;
    const int descriptor = ::fcntl(int(socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        return;
    {
        // The copy keeps the connection open; this socket lets go of it without a word.
        const QSignalBlocker quiet(this);
        abort();
    }
    kept->Keep(mHost, mPort, descriptor);
}

void MVWebDAVSocket::WriteRequestPacket()
{
    const MVWebDAVSocketOwner *device = owner();
    const QString credentials = device ? device->httpAuthCache() : QString();
    mRequestHeaders.removeIf([](const QPair<QString, QString> &field) {
        return sameName(field.first, QStringLiteral("Authorization"));
    });
    if (!credentials.isEmpty())
        SetRequestHeader(QStringLiteral("Authorization"), QStringLiteral("Basic ") + credentials);

    QByteArray packet = MethodName(mRequest.method) + ' ' + mLocalPath.toUtf8() + " HTTP/1.1\r\n";
    for (const auto &field : mRequestHeaders)
        packet += field.first.toUtf8() + ": " + field.second.toUtf8() + "\r\n";
    packet += "\r\n";
    packet += mPutData;
    mRequestWritten = !mPutFile;
    mBodyGiven = mPutData.size();
    write(packet);
    WriteFilePieces();
    BodyMoved();
    // Unbuffered, what the connection took at once is never reported as written.
    NoteRequestWritten();
}

void MVWebDAVSocket::WriteFilePieces()
{
    if (mFinished || !mPutFile || state() != QAbstractSocket::ConnectedState)
        return;
    while (mPutFileLeft > 0 && bytesToWrite() < kPutPieceBytes) {
        if (mPutPiece.isEmpty())
            mPutPiece.resize(kPutPieceBytes);
        const qint64 got = mPutFile->read(mPutPiece.data(), qMin<qint64>(mPutPiece.size(), mPutFileLeft));
        if (got <= 0) {
            // Short of its announced length: the device must not take what came as the file.
            DebugExtensions::Log(QStringLiteral("MVWebDAVSocket: reading ") + mPutFileName
                                 + QStringLiteral(" stopped: ") + mPutFile->errorString());
            Fail(kSourceReadError);
            return;
        }
        mPutFileLeft -= got;
        mBodyGiven += got;
        if (write(mPutPiece.constData(), got) != got)
            return; // the connection went: its error ends the request
    }
    if (mPutFileLeft == 0) {
        mPutFile.reset();
        mPutPiece = QByteArray();
        mRequestWritten = true;
    }
}

void MVWebDAVSocket::BodyMoved()
{
    if (mFinished || mRequest.method != Method::Post)
        return;
    // A device that stops taking the body is as silent as one that never answers.
    mNoAnswerTimer.start(mNoAnswerTimeoutMs);
    const qint64 sent = qMax<qint64>(0, mBodyGiven - bytesToWrite());
    emit BodySent(sent, mBodyTotal);
}

void MVWebDAVSocket::NoteRequestWritten()
{
    if (!mFinished && mRequestWritten && bytesToWrite() == 0 && !mNoAnswerTimer.isActive())
        mNoAnswerTimer.start(mNoAnswerTimeoutMs);
}

void MVWebDAVSocket::Answered()
{
    // The listener may hold the answer in a loop of its own (a modal message):
    // the socket's later events there (the no-answer timer, the close) must
    // not answer again, nor release the socket, whose deletion that loop would
    // carry out under the answer's feet.
    mFinished = true;
    mNoAnswerTimer.stop();
}

void MVWebDAVSocket::RunOutNoAnswerTime()
{
    if (!mNoAnswerTimer.isActive())
        return;
    mNoAnswerTimer.stop();
    Fail(kNoAnswerError);
}

void MVWebDAVSocket::Release()
{
    if (mReleased)
        return;
    mFinished = true;
    mNoAnswerTimer.stop();
    disconnect(this, nullptr, this, nullptr);
    close();
    if (MVWebDAVSocketOwner *device = owner())
        device->ReleaseWebDAVSocket(this);
    mReleased = true;
    if (mSendDirectoryTerminate) {
        mSendDirectoryTerminate = false;
        if (MVWebDAVListener *receiver = listener())
            receiver->FILE_ReceiveDirectoryItem(QString(), QDateTime(), 0, false, mUserData);
    }
    deleteLater();
}

void MVWebDAVSocket::Abandon()
{
    mFinished = true;
    mReleased = true;
    mSendDirectoryTerminate = false;
    mNoAnswerTimer.stop();
    disconnect(this, nullptr, this, nullptr);
    setParent(nullptr);
    abort();
    deleteLater();
}

// ---- Socket events

void MVWebDAVSocket::Event_Connected()
{
    if (!mFinished)
        WriteRequestPacket();
}

void MVWebDAVSocket::Event_DataAvailable()
{
    // A connection taken over from a kept one is buffered by the socket layer,
    // which tells only of bytes that arrive anew: an answer that came whole
    // would wait behind the head piece for ever. All that has arrived is read.
    qint64 left = 0;
    do {
        left = bytesAvailable();
        ReadArrived();
    } while (!mFinished && bytesAvailable() > 0 && bytesAvailable() < left);
}

void MVWebDAVSocket::ReadArrived()
{
    if (mFinished)
        return;
    if (mHeadRead && !mBodyComplete) {
        if (mChunked) {
            ReadChunkedBody();
            return;
        }
        // A body of known length is read straight into place, in one read of
        // all that has arrived, up to its end.
        if (mExpectedLength) {
            const qsizetype at = mPartialContent.size();
            // Into the room reserved for the announced length, or what has arrived past it;
            // a streamed body a piece at a time.
            const qint64 room = mStreaming ? qint64(kPutPieceBytes) - at
                                           : qMax<qint64>(mPartialContent.capacity() - at, bytesAvailable());
            const qint64 wanted = qMin<qint64>(*mExpectedLength - bodySize(), room);
            if (wanted > 0) {
                RestartNoAnswerTimer();
                mPartialContent.resize(at + wanted);
                const qint64 got = read(mPartialContent.data() + at, wanted);
                mPartialContent.resize(at + qMax<qint64>(got, 0));
                DeliverToSink();
                if (!mFinished && bodySize() == *mExpectedLength)
                    BodyComplete();
                else
                    ListingArrived();
                return;
            }
        }
    }
    // The head a piece at a time: the body behind it is then read straight into place.
    constexpr qint64 kHeadPiece = 16 * 1024;
    ReceiveBytes(mHeadRead ? readAll() : read(kHeadPiece));
}

void MVWebDAVSocket::ReadChunkedBody()
{
    const qint64 available = mStreaming ? qMin<qint64>(bytesAvailable(), kPutPieceBytes) : bytesAvailable();
    if (available <= 0) {
        // Nothing arrived: the read that meets the end of the connection finds it.
        ReceiveBytes(readAll());
        return;
    }
    RestartNoAnswerTimer();
    const qsizetype at = mPartialContent.size();
    // The buffer grows by doubling, so a long body is not copied once per read.
    if (mPartialContent.capacity() < at + available)
        mPartialContent.reserve(qMax<qsizetype>(at + available, 2 * mPartialContent.capacity()));
    mPartialContent.resize(at + available);
    const qint64 got = read(mPartialContent.data() + at, available);
    mPartialContent.resize(at + qMax<qint64>(got, 0));
    ChunkedBytesAdded(at);
}

void MVWebDAVSocket::RestartNoAnswerTimer()
{
    if (mRequestWritten && bytesToWrite() == 0)
        mNoAnswerTimer.start(mNoAnswerTimeoutMs);
}

void MVWebDAVSocket::Event_Error(QAbstractSocket::SocketError error)
{
    if (mFinished)
        return;
    if (bytesAvailable() > 0)
        ReceiveBytes(readAll());
    if (mFinished || ResendOnNewConnection())
        return;
    const bool closed = error == QAbstractSocket::RemoteHostClosedError;
    // A 2xx body without a length ends when the device closes the connection.
    if (closed && mHeadRead && !mBodyComplete && !mChunked && !mExpectedLength) {
        BodyComplete();
        if (mFinished)
            return;
    }
    const qint64 code = closed ? kConnectionLostError : qint64(error);
    Answered();
    if (listener()) {
        const QString pathText = RequestPathText();
        if (pathText.isEmpty())
            DebugExtensions::Log(QStringLiteral("TCP Error: Cannot report error because path was not found"));
        else
            HandleHTTPError(code, pathText);
    }
    Release();
}

// ---- Response

void MVWebDAVSocket::ReceiveBytes(const QByteArray &bytes)
{
    if (mFinished || bytes.isEmpty())
        return;
    RestartNoAnswerTimer();
    if (mHeadRead) {
        AddBody(bytes);
        return;
    }
    // The head is searched where it lies: a first read that holds the whole
    // answer is not copied to find it.
    const bool fresh = mHead.isEmpty();
    if (!fresh)
        mHead += bytes;
    const QByteArray source = fresh ? bytes : mHead; // shallow
    const qsizetype searchFrom = fresh ? 0 : qMax<qsizetype>(0, source.size() - bytes.size() - 3);
    const qsizetype end = source.indexOf("\r\n\r\n", searchFrom);
    // A head has no business being long: one that is would only fill memory.
    if ((end < 0 && source.size() > kMaxHeadBytes) || end + 4 > kMaxHeadBytes) {
        Fail(kProtocolError);
        return;
    }
    if (end < 0) {
        if (fresh)
            mHead = bytes;
        return;
    }
    mHeadRead = true;
    mHead.clear();
    HandleHead(source.first(end));
    if (!mFinished)
        AddBody(QByteArrayView(source).sliced(end + 4));
}

void MVWebDAVSocket::HandleHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    const QList<QByteArray> statusFields = statusLine.split(' ');
    bool negative = false;
    mResultCode = leadingDecimal(statusFields.value(1), negative).value_or(0);
    mPeerKeepsAlive = statusFields.value(0) == "HTTP/1.1";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        mReceivedHeaders.append(
            { QString::fromUtf8(line.left(colon)), QString::fromUtf8(line.mid(colon + 1)).trimmed() });
    }
    const QString connection = HeaderValue(mReceivedHeaders, QStringLiteral("Connection"));
    for (QStringView option : QStringView(connection).tokenize(u','))
        if (option.trimmed().compare(u"close", Qt::CaseInsensitive) == 0)
            mPeerKeepsAlive = false;

    MVWebDAVSocketOwner *device = owner();
    const QString pathText = RequestPathText();
    if (mResultCode == 401) {
        Answered();
        HandleHTTPError(mResultCode, pathText);
        if ((device = owner())) {
            device->setAuthFailCount(device->authFailCount() + 1);
            device->setHttpUnlocked(false);
        }
        Release();
        return;
    }
    if (mResultCode >= 200 && mResultCode <= 207) {
        if (device) {
            device->setAuthFailCount(0);
            device->setHttpUnlocked(true);
        }
        // Only a 200 body is the file; anything else never reaches the sink.
        if (mStreaming && mResultCode != 200) {
            Fail(mResultCode);
            return;
        }
        mChunked = sameName(HeaderValue(mReceivedHeaders, QStringLiteral("Transfer-Encoding")),
                            QStringLiteral("chunked"));
        const QString length = HeaderValue(mReceivedHeaders, QStringLiteral("Content-Length"));
        if (!mChunked && !length.trimmed().isEmpty()) {
            const std::optional<qint64> value = leadingDecimal(length.toUtf8(), negative);
            if (!value || (*value > kMaxBodyBytes && !mStreaming)) {
                Fail(kProtocolError);
                return;
            }
            mExpectedLength = *value;
            mPartialContent.reserve(qMin<qint64>(*value, mStreaming ? kPutPieceBytes : qint64(64) << 20));
        } else if (!mChunked && mResultCode == 204) {
            mExpectedLength = 0; // No Content carries no body.
        }
        if (mStreaming) {
            // The sink hears the announced size first: a file its disk cannot hold is refused before a byte.
            MVWebDAVSink *sink = mSink.get();
            if (!sink || !sink->Begin(mExpectedLength.value_or(-1))) {
                Fail(kSinkWriteError);
                return;
            }
        }
        return;
    }
    if (mResultCode >= 300 && mResultCode <= 599) {
        if (mResultCode == 403)
            DebugExtensions::Log(QStringLiteral("Could not store the file \"") + pathText
                                 + QStringLiteral("\" because permission was denied."));
        Answered();
        HandleHTTPError(mResultCode, pathText);
        Release();
        return;
    }
    DebugExtensions::Log(QStringLiteral("Unknown HTTP Result ") + QString::number(mResultCode));
    Release();
}

void MVWebDAVSocket::AddBody(QByteArrayView bytes)
{
    if (mBodyComplete)
        return; // A listing that could not be read waits for the close.
    if (mChunked) {
        const qsizetype at = mPartialContent.size();
        mPartialContent.append(bytes);
        ChunkedBytesAdded(at);
        return;
    }
    if (mPartialContent.size() + bytes.size() > kMaxBodyBytes && !mStreaming) {
        Fail(kProtocolError);
        return;
    }
    mPartialContent += bytes;
    DeliverToSink();
    if (!mFinished && mExpectedLength && bodySize() == *mExpectedLength)
        BodyComplete();
    else
        ListingArrived();
}

void MVWebDAVSocket::ListingArrived()
{
    if (mFinished || mBodyComplete || mRequest.method != Method::Propfind)
        return;
    if (!mListing)
        mListing = std::make_unique<MultistatusReader::ListingReader>();
    mListing->feed(mPartialContent);
}

void MVWebDAVSocket::ChunkedBytesAdded(qsizetype from)
{
    if (mBodyComplete)
        return;
    const DechunkResult result = Dechunk(from);
    if (result != DechunkResult::Invalid)
        DeliverToSink();
    if (mFinished)
        return;
    switch (result) {
    case DechunkResult::Invalid:
        Fail(kProtocolError);
        return;
    case DechunkResult::Incomplete:
        ListingArrived();
        return;
    case DechunkResult::Complete:
        BodyComplete();
        return;
    }
}

void MVWebDAVSocket::DeliverToSink()
{
    if (!mStreaming || mFinished || mPartialContent.isEmpty())
        return;
    MVWebDAVSink *sink = mSink.get();
    if (!sink) {
        // Whoever wanted the file has gone.
        Release();
        return;
    }
    const bool taken = sink->Append(mPartialContent);
    if (mFinished)
        return;
    if (!taken) {
        Fail(kSinkWriteError);
        return;
    }
    mDeliveredBytes += mPartialContent.size();
    // The room stays for the next piece.
    mPartialContent.resize(0);
}

MVWebDAVSocket::DechunkResult MVWebDAVSocket::Dechunk(qsizetype from)
{
    char *data = mPartialContent.data();
    const qsizetype size = mPartialContent.size();
    qsizetype out = from; // the end of the decoded body
    qsizetype i = from; // the next raw byte
    DechunkResult result = DechunkResult::Incomplete;
    while (i < size && mChunkState != ChunkState::Done) {
        switch (mChunkState) {
        case ChunkState::Size: {
            const char *lineFeed = static_cast<const char *>(std::memchr(data + i, '\n', size_t(size - i)));
            const qsizetype end = lineFeed ? lineFeed - data + 1 : size;
            mChunkLine.append(data + i, end - i);
            i = end;
            if (mChunkLine.size() > kMaxChunkLineBytes) {
                result = DechunkResult::Invalid;
                break;
            }
            if (!lineFeed || !mChunkLine.endsWith("\r\n"))
                break; // The size line ends at the first CR LF.
            // The hexadecimal digits at the start of the line; an extension after ";" is ignored.
            qint64 value = 0;
            int digits = 0;
            for (char c : std::as_const(mChunkLine)) {
                const int digit = c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                    : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                                       : -1;
                if (digit < 0)
                    break;
                value = value * 16 + digit;
                ++digits;
                if (value > kMaxBodyBytes)
                    break;
            }
            mChunkLine.clear();
            if (digits == 0 || value > kMaxBodyBytes || out + value > kMaxBodyBytes) {
                result = DechunkResult::Invalid;
                break;
            }
            if (value == 0) {
                mChunkState = ChunkState::Done;
            } else {
                mChunkRemaining = value;
                mChunkState = ChunkState::Data;
            }
            break;
        }
        case ChunkState::Data: {
            const qsizetype take = qMin<qint64>(mChunkRemaining, size - i);
            if (out != i)
                std::memmove(data + out, data + i, size_t(take));
            out += take;
            i += take;
            mChunkRemaining -= take;
            if (mChunkRemaining == 0) {
                mChunkState = ChunkState::DataEnd;
                mChunkRemaining = 2; // the CR LF that ends the chunk
            }
            break;
        }
        case ChunkState::DataEnd: {
            const qsizetype skip = qMin<qint64>(mChunkRemaining, size - i);
            i += skip;
            mChunkRemaining -= skip;
            if (mChunkRemaining == 0)
                mChunkState = ChunkState::Size;
            break;
        }
        case ChunkState::Done:
            break;
        }
        if (result == DechunkResult::Invalid)
            break;
    }
    // Framing and anything after the last chunk (trailer fields) are not body.
    mPartialContent.truncate(out);
    if (result == DechunkResult::Invalid)
        return result;
    return mChunkState == ChunkState::Done ? DechunkResult::Complete : DechunkResult::Incomplete;
}

void MVWebDAVSocket::BodyComplete()
{
    mBodyComplete = true;
    const QByteArray body = mPartialContent;
    // An unreadable listing waits for more bytes, and so ends with the close.
    if (mRequest.method == Method::Propfind && !HandleDirectoryData(body))
        return;
    Answered();
    switch (mRequest.method) {
    case Method::Propfind:
        break;
    case Method::Get:
        // Before the listener hears of it, so that the read it asks for next can go over this connection.
        KeepConnection();
        if (mStreaming)
            Acknowledge(MVWebDAVListener::Fetched);
        else
            HandleGetData(body);
        break;
    case Method::Put:
        Acknowledge(MVWebDAVListener::Stored);
        break;
    case Method::Post:
        Acknowledge(MVWebDAVListener::Posted);
        break;
    case Method::Delete:
    case Method::Move:
    case Method::Copy:
    case Method::Mkcol: {
        // A multi-status names the members that failed; MKCOL answers with one status.
        const bool multiStatus = mResultCode == 207 && mRequest.method != Method::Mkcol;
        const qint64 failing = multiStatus ? MultistatusReader::FirstFailingStatus(body) : 0;
        if (failing != 0)
            HandleHTTPError(failing, RequestPathText());
        else if (mRequest.method == Method::Delete)
            Acknowledge(MVWebDAVListener::Deleted);
        else if (mRequest.method == Method::Move)
            Acknowledge(MVWebDAVListener::Moved);
        else if (mRequest.method == Method::Copy)
            Acknowledge(MVWebDAVListener::Copied);
        else
            Acknowledge(MVWebDAVListener::FolderCreated);
        break;
    }
    case Method::None:
        break;
    }
    Release();
}

QString MVWebDAVSocket::RequestPathText() const
{
    switch (mRequest.method) {
    case Method::None:
        return {};
    case Method::Move:
    case Method::Copy:
        return mRequest.sourcePath + QLatin1Char(',') + mRequest.destinationPath;
    default:
        return mRequest.path;
    }
}

void MVWebDAVSocket::HandleHTTPError(qint64 code, const QString &pathText)
{
    if (MVWebDAVListener *receiver = listener())
        receiver->FILE_ReceiveError(code, URLDecode(pathText), mUserData);
}

void MVWebDAVSocket::Fail(qint64 code)
{
    if (mFinished)
        return;
    Answered();
    HandleHTTPError(code, RequestPathText());
    Release();
}

void MVWebDAVSocket::Acknowledge(qint64 kind)
{
    MVWebDAVListener *receiver = listener();
    if (!receiver)
        return;
    QString pathText;
    if (kind == MVWebDAVListener::Moved || kind == MVWebDAVListener::Copied)
        pathText = URLDecode(mRequest.sourcePath) + QLatin1Char(',') + mRequest.destinationPath;
    else
        pathText = URLDecode(mRequest.path);
    receiver->FILE_ReceiveACK(pathText, kind, mUserData);
}

void MVWebDAVSocket::HandleGetData(const QByteArray &body)
{
    MVWebDAVListener *receiver = listener();
    if (!receiver)
        return;
    if (!mObject.isValid()) {
        receiver->FILE_ReceiveObjectData(QVariant(body), mUserData);
        return;
    }
    if (mObject.metaType() == QMetaType::fromType<MVWebDAVRecordPtr>()) {
        if (const MVWebDAVRecordPtr record = mObject.value<MVWebDAVRecordPtr>()) {
            record->setStringValue(body);
            receiver->FILE_ReceiveObjectData(mObject, mUserData);
            return;
        }
    }
    if (mObject.metaType() == QMetaType::fromType<QByteArray>()
        || mObject.metaType() == QMetaType::fromType<QString>()) {
        mObject = QVariant(body);
        receiver->FILE_ReceiveObjectData(mObject, mUserData);
        return;
    }
    DebugExtensions::Assert(false, QStringLiteral("Unknown object type in HandleGetData"));
    if ((receiver = listener()))
        receiver->FILE_ReceiveObjectData(mObject, mUserData);
}

// ---- Listing

bool MVWebDAVSocket::HandleDirectoryData(const QByteArray &body)
{
    // Read whole before anything is delivered: a body that turns out not to be a
    // listing delivers nothing.
    std::optional<QList<MultistatusReader::Entry>> entries
        = mListing ? mListing->finish(body) : MultistatusReader::ReadListing(body);
    mListing.reset();
    if (!entries)
        return false;
    const QString prefixPath = URLDecode(CardPath(QString()));
    ListingDates dates;
    for (MultistatusReader::Entry &entry : *entries) {
        // Taken from the entry, so that the prefix is cut in place rather than from a copy.
        QString name = URLDecode(std::exchange(entry.href, QString()));
        // Peer data never raises a dialog: an entry outside the listed folder is left out.
        // Mostly written as asked: compared as it stands before Qt's case folding.
        const bool inFolder = name.startsWith(prefixPath) || name.startsWith(prefixPath, Qt::CaseInsensitive);
        if (!inFolder || climbsOut(name)) {
            DebugExtensions::Log(QStringLiteral("Path did not start with prefix as expected: ") + name);
            continue;
        }
        name.remove(0, prefixPath.size());
        const QDateTime modified = dates(entry.lastModified);
        if (MVWebDAVListener *receiver = listener())
            receiver->FILE_ReceiveDirectoryItem(name, modified, entry.size, entry.isFolder, mUserData);
    }
    if (listener())
        mSendDirectoryTerminate = true;
    return true;
}
