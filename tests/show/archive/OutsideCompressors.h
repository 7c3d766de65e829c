// Payloads in the compressions libarchive reads only by running an installed
// program, and stand-ins for those programs on PATH that record every start.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OutsideCompressors {

struct Payload
{
    const char *program;
    QByteArray bytes;
};

// Each signature, then enough bytes for libarchive's bidders to look at.
inline QList<Payload> Payloads()
{
    const QByteArray padding(4096, '\0');
    return {
        { "lrzip", QByteArray("LRZI\x00\x06", 6) + padding },
        { "grzip", QByteArray("GRZipII\x00\x02\x04:)", 12) + padding },
        { "lzop", QByteArray("\x89LZO\x00\r\n\x1a\n", 9) + padding },
    };
}

// While it lives, PATH starts with a folder of stand-ins that append their name
// to a record file and fail.
class StandIns
{
public:
    StandIns()
        : mOldPath(qgetenv("PATH"))
    {
        EXPECT_TRUE(mFolder.isValid());
        for (const Payload &payload : Payloads()) {
            QFile script(mFolder.filePath(QString::fromLatin1(payload.program)));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\necho " + QByteArray(payload.program) + " >> '"
                         + QFile::encodeName(record()) + "'\nexit 1\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(mFolder.path()) + ':' + mOldPath);
    }
    ~StandIns() { qputenv("PATH", mOldPath); }
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    // The names of the programs started so far, one a line.
    QByteArray started() const
    {
        QFile file(record());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString record() const { return mFolder.filePath(QStringLiteral("started")); }

    QTemporaryDir mFolder;
    QByteArray mOldPath;
};

} // namespace OutsideCompressors
