// A program a test (or a benchmark) starts ends when the process that started
// it ends, however it ends.
#pragma once

class QProcess;

namespace TestSupport {

// Lets the program that process starts end when this process ends (killed
// too): the kernel sends it SIGTERM then. The signal reaches the process
// started, so a daemon must stay in the foreground (not fork itself away); and
// it comes when the thread that started it ends, so start peers from the main
// thread. It inherits no descriptor of this process but its standard input,
// output and error, so that no peer, however long it takes to stop, keeps the
// web engine's processes (whose sockets end here) running after this one.
// ownGroup: it leads a process group of its own, which a stop can end whole
// (a server's workers with it: killed alone, httpd left them serving).
void endWithThisProcess(QProcess &process, bool ownGroup = false);

} // namespace TestSupport
