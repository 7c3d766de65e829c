/*
 * Turns a set of options into an Apache httpd configuration and gives the command that runs the
 * server with it. Write gathers the directives in order in one list, stores them as httpd.conf in
 * the root folder and returns its path, which the caller hands to Arguments; Program and Arguments
 * together make the command line. The pid file, logs, locks and passwords named here all lie under
 * that root, so servers with roots and ports of their own can run side by side. Nothing is kept
 * between calls.
 */
#include "ApacheConfig.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kModules = QStringLiteral("/usr/lib/apache2/modules/");

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

namespace ApacheConfig {

QString Write(const QString &root, quint16 port, const QString &davFolder, const ApacheOptions &options)
{
    QDir().mkpath(davFolder);
    // Makes the root as well, which must exist before the password file and httpd.conf are
    // written, since writeAll makes no folders.
    QDir().mkpath(root + QStringLiteral("/htdocs"));
    QStringList lines;
    lines << QStringLiteral("ServerRoot \"%1\"").arg(root) << QStringLiteral("ServerName 127.0.0.1")
          << QStringLiteral("Listen 127.0.0.1:%1").arg(port)
          << QStringLiteral("PidFile \"%1/httpd.pid\"").arg(root)
          << QStringLiteral("DefaultRuntimeDir \"%1\"").arg(root)
          << QStringLiteral("Mutex file:%1 default").arg(root)
          << QStringLiteral("ErrorLog \"%1/error.log\"").arg(root) << QStringLiteral("LogLevel warn");
    // The name fills both places: "dav" gives "LoadModule dav_module
    // /usr/lib/apache2/modules/mod_dav.so". The order matters: dav_fs uses symbols of dav, and
    // proxy_http and proxy_wstunnel those of proxy, so the base module is loaded first.
    for (const char *module : { "mpm_event", "authn_core", "authn_file", "authz_core", "authz_user",
                                "auth_basic", "mime", "dir", "alias", "dav", "dav_fs", "proxy", "proxy_http",
                                "proxy_wstunnel", "rewrite", "headers", "log_forensic" })
        lines << QStringLiteral("LoadModule %1_module %2mod_%1.so").arg(QLatin1String(module), kModules);
    if (options.accessLog)
        // httpd writes a request's line once it has answered, so a line can come
        // after a later request's, or not yet be there when the answer is heard.
        // begun.log gets each request's id as it is read, before any answer
        // (mod_log_forensic), so ApacheServer waits until every request begun
        // has its line, and orders the lines by the time each request came
        // (microseconds), which leads them.
        lines << QStringLiteral("ForensicLog \"%1/begun.log\"").arg(root)
              << QStringLiteral("CustomLog \"%1/access.log\" \"%{begin:usec}t %{forensic-id}n %m %U %>s "
                                "%{Authorization}i\"")
                     .arg(root);
    // The limits belong together: 2 processes of 16 threads make the 32 workers, and httpd would
    // lower a larger MaxRequestWorkers to that product.
    lines << QStringLiteral("TypesConfig /etc/mime.types") << QStringLiteral("StartServers 1")
          << QStringLiteral("ServerLimit 2") << QStringLiteral("ThreadsPerChild 16")
          << QStringLiteral("MaxRequestWorkers 32") << QStringLiteral("KeepAliveTimeout 30")
          << QStringLiteral("DocumentRoot \"%1/htdocs\"").arg(root)
          << QStringLiteral("DAVLockDB \"%1/DAVLock\"").arg(root);

    // Before the Alias below, because httpd takes the first alias that matches: one given by the
    // caller for a path inside davPath wins.
    lines << options.directives;
    QString alias = options.davPath;
    // "/sdcard/" becomes "/sdcard". With the slash kept, a request for "/sdcard" itself would not
    // match, and "/sdcard/a" would lose the slash between the folder and "a". A lone "/" stays, as
    // nothing would be left of it.
    if (alias.endsWith(QLatin1Char('/')) && alias.size() > 1)
        alias.chop(1);
    lines << QStringLiteral("Alias \"%1\" \"%2\"").arg(alias, davFolder)
          << QStringLiteral("<Directory \"%1\">").arg(davFolder) << QStringLiteral("  Dav On")
          << QStringLiteral("  Options None") << QStringLiteral("  AllowOverride None");
    if (options.user.isEmpty()) {
        lines << QStringLiteral("  Require all granted");
    } else {
        const QString passwords = root + QStringLiteral("/htpasswd");
        // The {SHA} form of a password file wants the raw digest in base64, not hex: 20 bytes
        // become 28 characters. A colon ends the user's name there, so the name must not hold one.
        const QByteArray digest
            = QCryptographicHash::hash(options.password.toUtf8(), QCryptographicHash::Sha1).toBase64();
        writeAll(passwords, options.user.toUtf8() + ":{SHA}" + digest + "\n");
        lines << QStringLiteral("  AuthType Basic") << QStringLiteral("  AuthName \"sdcard\"")
              << QStringLiteral("  AuthUserFile \"%1\"").arg(passwords)
              << QStringLiteral("  Require valid-user");
    }
    lines << QStringLiteral("</Directory>");

    lines << QStringLiteral("RewriteEngine On");
    for (const ApacheProxyRule &rule : options.proxies) {
        // A request for the path or anything that begins with it goes to rule.port under its full
        // path, which $1 carries. One that comes back with X-Relayed: 1 fails the condition and is
        // answered here; without that it would go round for ever. A RewriteCond holds only for the
        // next RewriteRule, so each rule repeats it. The path is escaped so that a dot in it
        // matches only a dot.
        if (rule.relayed) {
            // Where the port's server hands the request back.
            lines << QStringLiteral("RequestHeader set X-Relay-To \"127.0.0.1:%1\"").arg(port)
                  << QStringLiteral("RewriteCond %{HTTP:X-Relayed} !=1")
                  << QStringLiteral("RewriteRule \"^(%1.*)$\" \"http://127.0.0.1:%2$1\" [P]")
                         .arg(QRegularExpression::escape(rule.path))
                         .arg(rule.port);
            continue;
        }
        const QString scheme = rule.webSocket ? QStringLiteral("ws") : QStringLiteral("http");
        lines << QStringLiteral("ProxyPass \"%1\" \"%2://127.0.0.1:%3%1\"")
                     .arg(rule.path, scheme)
                     .arg(rule.port)
              << QStringLiteral("ProxyPassReverse \"%1\" \"%2://127.0.0.1:%3%1\"")
                     .arg(rule.path, scheme)
                     .arg(rule.port);
    }

    const QString path = root + QStringLiteral("/httpd.conf");
    writeAll(path, lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    return path;
}

QString Program()
{
    return QStringLiteral("unshare");
}

// The mapped ids keep httpd from seeing itself as root even when the caller is, so it takes none
// of its steps for a start as root, such as changing user. Without a fork option unshare becomes
// httpd, and -DFOREGROUND keeps that from detaching, so the process the caller started is the
// server itself. The path should be absolute, since httpd does not look for a relative one in the
// working folder.
QStringList Arguments(const QString &configPath)
{
    return { QStringLiteral("--user"),
             QStringLiteral("--map-user=65534"),
             QStringLiteral("--map-group=65534"),
             QStringLiteral("--"),
             QStringLiteral("/usr/sbin/apache2"),
             QStringLiteral("-f"),
             configPath,
             QStringLiteral("-DFOREGROUND") };
}

} // namespace ApacheConfig
