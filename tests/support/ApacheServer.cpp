#include "ApacheServer.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

const QString kModules = QStringLiteral("/usr/lib/apache2/modules/");

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

ApacheServer::ApacheServer()
    : mProcess(QStringLiteral("Apache httpd"))
{
    mProcess.setFailureDetails([this] { return errorLog(); });
}

ApacheServer::~ApacheServer()
{
    stop();
}

QUrl ApacheServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(mPort));
}

QUrl ApacheServer::davUrl() const
{
    return baseUrl().resolved(QUrl(mDavPath));
}

QString ApacheServer::errorLog() const
{
    return readAll(mRoot.filePath(QStringLiteral("error.log")));
}

bool ApacheServer::start(const ApacheOptions &options)
{
    if (!mRoot.isValid())
        return false;
    mPort = TestSupport::freePort();
    mDavPath = options.davPath;
    mDavFolder = options.davFolder.isEmpty() ? mRoot.filePath(QStringLiteral("dav")) : options.davFolder;
    QDir().mkpath(mDavFolder);
    QDir().mkpath(mRoot.filePath(QStringLiteral("htdocs")));

    const QString config = writeConfig(options);
    // httpd refuses to serve as root; in a user namespace of its own it runs as
    // "nobody" while its files still belong to whoever runs the test.
    mProcess.setProgram(QStringLiteral("unshare"),
                        { QStringLiteral("--user"), QStringLiteral("--map-user=65534"),
                          QStringLiteral("--map-group=65534"), QStringLiteral("--"),
                          QStringLiteral("/usr/sbin/apache2"), QStringLiteral("-f"), config,
                          QStringLiteral("-DFOREGROUND") });
    return mProcess.start(mPort);
}

void ApacheServer::stop()
{
    mProcess.stop();
}

QString ApacheServer::writeConfig(const ApacheOptions &options)
{
    const QString root = mRoot.path();
    QStringList lines;
    lines << QStringLiteral("ServerRoot \"%1\"").arg(root) << QStringLiteral("ServerName 127.0.0.1")
          << QStringLiteral("Listen 127.0.0.1:%1").arg(mPort)
          << QStringLiteral("PidFile \"%1/httpd.pid\"").arg(root)
          << QStringLiteral("DefaultRuntimeDir \"%1\"").arg(root)
          << QStringLiteral("Mutex file:%1 default").arg(root)
          << QStringLiteral("ErrorLog \"%1/error.log\"").arg(root) << QStringLiteral("LogLevel warn");
    for (const char *module :
         { "mpm_event", "authn_core", "authn_file", "authz_core", "authz_user", "auth_basic", "mime", "dir",
           "alias", "dav", "dav_fs", "proxy", "proxy_http", "proxy_wstunnel" })
        lines << QStringLiteral("LoadModule %1_module %2mod_%1.so").arg(QLatin1String(module), kModules);
    lines << QStringLiteral("TypesConfig /etc/mime.types") << QStringLiteral("StartServers 1")
          << QStringLiteral("ServerLimit 2") << QStringLiteral("ThreadsPerChild 16")
          << QStringLiteral("MaxRequestWorkers 32") << QStringLiteral("KeepAliveTimeout 30")
          << QStringLiteral("DocumentRoot \"%1/htdocs\"").arg(root)
          << QStringLiteral("DAVLockDB \"%1/DAVLock\"").arg(root);

    QString alias = mDavPath;
    if (alias.endsWith(QLatin1Char('/')) && alias.size() > 1)
        alias.chop(1);
    lines << QStringLiteral("Alias \"%1\" \"%2\"").arg(alias, mDavFolder)
          << QStringLiteral("<Directory \"%1\">").arg(mDavFolder) << QStringLiteral("  Dav On")
          << QStringLiteral("  Options None") << QStringLiteral("  AllowOverride None");
    if (options.user.isEmpty()) {
        lines << QStringLiteral("  Require all granted");
    } else {
        const QString passwords = mRoot.filePath(QStringLiteral("htpasswd"));
        const QByteArray digest
            = QCryptographicHash::hash(options.password.toUtf8(), QCryptographicHash::Sha1).toBase64();
        writeAll(passwords, options.user.toUtf8() + ":{SHA}" + digest + "\n");
        lines << QStringLiteral("  AuthType Basic") << QStringLiteral("  AuthName \"sdcard\"")
              << QStringLiteral("  AuthUserFile \"%1\"").arg(passwords)
              << QStringLiteral("  Require valid-user");
    }
    lines << QStringLiteral("</Directory>");

    for (const ApacheProxyRule &rule : options.proxies) {
        const QString scheme = rule.webSocket ? QStringLiteral("ws") : QStringLiteral("http");
        lines << QStringLiteral("ProxyPass \"%1\" \"%2://127.0.0.1:%3%1\"")
                     .arg(rule.path, scheme)
                     .arg(rule.port)
              << QStringLiteral("ProxyPassReverse \"%1\" \"%2://127.0.0.1:%3%1\"")
                     .arg(rule.path, scheme)
                     .arg(rule.port);
    }

    const QString path = mRoot.filePath(QStringLiteral("httpd.conf"));
    writeAll(path, lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    return path;
}
