#include "transport/webdav/MVWebDAVSocket.h"

#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVRecord.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"
#include "transport/URLEncoding.h"
#include "common/DebugExtensions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

using URLEncoding::URLDecode;

namespace {

const QString kMethod = QStringLiteral("method");
const QString kPath = QStringLiteral("path");
const QString kSrcPath = QStringLiteral("srcPath");
const QString kDstPath = QStringLiteral("dstPath");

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
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 5)
        return {};
    static const QStringList months
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    int month = 0;
    for (qsizetype i = 0; i < months.size() && month == 0; ++i)
        if (months.at(i).compare(fields.at(2), Qt::CaseInsensitive) == 0)
            month = int(i) + 1;
    if (month == 0) {
        month = 1;
        DebugExtensions::Log(QStringLiteral("Unknown month abbreviation ") + fields.at(2));
    }
    bool dayOk = false, yearOk = false;
    const int day = fields.at(1).toInt(&dayOk);
    const int year = fields.at(3).toInt(&yearOk);
    const QStringList clock = fields.at(4).split(QLatin1Char(':'));
    if (!dayOk || !yearOk || clock.size() != 3)
        return {};
    bool hOk = false, mOk = false, sOk = false;
    const QTime time(clock.at(0).toInt(&hOk), clock.at(1).toInt(&mOk), clock.at(2).toInt(&sOk));
    const QDate date(year, month, day);
    if (!hOk || !mOk || !sOk || !time.isValid() || !date.isValid())
        return {};
    // The device writes GMT; listeners show local time.
    return QDateTime(date, time, Qt::UTC).toLocalTime();
}

} // namespace

// A node of a parsed XML document: an element with its name as written, or a text.
struct MVWebDAVSocket::XmlNode
{
    bool isText = false;
    QString name;
    QString text;
    std::vector<XmlNode> children;

    // The text of the first child when that is a text node.
    std::optional<QString> firstChildText() const
    {
        if (children.empty() || !children.front().isText)
            return std::nullopt;
        return children.front().text;
    }

    // Without namespace processing, so that the prefixes stay part of the names.
    static std::optional<XmlNode> Parse(const QByteArray &bytes)
    {
        QXmlStreamReader reader(bytes);
        reader.setNamespaceProcessing(false);
        XmlNode document;
        std::vector<XmlNode *> open { &document };
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                XmlNode element;
                element.name = reader.qualifiedName().toString();
                open.back()->children.push_back(std::move(element));
                open.push_back(&open.back()->children.back());
                break;
            }
            case QXmlStreamReader::EndElement:
                open.pop_back();
                break;
            case QXmlStreamReader::Characters: {
                if (reader.isWhitespace())
                    break;
                auto &siblings = open.back()->children;
                if (!siblings.empty() && siblings.back().isText) {
                    siblings.back().text += reader.text();
                } else {
                    XmlNode text;
                    text.isText = true;
                    text.text = reader.text().toString();
                    siblings.push_back(std::move(text));
                }
                break;
            }
            default:
                break;
            }
        }
        if (reader.hasError())
            return std::nullopt;
        return document;
    }
};

namespace {

// FindChildWithName: the first descendant with that name, depth first; the node itself is not a candidate.
const MVWebDAVSocket::XmlNode *FindChildWithName(const MVWebDAVSocket::XmlNode &node, const QString &name)
{
    for (const auto &child : node.children) {
        if (child.isText)
            continue;
        if (sameName(child.name, name))
            return &child;
        if (const auto *found = FindChildWithName(child, name))
            return found;
    }
    return nullptr;
}

void collectNamed(const MVWebDAVSocket::XmlNode &node, const QString &name,
                  std::vector<const MVWebDAVSocket::XmlNode *> &out)
{
    for (const auto &child : node.children) {
        if (child.isText)
            continue;
        if (sameName(child.name, name))
            out.push_back(&child);
        collectNamed(child, name, out);
    }
}

} // namespace

