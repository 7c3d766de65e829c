// What the loader tests of show.cfg and the fixture patch share: an offline
// show folder served by a controller in local-folder mode, and a controller
// whose file requests answer as a test tells them to.
#pragma once

#include "TestSupport.h"
#include "device/controller/Morvantis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace ConfigLoaderTestSupport {

class OfflineShow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        ASSERT_TRUE(QDir(temporary.path()).mkpath(QStringLiteral("Gala")));
        controller = std::make_shared<Morvantis>();
        controller->isRealDevice = false;
        controller->localFile = folder();
    }
    QString folder() const { return temporary.filePath(QStringLiteral("Gala")); }
    QString base() const { return folder() + QLatin1Char('/'); }
    bool write(const QString &path, const QByteArray &bytes) const
    {
        QDir(folder()).mkpath(QFileInfo(QDir(folder()).filePath(path)).path());
        QFile file(QDir(folder()).filePath(path));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QByteArray read(const QString &path) const
    {
        QFile file(QDir(folder()).filePath(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir temporary;
    std::shared_ptr<Morvantis> controller;
};

// File requests that answer with a fixed error on the next turn, or do not start.
class ScriptedController : public Morvantis
{
public:
    qint64 loadError = 0; // 0: the request does not start
    qint64 storeError = 0;
    int requests = 0;

    bool RequestLoadFile(const QString &, const QString &path, MVWebDAVListener *listener,
                         const QVariant &userData) override
    {
        return Answer(loadError, path, listener, userData);
    }
    bool RequestStoreFile(const QString &, const QString &path, const QByteArray &, MVWebDAVListener *listener,
                          const QVariant &userData) override
    {
        return Answer(storeError, path, listener, userData);
    }

private:
    bool Answer(qint64 code, const QString &path, MVWebDAVListener *listener, const QVariant &userData)
    {
        ++requests;
        if (code == 0)
            return false;
        QTimer::singleShot(0, [=] { listener->FILE_ReceiveError(code, path, userData); });
        return true;
    }
};

} // namespace ConfigLoaderTestSupport
