// A simulated show controller at one address, as a device serves it: Apache
// httpd serves the SD card ("/sdcard/", WebDAV behind Basic auth) and passes
// "/exe.cgi", "/get.cgi", "/set.cgi", "/cgi-bin/", "/upload.cgi",
// "/download.cgi/" and "/mvws/" on to the
// Python device double (tests/support/device_double.py, whose header lists
// every request, message, knob and record field).
#pragma once

#include "ApacheServer.h"
#include "PeerProcess.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

struct DeviceDoubleOptions
{
    QString user = QStringLiteral("admin"); // empty: the SD card needs no authentication
    QString password = QStringLiteral("secret");
    QJsonObject knobs; // applied before the double answers anything
    // httpd directives before the SD card's share, which the knobs never reach
    // ("Redirect 500 /sdcard/shows/Gala/functions").
    QStringList cardDirectives;
    bool accessLog = false; // Apache's access.log, read by accessLog()
    // Paths of the SD card ("/sdcard/shows/Demo/presets/Front/") whose requests
    // pass through the double before the card answers them, so that its http
    // behaviours apply to them too (a listing answered late).
    QStringList relayedCardPaths;
};

class DeviceDouble
{
public:
    DeviceDouble();
    ~DeviceDouble();
    DeviceDouble(const DeviceDouble &) = delete;
    DeviceDouble &operator=(const DeviceDouble &) = delete;

    // Starts the double and Apache in front of it; a failure fails the test.
    bool start(const DeviceDoubleOptions &options = {});
    void stop();

    // "127.0.0.1:port": what the program uses as the device's address.
    QString address() const;
    quint16 port() const { return mApache.port(); }
    QUrl baseUrl() const { return mApache.baseUrl(); }
    QUrl webSocketUrl() const; // ws://127.0.0.1:port/mvws/studio
    QString sdCardFolder() const { return mApache.davFolder(); }
    QUrl sdCardUrl() const { return mApache.davUrl(); }
    QString errorLog() const;
    // "METHOD path status authorization" per request, in the order they came
    // (ApacheServer::accessLog); empty unless options.accessLog.
    QString accessLog() const;
    // A line the program has yet to cause: accessLog() already holds every
    // request httpd has begun, answered or not.
    bool waitForAccessLog(const QString &line, int timeoutMs = TestSupport::kProgramWaitMs) const;

    // Knobs, merged into the double's current ones; {"reset": true} restores the defaults.
    bool setKnobs(const QJsonObject &knobs);
    bool resetKnobs() { return setKnobs(QJsonObject { { QStringLiteral("reset"), true } }); }
    // Lets go the requests held by an http rule's "hold" of that name (and any
    // that come for it later); the double records "released" first.
    bool release(const QString &hold);
    // The first behaviour whose prefix starts a request's target applies to it
    // ({"status": 404}, {"never": true}, {"delay_ms": 500}, {"empty": true},
    // {"hold": "first"} until release("first") ...).
    bool setHttpBehaviour(const QString &targetPrefix, const QJsonObject &behaviour);

    // Sends device messages now over the newest WebSocket connection (queued
    // until the client's first message), one WebSocket message holding them all
    // unless separate. A message is a name ("STAT") or an object of fields.
    bool send(const QJsonArray &messages, bool separate = false);
    bool send(const QString &name, const QJsonObject &fields = {});
    bool sendMalformed(const QString &kind); // "tail7", "length2", "past_end", "ctxd_cut"
    bool dropWebSocket(); // closes the TCP connection without a close frame

    // Everything the double received and did, in arrival order. The double
    // writes a request's or message's entry as it arrives, before it answers
    // (whole lines, one lock): once the program has heard an answer, its
    // entry and every earlier one are here. One the program has yet to
    // cause, a caller waits for (waitForRecord).
    QList<QJsonObject> record() const;
    QList<QJsonObject> recordOf(const QString &kind) const;
    // Runs the event loop until an entry matches; returns it (empty on time-out).
    QJsonObject waitForRecord(const std::function<bool(const QJsonObject &)> &matches,
                              int timeoutMs = TestSupport::kProgramWaitMs) const;

private:
    QJsonObject control(const QByteArray &path, const QJsonObject &request) const;

    QTemporaryDir mFolder;
    PeerProcess mDouble;
    ApacheServer mApache;
    quint16 mHttpPort = 0;
    quint16 mWebSocketPort = 0;
    QString mRecordPath;
};
