/*
 * Runs a simulated device as two processes behind one address: the Python double listens on two
 * local ports of its own, and Apache, whose port is the public one, proxies the device's paths to
 * them. start() brings up the double, then Apache with proxy rules built from the double's ports.
 * Tests then steer the double through control(), which posts JSON straight to its HTTP port, and
 * learn what it received by reading the record file it writes. The access and error logs come from
 * Apache instead.
 */
#include "DeviceDouble.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Each of these goes to the double's HTTP port. The WebSocket path is missing here because its
// rule needs the other port and the webSocket flag; start() adds it.
const QString kPaths[]
    = { QStringLiteral("/exe.cgi"),  QStringLiteral("/get.cgi"),    QStringLiteral("/set.cgi"),
        QStringLiteral("/cgi-bin/"), QStringLiteral("/upload.cgi"), QStringLiteral("/download.cgi/"),
        QStringLiteral("/console") };

} // namespace

DeviceDouble::DeviceDouble()
    : mDouble(QStringLiteral("device double"))
{
    // The lambda reads mRecordPath when it is called, not now: the path is still empty until
    // start() sets it. Without a readable record the details are just empty.
    mDouble.setFailureDetails([this] {
        QFile file(mRecordPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    });
}

DeviceDouble::~DeviceDouble()
{
    stop();
}

bool DeviceDouble::start(const DeviceDoubleOptions &options)
{
    if (!mFolder.isValid()) {
        ADD_FAILURE() << "device double: no temporary folder";
        return false;
    }
    mHttpPort = TestSupport::freePort();
    mWebSocketPort = TestSupport::freePort();
    // Nothing has bound the first port yet, so the second call may hand out the same number again.
    while (mWebSocketPort == mHttpPort)
        mWebSocketPort = TestSupport::freePort();
    mRecordPath = mFolder.filePath(QStringLiteral("record.jsonl"));
    const QString script
        = QDir(TestSupport::sourceDir()).filePath(QStringLiteral("tests/support/device_double.py"));
    QStringList arguments { script,
                            QStringLiteral("--http-port"),
                            QString::number(mHttpPort),
                            QStringLiteral("--ws-port"),
                            QString::number(mWebSocketPort),
                            QStringLiteral("--record"),
                            mRecordPath };
    // Passed on the command line rather than through setKnobs(), so the knobs hold from the
    // double's very first answer.
    if (!options.knobs.isEmpty())
        arguments << QStringLiteral("--knobs")
                  << QString::fromUtf8(QJsonDocument(options.knobs).toJson(QJsonDocument::Compact));
    mDouble.setProgram(TestSupport::systemPython(), arguments);
    if (!mDouble.start(mHttpPort))
        return false;

    ApacheOptions apache;
    apache.user = options.user;
    apache.password = options.password;
    apache.directives = options.cardDirectives;
    apache.accessLog = options.accessLog;
    // The last field marks the rule as relayed: these paths belong to the card, and the double
    // only sees their requests before the card answers them.
    for (const QString &path : options.relayedCardPaths)
        apache.proxies << ApacheProxyRule { path, mHttpPort, false, true };
    for (const QString &path : kPaths)
        apache.proxies << ApacheProxyRule { path, mHttpPort, false };
    apache.proxies << ApacheProxyRule { QStringLiteral("/mvws/"), mWebSocketPort, true };
    // A failed start leaves no double running behind: it is stopped again before returning.
    if (!mApache.start(apache)) {
        mDouble.stop();
        return false;
    }
    return true;
}

void DeviceDouble::stop()
{
    // The double first: a request it holds unanswered would keep an Apache worker waiting.
    mDouble.stop();
    mApache.stop();
}

QString DeviceDouble::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QUrl DeviceDouble::webSocketUrl() const
{
    return QUrl(QStringLiteral("ws://%1/mvws/studio").arg(address()));
}

QString DeviceDouble::errorLog() const
{
    return mApache.errorLog();
}

QString DeviceDouble::accessLog() const
{
    return mApache.accessLog();
}

bool DeviceDouble::waitForAccessLog(const QString &line, int timeoutMs) const
{
    // The match is a substring of the whole log, so part of a line is enough, and a line logged
    // before this call counts too.
    return TestSupport::waitFor([this, &line] { return accessLog().contains(line); }, timeoutMs);
}

bool DeviceDouble::setKnobs(const QJsonObject &knobs)
{
    // A reply without "ok", or no reply at all, reads as false here; control() has by then failed
    // the test with the reason.
    return control("/__double/knobs", knobs).value(QStringLiteral("ok")).toBool();
}

bool DeviceDouble::setHttpBehaviour(const QString &targetPrefix, const QJsonObject &behaviour)
{
    // The prefix is inserted last and so replaces a "match" that the behaviour already carries.
    // The rule travels as a one-element "http" list.
    QJsonObject rule = behaviour;
    rule.insert(QStringLiteral("match"), targetPrefix);
    return setKnobs({ { QStringLiteral("http"), QJsonArray { rule } } });
}

bool DeviceDouble::release(const QString &hold)
{
    return control("/__double/release", { { QStringLiteral("hold"), hold } })
        .value(QStringLiteral("ok"))
        .toBool();
}

bool DeviceDouble::send(const QJsonArray &messages, bool separate)
{
    return control("/__double/send",
                   { { QStringLiteral("messages"), messages }, { QStringLiteral("separate"), separate } })
        .value(QStringLiteral("ok"))
        .toBool();
}

bool DeviceDouble::send(const QString &name, const QJsonObject &fields)
{
    // The name replaces any "name" among the fields; send("STAT") thus sends the list
    // [{"name":"STAT"}].
    QJsonObject message = fields;
    message.insert(QStringLiteral("name"), name);
    return send(QJsonArray { message });
}

bool DeviceDouble::sendMalformed(const QString &kind)
{
    return send(QJsonArray { QJsonObject { { QStringLiteral("malformed"), kind } } });
}

bool DeviceDouble::dropWebSocket()
{
    return control("/__double/send", { { QStringLiteral("drop"), true } })
        .value(QStringLiteral("ok"))
        .toBool();
}

QList<QJsonObject> DeviceDouble::record() const
{
    QList<QJsonObject> entries;
    QFile file(mRecordPath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // "a\nb\n" splits into "a", "b" and "", and the loop takes the first two. An empty file gives
    // one piece and therefore no entries.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The last piece is empty, or a line still being written.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        entries << QJsonDocument::fromJson(lines[i]).object();
    return entries;
}

QList<QJsonObject> DeviceDouble::recordOf(const QString &kind) const
{
    QList<QJsonObject> entries;
    for (const QJsonObject &entry : record())
        if (entry.value(QStringLiteral("kind")).toString() == kind)
            entries << entry;
    return entries;
}

QJsonObject DeviceDouble::waitForRecord(const std::function<bool(const QJsonObject &)> &matches,
                                        int timeoutMs) const
{
    // Each poll reads the record again from its start, so the earliest match wins, even one
    // written before this call. A caller expecting a second such entry must tell them apart in its
    // predicate.
    QJsonObject found;
    TestSupport::waitFor(
        [&] {
            for (const QJsonObject &entry : record())
                if (matches(entry)) {
                    found = entry;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

QJsonObject DeviceDouble::control(const QByteArray &path, const QJsonObject &request) const
{
    // A blocking exchange straight to the double, not through Apache and not
    // through the event loop, so that a knob is set before the test goes on.
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);
    // A new connection for each command; nothing is kept between calls.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, mHttpPort);
    QByteArray answer;
    if (socket.waitForConnected(TestSupport::kProgramWaitMs)) {
        socket.write("POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                     + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket.waitForBytesWritten(TestSupport::kProgramWaitMs);
        // With HTTP/1.0 the reply ends when the double closes the connection, so reading goes on
        // until then or until a wait times out. The read after the loop takes what arrived
        // together with the close.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(TestSupport::kProgramWaitMs))
            answer += socket.readAll();
        answer += socket.readAll();
    }
    // Skips the headers and the four bytes of the blank line. Without that separator indexOf gives
    // -1, the rest starts at byte 3 and, not being a JSON object, yields an empty reply.
    const QJsonObject reply = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    // Every failed command is reported here, an unreachable double included, so callers need not
    // check the result for the test to fail. An empty reply shows the raw answer instead of the
    // "error" field.
    if (!reply.value(QStringLiteral("ok")).toBool())
        ADD_FAILURE() << "device double refused " << path.toStdString() << " "
                      << QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString() << ": "
                      << (reply.isEmpty() ? answer.toStdString()
                                          : reply.value(QStringLiteral("error")).toString().toStdString());
    return reply;
}