MVWebDAVSocket::MVWebDAVSocket(MVWebDAVSocketOwner *morvantis, const QString &prefix)
    : QTcpSocket(dynamic_cast<QObject *>(morvantis))
    , mMorvantis(morvantis)
    , mPrefix(prefix)
    , mNoAnswerTimeoutMs(defaultNoAnswerTimeout())
{
    if (morvantis && morvantis->httpAuthCache().isEmpty())
        morvantis->setHttpAuthCache(
            QString::fromLatin1((fallbackUserName() + QLatin1Char(':')).toUtf8().toBase64()));

    connect(this, &QTcpSocket::connected, this, [this] { Event_Connected(); });
    connect(this, &QTcpSocket::readyRead, this, [this] { Event_DataAvailable(); });
    connect(this, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { Event_Error(error); });
    // A close that the socket layer reports without an error counts as a lost connection.
    connect(this, &QTcpSocket::disconnected, this,
            [this] { Event_Error(QAbstractSocket::RemoteHostClosedError); });
    connect(this, &QTcpSocket::bytesWritten, this, [this] { NoteRequestWritten(); });
    mNoAnswerTimer.setSingleShot(true);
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

void MVWebDAVSocket::setDefaultNoAnswerTimeout(int ms)
{
    defaultNoAnswerTimeout() = ms;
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
    return mMorvantis.get();
}

// ---- Requests

void MVWebDAVSocket::BeginNewRequest(MVWebDAVListener *listener, const QVariant &userData)
{
    mListener = listener;
    mUserData = userData;
    mRequest = Dictionary();
    mRequestHeaders.clear();
    mPartialContent.clear();
    mResultCode = 0;
    mReceivedHeaders.clear();
}

QString MVWebDAVSocket::MakePath(const QString &path) const
{
    const MVWebDAVSocketOwner *device = owner();
    const QString address = device ? device->GetPreferredAddress() : QString();
    return address + URLEncoding::URLEncodePath(QStringLiteral("/sdcard/") + mPrefix + path);
}

void MVWebDAVSocket::SetRequestHeader(const QString &name, const QString &value)
{
    mRequestHeaders.append({ name, value });
}

void MVWebDAVSocket::GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                                 const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.insert(kPath, path);
    SetRequestHeader(QStringLiteral("Depth"), QStringLiteral("1"));
    SendRequest(QStringLiteral("PROPFIND"), MakePath(path), kListingQuery, false);
}

void MVWebDAVSocket::GetDataForObjectAtPath(const QString &path, const QVariant &object,
                                            MVWebDAVListener *listener, const QVariant &userData,
                                            std::optional<ByteRange> range)
{
    mObject = object;
    BeginNewRequest(listener, userData);
    mRequest.insert(kPath, path);
    if (range)
        SetRequestHeader(
            QStringLiteral("Range"),
            QStringLiteral("bytes=%1-%2").arg(range->start).arg(range->start + range->length - 1));
    SendRequest(QStringLiteral("GET"), MakePath(path), {}, false);
}

void MVWebDAVSocket::PutDataAtPath(const QString &path, const QByteArray &data, MVWebDAVListener *listener,
                                   const QVariant &userData, std::optional<ByteRange> range, bool wait)
{
    BeginNewRequest(listener, userData);
    mRequest.insert(kPath, path);
    if (range)
        SetRequestHeader(
            QStringLiteral("Content-Range"),
            QStringLiteral("bytes %1-%2/*").arg(range->start).arg(range->start + range->length - 1));
    SendRequest(QStringLiteral("PUT"), MakePath(path), data, wait);
}

void MVWebDAVSocket::DeleteFileAtPath(const QString &path, MVWebDAVListener *listener,
                                      const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.insert(kPath, path);
    SendRequest(QStringLiteral("DELETE"), MakePath(path), {}, false);
}

void MVWebDAVSocket::CreateDirectory(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    BeginNewRequest(listener, userData);
    mRequest.insert(kPath, path);
    SendRequest(QStringLiteral("MKCOL"), MakePath(path), {}, false);
}

void MVWebDAVSocket::MoveFile(const QString &sourcePath, const QString &destinationPath,
                              MVWebDAVListener *listener, const QVariant &userData, bool doNotReplace)
{
    SendTransfer(QStringLiteral("MOVE"), sourcePath, destinationPath, listener, userData, doNotReplace);
}

void MVWebDAVSocket::CopyFile(const QString &sourcePath, const QString &destinationPath,
                              MVWebDAVListener *listener, const QVariant &userData, bool doNotReplace)
{
    SendTransfer(QStringLiteral("COPY"), sourcePath, destinationPath, listener, userData, doNotReplace);
}

