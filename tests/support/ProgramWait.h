// How long a wait for what the program (or a peer) will do may last: a limit
// no stalled machine reaches (a suite at load 90 passed 5 s), inside a case's
// time (ctest's TIMEOUT, 300 s) so that the case still says what it waited
// for. A wait returns as soon as its condition holds: a green run never
// comes near it. A short limit belongs only to a case showing that something
// does NOT happen, passed there explicitly (an ordered marker where one
// exists). Apart from TestSupport.h for the fuzz targets and benchmarks that
// build some of the tests' support without Qt Test.
#pragma once

namespace TestSupport {

constexpr int kProgramWaitMs = 120000;

} // namespace TestSupport
