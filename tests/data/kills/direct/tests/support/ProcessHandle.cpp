// The one path may send them.
#include <QProcess>

void KillChild(QProcess &process)
{
    process.kill();
}
