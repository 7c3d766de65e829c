// A real program that a test talks to (a web server, a device double, an oracle):
// started by the test, waited for until its port answers, stopped at teardown.
// A peer that cannot start fails the test with what it printed; nothing is skipped.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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
    bool start(quint16 port, int timeoutMs = 15000);
    // Starts a program that listens on nothing the test can probe.
    bool startDetached(int timeoutMs = 5000);
    // Runs the program to its end; returns its exit code, or -1 when it never ran.
    int run(int timeoutMs = 30000);
    // Stops the program and whatever it started (its process group): asked
    // first, killed after 5 s.
    void stop();
    // Closes the program's input, which it reads as the end of it.
    void closeInput() { mProcess.closeWriteChannel(); }

    bool isRunning() const;
    qint64 pid() const { return mProcess.processId(); }
    QByteArray standardOutput();
    QByteArray standardError();

private:
    void collect();
    void fail(const QString &why);

    QString mName;
    QString mProgram;
    QStringList mArguments;
    QProcess mProcess;
    // The program's process group (its pid), while it may have members.
    qint64 mGroup = 0;
    QByteArray mOut;
    QByteArray mErr;
    std::function<QString()> mDetails;
};
