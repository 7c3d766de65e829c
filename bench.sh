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
  # A program that ended by a signal leaves its record cut: what it holds
  # whole is read, and the last benchmark it names is where it ended.
  if ! failed=$(python3 - "$record" "$status" <<'READ'
import json, sys
text = open(sys.argv[1]).read()
try:
    runs = json.loads(text).get("benchmarks", [])
    cut = False
except ValueError:
    runs, cut = [], True
    start = text.find('"benchmarks"')
    start = text.find("[", start) + 1 if start >= 0 else 0
    decoder = json.JSONDecoder()
    while start > 0:
        while start < len(text) and text[start] in " \t\r\n,":
            start += 1
        try:
            run, start = decoder.raw_decode(text, start)
        except ValueError:
            break
        runs.append(run)
for run in runs:
    message = run.get("error_message", "")
    if run.get("error_occurred") and not message.startswith("skipped: "):
        print(f"  {run.get('name', '?')}: {message}")
if cut:
    status = int(sys.argv[2])
    how = f"by signal {status - 128}" if status > 128 else f"with {status}"
    last = runs[-1].get("name", "?") if runs else "none"
    print(f"  ov-bench ended {how} and its record is cut; the last benchmark in it: {last}"
          " (a family whose every size reported an error ends the benchmark library in its complexity fit)")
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
