// What the transfer windows' tests share: a show controller reached at the
// device double, a node reached at a TFTP server in the test's own network
// (tftpd-hpa or the scripted tests/support/tftp_peer.py), and the texts a
// window shows.
#pragma once

#include "TftpAccess.h"
#include "DeviceDouble.h"
#include "PeerProcess.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"

#include "common/colors/Appearance.h"
#include "common/values/Variant.h"
#include "device/controller/Morvantis.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QMap>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace TransfersTest {

// A third-generation controller that never opens its WebSocket.
class QuietController : public Morvantis
{
public:
    QuietController()
    {
        model = 0x2010;
        deviceName->setValue(QStringLiteral("Stage Left"));
    }
    void WebSocketEstablish() override {}
};

// A controller whose file requests a test answers: every request is recorded
// ("MKCOL path", "PUT path size", "GET path", "LIST path", "EXE command") and
// acknowledged on the next turn, unless the path still owes lost-connection
// answers (102) or the test holds the answers.
class ScriptedController : public QuietController
{
public:
    bool RequestCreateDirectory(const QString &, const QString &path, MVWebDAVListener *listener,
                                const QVariant &userData) override
    {
        calls << QStringLiteral("MKCOL ") + path;
        Answer(listener, path, MVWebDAVListener::FolderCreated, userData);
        return true;
    }
    bool RequestStoreLocalFile(const QString &, const QString &path, const QString &sourceFile,
                               MVWebDAVListener *listener, const QVariant &userData) override
    {
        calls << QStringLiteral("PUT %1 %2").arg(path).arg(QFileInfo(sourceFile).size());
        Answer(listener, path, MVWebDAVListener::Stored, userData);
        return true;
    }
    bool RequestLoadFile(const QString &, const QString &path, MVWebDAVListener *listener,
                         const QVariant &userData) override
    {
        calls << QStringLiteral("GET ") + path;
        Later(listener, path, userData, [=, this] { listener->FILE_ReceiveObjectData(files.value(path), userData); });
        return true;
    }
    bool GetDirectoryListingFromPath(const QString &, const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData) override
    {
        calls << QStringLiteral("LIST ") + path;
        Later(listener, path, userData, [=, this] {
            for (const QString &entry : listings.value(path))
                listener->FILE_ReceiveDirectoryItem(entry, QDateTime(), 1, entry.endsWith(QLatin1Char('/')), userData);
            listener->FILE_ReceiveDirectoryItem(QString(), QDateTime(), 0, false, userData);
        });
        return true;
    }
    bool SendDravish(const QString &command, MVHTTPListener *listener, const QVariant &userData, qint64) override
    {
        calls << QStringLiteral("EXE ") + command;
        QPointer<QObject> alive = dynamic_cast<QObject *>(listener);
        QTimer::singleShot(0, this, [=, this] {
            if (alive)
                listener->HTTP_ReceiveResponse("OK", 1, userData, 0);
        });
        return true;
    }
    // Runs the answers held so far, in order; later ones are held while hold is set.
    void Release()
    {
        const auto actions = std::exchange(held, {});
        for (const auto &action : actions)
            action();
    }

    QStringList calls;
    QMap<QString, int> lost; // path: lost-connection answers still to give
    QMap<QString, QStringList> listings; // folder: its entries (the folder itself included)
    QMap<QString, QByteArray> files;
    bool hold = false;

private:
    void Answer(MVWebDAVListener *listener, const QString &path, qint64 kind, const QVariant &userData)
    {
        Later(listener, path, userData, [=, this] { listener->FILE_ReceiveACK(path, kind, userData); });
    }
    void Later(MVWebDAVListener *listener, const QString &path, const QVariant &userData, std::function<void()> ok)
    {
        QPointer<QObject> alive = dynamic_cast<QObject *>(listener);
        auto action = [=, this] {
            if (!alive)
                return;
            if (lost.value(path) > 0) {
                --lost[path];
                listener->FILE_ReceiveError(102, path, userData);
                return;
            }
            ok();
        };
        if (hold)
            held << action;
        else
            QTimer::singleShot(0, this, action);
    }

    QList<std::function<void()>> held;
};

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The bytes of the files this program holds open in folder: the writer's file,
// which has no name there (or a temporary one) until the commit. A folder not
// made yet holds none: its canonical path is empty, and "/" would take in every
// open file, ctest's own log among them (it grows past megabytes in a whole run).
inline qint64 BytesOpenIn(const QString &folder)
{
    qint64 bytes = 0;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return 0;
    const QString prefix = canonical + QLatin1Char('/');
    for (const QFileInfo &descriptor : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (descriptor.symLinkTarget().startsWith(prefix))
            bytes += descriptor.size();
    return bytes;
}

// Bytes that tell their own offsets apart.
inline QByteArray Pattern(qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

inline QString ColorName(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText).name();
}

// Every control can be told apart by an assistive reader: a name of its own,
// its visible text or its caption label's.
inline void ExpectReadable(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr) << control->metaObject()->className();
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
    }
}

