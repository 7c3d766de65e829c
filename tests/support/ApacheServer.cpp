#include "ApacheServer.h"

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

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
    QStringList unwritten;
    // Whole lines only: the last piece may be a line still being written.
    const auto wholeLines = [](const QString &text) {
        QStringList whole = text.split(u'\n');
        whole.removeLast();
        return whole;
    };
    const auto read = [&] {
        lines.clear();
        unwritten.clear();
        // Begun first: a request begun after this read may have its line in the log read next.
        const QStringList begun = wholeLines(readAll(mRoot.filePath(QStringLiteral("begun.log"))));
        QSet<QString> written;
        for (const QString &line : wholeLines(readAll(mRoot.filePath(QStringLiteral("access.log"))))) {
            written.insert(line.section(u' ', 1, 1));
            lines.append({ line.section(u' ', 0, 0).toLongLong(), line.section(u' ', 2) });
        }
        for (const QString &line : begun) {
            // "+id|GET /path HTTP/1.1|Header:value|...". A WebSocket's request
            // lasts as long as its connection: its line comes at its end.
            if (!line.startsWith(u'+')
                || line.contains(QStringLiteral("|Upgrade:websocket"), Qt::CaseInsensitive))
                continue;
            if (!written.contains(line.mid(1).section(u'|', 0, 0)))
                unwritten << line.section(u'|', 1, 1);
        }
        return unwritten.isEmpty();
    };
    // Every request httpd has begun has its line, also those whose answer
    // the program has heard; bounded only should httpd stall.
    if (!QFileInfo::exists(mRoot.filePath(QStringLiteral("begun.log"))))
        read();
    else if (!TestSupport::waitFor(read))
        ADD_FAILURE() << "httpd began requests and wrote no line for them: "
                      << unwritten.join(QStringLiteral(", ")).toStdString();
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
