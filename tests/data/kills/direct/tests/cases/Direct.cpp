// kill(pid, SIGKILL) in a comment is no signal.
#include <QProcess>
#include <csignal>

void Ends(QProcess &process, QWidget *widget, pid_t pid)
{
    widget->raise();
    const char *said = "kill(pid, SIGTERM)";
    ::kill(pid, SIGTERM);
    process.terminate();
}