// The whole of a line shows: one wider than its label wraps, the label is
// tall enough for all of it, and it lies inside its window.
inline void ExpectWholeLine(const QLabel *line)
{
    const QFontMetrics metrics(line->font());
    const QRect room = line->contentsRect();
    EXPECT_TRUE(line->wordWrap() || metrics.horizontalAdvance(line->text()) <= room.width())
        << "cut at the edge: " << line->text().toStdString();
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, line->text());
    EXPECT_GE(room.height(), needed.height()) << "cut at the bottom: " << line->text().toStdString();
    EXPECT_LE(line->mapTo(line->window(), QPoint(0, line->height())).y(), line->window()->height());
}

// Every entry below root, relative to it, sorted.
inline QStringList Tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Shows the window and saves it as NAME-light.png and NAME-dark.png.
inline void SaveLightAndDark(QWidget &window, const QString &name)
{
    window.show();
    TestSupport::saveInEachAppearance(window, name);
}

// True once UDP port is bound in this thread's network namespace.
inline bool UdpPortBound(quint16 port)
{
    QFile table(QStringLiteral("/proc/thread-self/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0') + ' ';
    return table.readAll().contains(needle);
}

// tftpd-hpa serving a folder of its own on port 69, writes allowed. It must run
// as the real root: in a user namespace it cannot drop its groups.
class TftpServer
{
public:
    TftpServer()
        : mProcess(QStringLiteral("tftpd-hpa"))
    {
    }
    // Why the server cannot serve here, or nothing when it can.
    static QString Unavailable() { return TestSupport::TftpUnavailable(); }
    bool start()
    {
        mProcess.setProgram(QStringLiteral("/usr/sbin/in.tftpd"),
                            { QStringLiteral("-L"), QStringLiteral("-4"), QStringLiteral("-a"),
                              QStringLiteral(":69"), QStringLiteral("-s"), mFolder.path(), QStringLiteral("-c"),
                              QStringLiteral("-u"), QStringLiteral("root") });
        if (!mProcess.startDetached())
            return false;
        return TestSupport::waitFor([] { return UdpPortBound(69); });
    }
    QByteArray stored() const { return ReadFile(mFolder.filePath(QStringLiteral("firmware.bin"))); }

private:
    QTemporaryDir mFolder;
    PeerProcess mProcess;
};

// The scripted server (tests/support/tftp_peer.py) on port 69.
class TftpPeer
{
public:
    TftpPeer()
        : mProcess(QStringLiteral("tftp peer"))
    {
    }
    bool start(const QJsonArray &script)
    {
        mRecord = mFolder.filePath(QStringLiteral("record.jsonl"));
        mProcess.setProgram(TestSupport::systemPython(),
                            { QDir(TestSupport::sourceDir()).filePath(QStringLiteral("tests/support/tftp_peer.py")),
                              QStringLiteral("--port"), QStringLiteral("69"), QStringLiteral("--record"), mRecord,
                              QStringLiteral("--script"),
                              QString::fromUtf8(QJsonDocument(script).toJson(QJsonDocument::Compact)) });
        if (!mProcess.startDetached())
            return false;
        return TestSupport::waitFor([this] { return kinds().contains(QStringLiteral("ready")); });
    }
    QStringList kinds() const
    {
        QStringList result;
        for (const QJsonObject &entry : records())
            result << entry.value(QLatin1String("kind")).toString();
        return result;
    }
    QList<QJsonObject> records() const
    {
        QList<QJsonObject> result;
        const QList<QByteArray> lines = ReadFile(mRecord).split('\n');
        // The last piece is empty, or a line still being written (or "<missing>").
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (!lines[i].isEmpty())
                result << QJsonDocument::fromJson(lines[i]).object();
        return result;
    }
    // The datagrams received, in order.
    QList<QByteArray> received() const
    {
        QList<QByteArray> result;
        for (const QJsonObject &entry : records())
            if (entry.value(QLatin1String("kind")).toString() == QLatin1String("recv"))
                result << QByteArray::fromHex(entry.value(QLatin1String("hex")).toString().toLatin1());
        return result;
    }
    bool waitForDone() const
    {
        return TestSupport::waitFor([this] { return kinds().contains(QStringLiteral("done")); });
    }

private:
    QTemporaryDir mFolder;
    QString mRecord;
    PeerProcess mProcess;
};

} // namespace TransfersTest
