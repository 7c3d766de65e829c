// A real program that a test talks to (a web server, a device double, an oracle):
// started by the test, waited for until its port answers, stopped at teardown.
// A peer that cannot start fails the test with what it printed; nothing is skipped.
#pragma once

#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class PeerProcess
{
public:
    explicit PeerProcess(const QString &name);
    ~PeerProcess();
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    void setProgram(const QString &program, const QStringList &arguments);
    void setWorkingDirectory(const QString &folder);
    void setEnvironment(const QProcessEnvironment &environment);
    // Extra text (a log file's contents, say) appended to the failure message.
    void setFailureDetails(std::function<QString()> details) { mDetails = std::move(details); }

    // Starts the program and waits until 127.0.0.1:port accepts connections.
    bool start(quint16 port, int timeoutMs = TestSupport::kProgramWaitMs);
    // Starts a program that listens on nothing the test can probe.
    bool startDetached(int timeoutMs = TestSupport::kProgramWaitMs);
    // Runs the program to its end; returns its exit code, or -1 when it never ran.
    int run(int timeoutMs = TestSupport::kProgramWaitMs);
    // Stops the program and whatever it started (its process group): asked
    // first, killed after TestSupport::kPeerStopGraceMs. Also once the program has ended by itself and
    // been reaped, what it left in its group is killed; every signal goes
    // through a handle on the program, never by a number it may no longer hold.
    void stop();
    // Sends the signal to the program itself while it runs (through its handle).
    bool signal(int signal);
    // Closes the program's input, which it reads as the end of it.
    void closeInput() { mProcess.closeWriteChannel(); }

    bool isRunning() const;
    qint64 pid() const { return mProcess.processId(); }
    QByteArray standardOutput();
    QByteArray standardError();

    // A signal this class sent: to the program's group through its handle, or
    // by number (only on a kernel without group signals through a handle, and
    // only while the program is not yet reaped).
    struct SentSignal
    {
        bool byNumber;
        qint64 target;
        int signal;
    };
    // Sees each signal sent, for tests of this class (none when empty).
    static void setSignalObserver(std::function<void(const SentSignal &)> observer);

private:
    void collect();
    void signalGroup(int signal);
    void fail(const QString &why);

    QString mName;
    QString mProgram;
    QStringList mArguments;
    QProcess mProcess;
    // The program, opened while it was certainly this class's child: its
    // group (its pid as group id) is reached through it even after the
    // program was reaped, and never a later group of that number.
    TestSupport::ProcessHandle mLeader;
    // Its group ends with this process also where a signal ends it.
    TestSupport::GroupTie mTie;
    QByteArray mOut;
    QByteArray mErr;
    std::function<QString()> mDetails;
};
