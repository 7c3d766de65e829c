// Every heap allocation of the benchmark program made through operator new,
// counted (the counting operator lives in DeviceViewsBench.cpp); benchmarks
// read the difference around the code they measure.
#pragma once

long BenchAllocations();
