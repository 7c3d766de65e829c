#include "ApacheServer.h"

#include "TestSupport.h"

#include <QFile>
#include <QList>
#include <algorithm>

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
    struct Line
    {
        qint64 came;
        QString text;
    };
    QList<Line> lines;
    for (const QString &line : readAll(mRoot.filePath(QStringLiteral("access.log"))).split(u'\n', Qt::SkipEmptyParts))
        lines.append({ line.section(u' ', 0, 0).toLongLong(), line.section(u' ', 1) });
    // Requests that came in the same microsecond keep the order they were written in.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.came < b.came; });
    QString log;
    for (const Line &line : std::as_const(lines))
        log += line.text + u'\n';
    return log;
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
    if (!options.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : options.environment)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        mProcess.setEnvironment(environment);
    }
    return mProcess.start(mPort);
}

void ApacheServer::stop()
{
    mProcess.stop();
}