void MVWebDAVSocket::SendTransfer(const QString &method, const QString &sourcePath,
                                  const QString &destinationPath, MVWebDAVListener *listener,
                                  const QVariant &userData, bool doNotReplace)
{
    BeginNewRequest(listener, userData);
    mRequest.insert(kSrcPath, sourcePath);
    mRequest.insert(kDstPath, destinationPath);
    SetRequestHeader(QStringLiteral("Destination"), QStringLiteral("http://") + MakePath(destinationPath));
    if (doNotReplace)
        SetRequestHeader(QStringLiteral("Overwrite"), QStringLiteral("F"));
    SendRequest(method, MakePath(sourcePath), {}, false);
}

void MVWebDAVSocket::SendRequest(const QString &method, const QString &target, const QByteArray &body,
                                 bool wait)
{
    mRequest.insert(kMethod, method);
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
    if (!plainHost.match(address).hasMatch() || !mLocalPath.startsWith(QLatin1String("/sdcard/"))) {
        DebugExtensions::Log(QStringLiteral("MVWebDAVSocket: refused device address ") + address);
        QTimer::singleShot(0, this, [this] { Event_Error(QAbstractSocket::HostNotFoundError); });
        return;
    }

    SetRequestHeader(QStringLiteral("Host"), address);
    SetRequestHeader(QStringLiteral("User-Agent"),
                     QStringLiteral("Morvantis Vavazi/") + QCoreApplication::applicationVersion());
    if (HeaderValue(mRequestHeaders, QStringLiteral("Content-Type")).isEmpty())
        SetRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("text/plain"));
    SetRequestHeader(QStringLiteral("Content-Length"), QString::number(body.size()));
    SetRequestHeader(QStringLiteral("Accept"), QStringLiteral("*/*"));

    mPutData = body;
    connectToHost(address, port);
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

void MVWebDAVSocket::WriteRequestPacket()
{
    const MVWebDAVSocketOwner *device = owner();
    const QString credentials = device ? device->httpAuthCache() : QString();
    mRequestHeaders.removeIf([](const QPair<QString, QString> &field) {
        return sameName(field.first, QStringLiteral("Authorization"));
    });
    if (!credentials.isEmpty())
        SetRequestHeader(QStringLiteral("Authorization"), QStringLiteral("Basic ") + credentials);

    QByteArray packet
        = mRequest.value(kMethod).toString().toUtf8() + ' ' + mLocalPath.toUtf8() + " HTTP/1.1\r\n";
    for (const auto &field : mRequestHeaders)
        packet += field.first.toUtf8() + ": " + field.second.toUtf8() + "\r\n";
    packet += "\r\n";
    packet += mPutData;
    mRequestWritten = true;
    write(packet);
}

void MVWebDAVSocket::NoteRequestWritten()
{
    if (!mFinished && mRequestWritten && bytesToWrite() == 0 && !mNoAnswerTimer.isActive())
        mNoAnswerTimer.start(mNoAnswerTimeoutMs);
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

// ---- Socket events

void MVWebDAVSocket::Event_Connected()
{
    if (!mFinished)
        WriteRequestPacket();
}

void MVWebDAVSocket::Event_DataAvailable()
{
    if (mFinished)
        return;
    // A body of known length is read straight into place, without a copy per read.
    if (mHeadRead && !mChunked && mExpectedLength && !mBodyComplete) {
        const qint64 wanted = *mExpectedLength - mPartialContent.size();
        const qint64 available = bytesAvailable();
        if (available > 0 && available <= wanted) {
            RestartNoAnswerTimer();
            const qsizetype at = mPartialContent.size();
            mPartialContent.resize(at + available);
            const qint64 got = read(mPartialContent.data() + at, available);
            mPartialContent.resize(at + qMax<qint64>(got, 0));
            if (mPartialContent.size() == *mExpectedLength)
                BodyComplete();
            return;
        }
    }
    ReceiveBytes(readAll());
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
    if (mFinished)
        return;
    const bool closed = error == QAbstractSocket::RemoteHostClosedError;
    // A 2xx body without a length ends when the device closes the connection.
    if (closed && mHeadRead && !mBodyComplete && !mChunked && !mExpectedLength) {
        BodyComplete();
        if (mFinished)
            return;
    }
    const qint64 code = closed ? kConnectionLostError : qint64(error);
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
    const qsizetype searchFrom = qMax<qsizetype>(0, mHead.size() - 3);
    mHead += bytes;
    const qsizetype end = mHead.indexOf("\r\n\r\n", searchFrom);
    if (end < 0) {
        if (mHead.size() > kMaxBodyBytes)
            Fail(kProtocolError);
        return;
    }
    const QByteArray body = mHead.mid(end + 4);
    mHead.truncate(end);
    mHeadRead = true;
    HandleHead(mHead);
    mHead.clear();
    if (!mFinished)
        AddBody(body);
}

void MVWebDAVSocket::HandleHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    const QList<QByteArray> statusFields = statusLine.split(' ');
    bool negative = false;
    mResultCode = leadingDecimal(statusFields.value(1), negative).value_or(0);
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

    MVWebDAVSocketOwner *device = owner();
    const QString pathText = RequestPathText();
    if (mResultCode == 401) {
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
        mChunked = sameName(HeaderValue(mReceivedHeaders, QStringLiteral("Transfer-Encoding")),
                            QStringLiteral("chunked"));
        const QString length = HeaderValue(mReceivedHeaders, QStringLiteral("Content-Length"));
        if (mChunked)
            return;
        if (!length.trimmed().isEmpty()) {
            const std::optional<qint64> value = leadingDecimal(length.toUtf8(), negative);
            if (!value || *value > kMaxBodyBytes) {
                Fail(kProtocolError);
                return;
            }
            mExpectedLength = *value;
            mPartialContent.reserve(qMin<qint64>(*value, qint64(64) << 20));
        } else if (mResultCode == 204) {
            mExpectedLength = 0; // No Content carries no body.
        }
        return;
    }
    if (mResultCode >= 300 && mResultCode <= 599) {
        if (mResultCode == 403)
            DebugExtensions::Log(QStringLiteral("Could not store the file \"") + pathText
                                 + QStringLiteral("\" because permission was denied."));
        HandleHTTPError(mResultCode, pathText);
        Release();
        return;
    }
    DebugExtensions::Log(QStringLiteral("Unknown HTTP Result ") + QString::number(mResultCode));
    Release();
}

