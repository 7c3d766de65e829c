// A show "Gala" served either by a live controller (the device double, its SD
// card Apache's WebDAV folder) or by an offline one (an unpacked show folder),
// with the test host's queue in front of it (Host: the show tests' ShowTestHost,
// or a host derived from it). Tests check every effect on disk.
#pragma once

#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "TestSupport.h"
#include "async/ShowTestHost.h"
#include "device/controller/Morvantis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

template<class Host = ShowTestHost> class ShowFixtureOf
{
public:
    bool start(bool live, const DeviceDoubleOptions &options = {})
    {
        mLive = live;
        if (live) {
            // Made first: a TearDown waits on it even when the double did not start.
            host = std::make_unique<Host>(&controller, QStringLiteral("shows/Gala/"));
            if (!device.start(options))
                return false;
            controller.externalAddress->setValue(device.address());
            useCredentials("admin:secret");
            mShowFolder = QDir(device.sdCardFolder()).filePath(QStringLiteral("shows/Gala"));
        } else {
            if (!temporary.isValid())
                return false;
            mShowFolder = temporary.filePath(QStringLiteral("Gala"));
            controller.isRealDevice = false;
            controller.localFile = mShowFolder;
            host = std::make_unique<Host>(&controller, mShowFolder + QLatin1Char('/'));
        }
        return QDir().mkpath(mShowFolder);
    }

    bool live() const { return mLive; }
    // The queue's work done and every request the controller began answered
    // (MVHTTPSocketTestAccess::waitUntilAnswered): the queue goes idle before
    // a command it sends at the end of its work has reached the double.
    bool answered() const
    {
        return host->waitForIdle() && (!mLive || MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    }
    void useCredentials(const char *userAndPassword)
    {
        controller.setHttpAuthCache(QString::fromLatin1(QByteArray(userAndPassword).toBase64()));
    }
    QString file(const QString &path) const { return QDir(mShowFolder).filePath(path); }
    bool write(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(file(path)).path());
        QFile stream(file(path));
        return stream.open(QIODevice::WriteOnly) && stream.write(bytes) == bytes.size();
    }
    QByteArray read(const QString &path) const
    {
        QFile stream(file(path));
        return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString &path) const { return QFileInfo::exists(file(path)); }
    bool mkpath(const QString &path) const { return QDir(mShowFolder).mkpath(path); }
    // Sets a file's modification time, as a later edit on the device would.
    bool touch(const QString &path, const QDateTime &when) const
    {
        QFile stream(file(path));
        return stream.open(QIODevice::ReadWrite)
            && stream.setFileTime(when, QFileDevice::FileModificationTime);
    }
    // Reads a file with python3's json module and prints it back in its canonical
    // form (keys sorted), so that the test sees what another reader makes of it.
    QString pythonJSON(const QString &path) const
    {
        QProcess python;
        python.start(TestSupport::systemPython(),
                     { QStringLiteral("-c"),
                       QStringLiteral("import json,sys; print(json.dumps(json.load(open(sys.argv[1], "
                                      "encoding='utf-8')), sort_keys=True, ensure_ascii=False))"),
                       file(path) });
        if (!python.waitForFinished(TestSupport::kProgramWaitMs) || python.exitCode() != 0)
            return QStringLiteral("<python failed: ") + QString::fromUtf8(python.readAllStandardError())
                + '>';
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }

    DeviceDouble device;
    QTemporaryDir temporary;
    Morvantis controller;
    std::unique_ptr<Host> host;

private:
    bool mLive = false;
    QString mShowFolder;
};

using ShowFixture = ShowFixtureOf<>;

// A test run once against a live controller and once offline.
class LiveAndOffline : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(show.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(show.host->waitForIdle()); }

    ShowTestHost &host() { return *show.host; }

    ShowFixture show;
};

inline std::string ModeName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "Live" : "Offline";
}
