#include "ApacheServer.h"

#include "TestSupport.h"

#include <QFile>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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

QString ApacheServer::accessLog() const
{
    return readAll(mRoot.filePath(QStringLiteral("access.log")));
}

bool ApacheServer::start(const ApacheOptions &options)
{
    if (!mRoot.isValid())
        return false;
    mPort = TestSupport::freePort();
    mDavPath = options.davPath;
    mDavFolder = options.davFolder.isEmpty() ? mRoot.filePath(QStringLiteral("dav")) : options.davFolder;

    const QString config = ApacheConfig::Write(mRoot.path(), mPort, mDavFolder, options);
    mProcess.setProgram(ApacheConfig::Program(), ApacheConfig::Arguments(config));
    return mProcess.start(mPort);
}

void ApacheServer::stop()
{
    mProcess.stop();
}
