// A screen reader's real bus for a case: a session bus of the case's own
// (dbus-daemon), the AT-SPI bus on it (at-spi-bus-launcher, which starts the
// bus and its registry), and an X server, for a program started on xcb with
// its accessibility always on. The reader (tests/support/bus_reader.py) reads
// the program's tree from another process, as a screen reader does. All of
// it ends with the object; start it inside the case's PrivateNetwork.
#pragma once

#include "PeerProcess.h"
#include "XServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

class ReaderBus
{
public:
    ReaderBus();
    ~ReaderBus();
    ReaderBus(const ReaderBus &) = delete;
    ReaderBus &operator=(const ReaderBus &) = delete;

    // Empty when the buses and the display are in place; otherwise why not.
    QString error() const { return mError; }
    // The program's (and the reader's): its own home, the display, the
    // session bus, xcb, and accessibility on without a desktop's setting.
    QProcessEnvironment environment() const { return mEnvironment; }

private:
    QTemporaryDir mHome;
    XServer mDisplay;
    PeerProcess mSessionBus { QStringLiteral("the reader's session bus") };
    PeerProcess mLauncher { QStringLiteral("the AT-SPI bus launcher") };
    QProcessEnvironment mEnvironment;
    QString mError;
};

// A process a case talks to by lines: one written, the answers read.
class LineTalk
{
public:
    LineTalk(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);
    ~LineTalk();
    LineTalk(const LineTalk &) = delete;
    LineTalk &operator=(const LineTalk &) = delete;

    void say(const QString &line);
    // The next line it prints; empty when it ends first.
    QString next();
    // Closes its input, which it reads as the end, and waits for that end;
    // its exit code, or -1 when it did not end by itself.
    int finish();
    QString errors() { return QString::fromLocal8Bit(mProcess.readAllStandardError()); }

private:
    QProcess mProcess;
};

// The reader on the bus, from another process: each ask is one of its lines
// (tab-separated fields) and its answer's fields.
class BusReader
{
public:
    BusReader(const ReaderBus &bus, const QString &application);
    // Empty when the reader found the AT-SPI bus.
    QString error() const { return mError; }
    QStringList ask(const QStringList &fields);
    LineTalk &talk() { return mTalk; }

private:
    LineTalk mTalk;
    QString mError;
};
