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
# Google Benchmark ends with 0 also after a case stopped with "ERROR OCCURRED":
# the run's JSON record decides (the one asked for with --benchmark_out, if it
# is JSON, else one of its own). A case that cannot run here says "skipped:
# why" as its error and stays a skip, as in test.sh.
record='' format=json
for argument; do
  case $argument in
    --benchmark_out=*) record=${argument#*=} ;;
    --benchmark_out_format=*) format=${argument#*=} ;;
  esac
done
own=()
if [ -z "$record" ]; then
  folder=$(mktemp -d "${TMPDIR:-/tmp}/ov-bench-sh-XXXXXX")
  trap 'rm -rf "$folder"' EXIT
  record=$folder/record.json format=json
  own=(--benchmark_out="$record" --benchmark_out_format=json)
fi
set +e
unshare "${unshare_args[@]}" sh -c 'ip link set lo up && exec build-bench/bench/ov-bench "$@"' ov-bench "${own[@]}" "$@"
status=$?
set -e
if [ "$format" = json ] && [ -s "$record" ]; then
  if ! failed=$(python3 - "$record" <<'READ'
import json, sys
for run in json.load(open(sys.argv[1])).get("benchmarks", []):
    message = run.get("error_message", "")
    if run.get("error_occurred") and not message.startswith("skipped: "):
        print(f"  {run.get('name', '?')}: {message}")
READ
  ); then
    echo "bench.sh: the run's record $record could not be read" >&2
    [ "$status" -ne 0 ] || status=1
  elif [ -n "$failed" ]; then
    echo "bench.sh: these benchmarks reported an error:" >&2
    echo "$failed" >&2
    [ "$status" -ne 0 ] || status=1
  fi
fi
exit "$status"
