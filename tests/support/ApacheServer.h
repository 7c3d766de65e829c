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
    // ("-" without one), in the order the requests came. httpd writes a line
    // once it has answered: the program can hear the answer, and its next
    // request be answered and written, before that line is; a caller waits
    // for the lines it reads (DeviceDouble::waitForAccessLog, waitFor).
    QString accessLog() const;

private:
    QTemporaryDir mRoot;
    PeerProcess mProcess;
    QString mDavFolder;
    QString mDavPath;
    quint16 mPort = 0;
};
