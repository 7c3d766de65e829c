#!/usr/bin/env bash
# ./bench.sh [benchmark args...]: builds build-bench/ (Release) and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
ov_install_missing "${OV_BUILD_PACKAGES[@]}" "${OV_BENCH_PACKAGES[@]}"
if [ ! -f build-bench/build.ninja ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOV_BENCH=ON -DOV_TESTS=OFF
fi
cmake --build build-bench --target ov-bench
export QT_QPA_PLATFORM=offscreen
exec build-bench/bench/ov-bench "$@"
