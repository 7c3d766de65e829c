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
# In a network namespace of its own, as the tests: the program's discovery
# multicasts on every interface, and the discovery benchmark makes a veth pair.
# For a normal user a user namespace too, in which ov-bench makes the network
# and PID namespaces of its own run.
unshare_args=(--net)
[ "$(id -u)" -eq 0 ] || unshare_args+=(--map-root-user)
exec unshare "${unshare_args[@]}" sh -c 'ip link set lo up && exec build-bench/bench/ov-bench "$@"' ov-bench "$@"