void MVWebDAVSocket::AddBody(const QByteArray &bytes)
{
    if (mBodyComplete)
        return; // A listing that could not be read waits for the close.
    if (mChunked) {
        switch (Dechunk(bytes)) {
        case DechunkResult::Invalid:
            Fail(kProtocolError);
            return;
        case DechunkResult::Incomplete:
            return;
        case DechunkResult::Complete:
            BodyComplete();
            return;
        }
    }
    if (mPartialContent.size() + bytes.size() > kMaxBodyBytes) {
        Fail(kProtocolError);
        return;
    }
    mPartialContent += bytes;
    if (mExpectedLength && mPartialContent.size() == *mExpectedLength)
        BodyComplete();
}

MVWebDAVSocket::DechunkResult MVWebDAVSocket::Dechunk(const QByteArray &bytes)
{
    qsizetype i = 0;
    const qsizetype size = bytes.size();
    while (i < size && mChunkState != ChunkState::Done) {
        switch (mChunkState) {
        case ChunkState::Size: {
            const qsizetype lineFeed = bytes.indexOf('\n', i);
            if (lineFeed < 0) {
                mChunkLine += bytes.mid(i);
                return mChunkLine.size() > kMaxBodyBytes ? DechunkResult::Invalid : DechunkResult::Incomplete;
            }
            mChunkLine += bytes.mid(i, lineFeed + 1 - i);
            i = lineFeed + 1;
            if (!mChunkLine.endsWith("\r\n"))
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
                    return DechunkResult::Invalid;
            }
            mChunkLine.clear();
            if (digits == 0 || mPartialContent.size() + value > kMaxBodyBytes)
                return DechunkResult::Invalid;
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
            mPartialContent.append(bytes.constData() + i, take);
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
    }
    return mChunkState == ChunkState::Done ? DechunkResult::Complete : DechunkResult::Incomplete;
}

void MVWebDAVSocket::BodyComplete()
{
    mBodyComplete = true;
    const QString method = mRequest.value(kMethod).toString().toUpper();
    const QByteArray body = mPartialContent;
    if (method == QLatin1String("PROPFIND")) {
        // An unreadable listing waits for more bytes, and so ends with the close.
        if (!HandleDirectoryData(body))
            return;
    } else if (method == QLatin1String("GET")) {
        HandleGetData(body);
    } else if (method == QLatin1String("PUT")) {
        Acknowledge(MVWebDAVListener::Stored);
    } else if (method == QLatin1String("DELETE") || method == QLatin1String("MOVE")
               || method == QLatin1String("COPY") || method == QLatin1String("MKCOL")) {
        // A multi-status names the members that failed; MKCOL answers with one status.
        const bool multiStatus = mResultCode == 207 && method != QLatin1String("MKCOL");
        const qint64 failing = multiStatus ? FirstFailingMemberStatus(body) : 0;
        if (failing != 0)
            HandleHTTPError(failing, RequestPathText());
        else if (method == QLatin1String("DELETE"))
            Acknowledge(MVWebDAVListener::Deleted);
        else if (method == QLatin1String("MOVE"))
            Acknowledge(MVWebDAVListener::Moved);
        else if (method == QLatin1String("COPY"))
            Acknowledge(MVWebDAVListener::Copied);
        else
            Acknowledge(MVWebDAVListener::FolderCreated);
    }
    Release();
}

QString MVWebDAVSocket::RequestPathText() const
{
    if (mRequest.hasKey(kPath))
        return mRequest.value(kPath).toString();
    if (mRequest.hasKey(kSrcPath) && mRequest.hasKey(kDstPath))
        return mRequest.value(kSrcPath).toString() + QLatin1Char(',') + mRequest.value(kDstPath).toString();
    return {};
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
        pathText = URLDecode(mRequest.value(kSrcPath).toString()) + QLatin1Char(',')
            + mRequest.value(kDstPath).toString();
    else
        pathText = URLDecode(mRequest.value(kPath).toString());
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

qint64 MVWebDAVSocket::FirstFailingMemberStatus(const QByteArray &body) const
{
    const std::optional<XmlNode> document = XmlNode::Parse(body);
    if (!document)
        return 0;
    std::vector<const XmlNode *> statuses;
    collectNamed(*document, QStringLiteral("D:status"), statuses);
    for (const XmlNode *status : statuses) {
        // "HTTP/1.1 423 Locked"
        const QStringList fields
            = status->firstChildText().value_or(QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const qint64 code = fields.value(1).toLongLong(&ok);
        if (ok && (code < 200 || code > 299))
            return code;
    }
    return 0;
}

// ---- Listing

bool MVWebDAVSocket::HandleDirectoryData(const QByteArray &body)
{
    const std::optional<XmlNode> document = XmlNode::Parse(body);
    if (!document)
        return false;
    const XmlNode *multistatus = nullptr;
    for (const auto &node : document->children) {
        if (!node.isText && sameName(node.name, QStringLiteral("D:multistatus"))) {
            multistatus = &node;
            break;
        }
    }
    if (!multistatus)
        return false;
    for (const auto &child : multistatus->children)
        if (!child.isText && sameName(child.name, QStringLiteral("D:response")))
            HandleDirectoryResponse(child);
    if (listener())
        mSendDirectoryTerminate = true;
    return true;
}

void MVWebDAVSocket::HandleDirectoryResponse(const XmlNode &response)
{
    QString href;
    QString lastModified;
    qint64 size = 0;
    bool isFolder = false;
    for (const auto &child : response.children) {
        if (child.isText)
            continue;
        if (sameName(child.name, QStringLiteral("D:href"))) {
            href = URLDecode(child.firstChildText().value_or(QString()));
        } else if (sameName(child.name, QStringLiteral("D:propstat"))) {
            if (const XmlNode *modified = FindChildWithName(child, QStringLiteral("lp1:getlastmodified")))
                if (const auto text = modified->firstChildText())
                    lastModified = *text;
            if (const XmlNode *length = FindChildWithName(child, QStringLiteral("lp1:getcontentlength")))
                if (const auto text = length->firstChildText()) {
                    bool negative = false;
                    size = leadingDecimal(text->toUtf8(), negative).value_or(0);
                }
            if (const XmlNode *type = FindChildWithName(child, QStringLiteral("lp1:resourcetype")))
                if (!type->children.empty())
                    isFolder = true;
        }
    }
    // Peer data never raises a dialog: an entry outside the listed folder is left out.
    const QString prefixPath = URLDecode(QStringLiteral("/sdcard/") + mPrefix);
    if (!href.startsWith(prefixPath, Qt::CaseInsensitive)
        || href.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        DebugExtensions::Log(QStringLiteral("Path did not start with prefix as expected: ") + href);
        return;
    }
    const QString name = href.mid(prefixPath.size());
    const QDateTime modified = httpDate(lastModified);
    if (MVWebDAVListener *receiver = listener())
        receiver->FILE_ReceiveDirectoryItem(name, modified, size, isFolder, mUserData);
}
