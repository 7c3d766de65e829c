// Counts the receive calls made on each socket descriptor: the tools tests'
// program wraps the C library's recv, recvfrom, recvmsg and recvmmsg, so a
// test can tell datagrams read one call each from datagrams read in batches.
#pragma once

#include <QtGlobal>

namespace ReceiveCalls {

// Every receive call on the descriptor so far, peeks included.
qint64 On(qintptr descriptor);

} // namespace ReceiveCalls
