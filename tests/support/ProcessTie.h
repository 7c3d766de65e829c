// A program a test (or a benchmark) starts ends when the process that started
// it ends, however it ends.
#pragma once

class QProcess;

namespace TestSupport {

// Lets the program that process starts end when this process ends (killed
// too): the kernel sends it SIGTERM then. The signal reaches the process
// started, so a daemon must stay in the foreground (not fork itself away); and
// it comes when the thread that started it ends, so start peers from the main
// thread.
void endWithThisProcess(QProcess &process);

} // namespace TestSupport
