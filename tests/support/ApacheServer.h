// Apache httpd with mod_dav serving a folder, as a device serves its SD card:
// Basic authentication from a generated password file and, optionally, proxy
// rules that hand other paths (the device double's) to another local port.
#pragma once

#include "ApacheConfig.h"
#include "PeerProcess.h"

#include <QTemporaryDir>
#include <QUrl>

class ApacheServer
{
public:
    ApacheServer();
    ~ApacheServer();

    bool start(const ApacheOptions &options = {});
    void stop();

    quint16 port() const { return mPort; }
    QString davFolder() const { return mDavFolder; }
    // http://127.0.0.1:port/ and the DAV share's address below it.
    QUrl baseUrl() const;
    QUrl davUrl() const;
    QString errorLog() const;
    // One line a request: method, path, status and the Authorization header
    // ("-" without one), in the order the requests came, once httpd has
    // written the line of every request it has begun (a WebSocket's aside:
    // its line comes when it closes). httpd writes a line after its answer,
    // from whichever worker: without that wait the program could have heard
    // an answer, and its next request be answered and written, before the
    // first line is there. What a caller counts then is all there; a line
    // the program has yet to cause, it still waits for (waitFor).
    QString accessLog() const;

private:
    QTemporaryDir mRoot;
    PeerProcess mProcess;
    QString mDavFolder;
    QString mDavPath;
    quint16 mPort = 0;
};
