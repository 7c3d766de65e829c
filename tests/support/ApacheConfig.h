// The httpd configuration of a test peer: mod_dav serving a folder under a path
// with optional Basic authentication, and proxy rules that hand other paths to
// local ports. Shared by the tests' ApacheServer and the benchmarks.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct ApacheProxyRule
{
    QString path; // "/cgi-bin/", "/mvws/"
    quint16 port = 0; // the local port that serves it
    bool webSocket = false;
    // Paths of the share itself that the port's server answers first (a
    // delay): it hands each request back marked X-Relayed, and a marked one
    // reaches the share.
    bool relayed = false;
};

struct ApacheOptions
{
    QString davPath = QStringLiteral("/sdcard/");
    QString davFolder; // empty: a fresh folder inside the server's own temporary folder
    QString user; // empty: no authentication
    QString password;
    QList<ApacheProxyRule> proxies;
    bool accessLog = false; // access.log: the time each request came, its method, path, status and Authorization header
    QStringList directives; // added as they stand, before the share ("Redirect 500 /sdcard/shows")
    QStringList environment; // "NAME=value" added to httpd's own ("LD_PRELOAD=...")
};

namespace ApacheConfig {

// Writes httpd.conf (and the password file) into root; returns the config's path.
QString Write(const QString &root, quint16 port, const QString &davFolder, const ApacheOptions &options);

// httpd refuses to serve as root; in a user namespace of its own it runs as
// "nobody" while its files still belong to whoever runs the test.
QString Program();
QStringList Arguments(const QString &configPath);

} // namespace ApacheConfig
