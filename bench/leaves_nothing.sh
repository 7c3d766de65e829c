#!/usr/bin/env bash
# A benchmark run that is ended while its peers run (the controller dispatch:
# a device double behind Apache) leaves nothing, however it ends: no process
# of it runs on and no folder of it stays in the temporary folder; and what it
# made was in a network namespace of its own. One case a way of ending it: a
# kill of its process (a time-out's), SIGINT to its process group (a Ctrl-C),
# SIGTERM; and then this script itself, killed (a time-out's kill of the
# test) while a run of it runs. Arguments: the benchmark program's launcher,
# the benchmark program.
set -uo pipefail
# The script runs through the launcher: its folder goes however it ends (the
# launcher's watcher removes it), and every process it started with it.
if [ "${1:-}" != --launched ]; then
    exec "$1" /bin/bash "$0" --launched "$@"
fi
launcher=$2
program=$3
# Every signal to a process of a run goes through this, never by a bare number.
signal_marked() { python3 "$(dirname "$0")/signal_marked.py" "$@"; }
# The runs it starts go through their own launcher, as a user's do.
unset OV_BENCH_LAUNCHED
base=$(mktemp -d "$TMPDIR/ov-leaves-nothing-XXXXXX") || exit 2
status=0

# The processes whose environment carries the case's mark (every process of
# the run inherits it; a run of this script marks its own runs with theirs).
marked() {
    local file pid
    for file in /proc/[0-9]*/environ; do
        pid=${file#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] && continue
        grep -qzxE "OV_LEAVES_NOTHING(_SCRIPT)?=$1" "$file" 2>/dev/null && echo "$pid"
    done
}

# Waits until the command succeeds, at most $1 tenths of a second.
until_true() {
    local tenths=$1
    shift
    while ! "$@"; do
        tenths=$((tenths - 1))
        [ $tenths -le 0 ] && return 1
        sleep 0.1
    done
}

peer_of() { marked "$1" | while read -r pid; do
    case $(cat "/proc/$pid/comm" 2>/dev/null) in apache2 | python3) echo "$pid"; break ;; esac
done; }
has_peer() { [ -n "$(peer_of "$1")" ]; }
none_left() { [ -z "$(marked "$1")" ]; }
folder_empty() { [ -z "$(ls -A "$1")" ]; }
# After a run ended as $1 says: no process marked $2 and nothing in folder $3.
check_nothing_left() {
    local ok=1
    if ! until_true 600 none_left "$2"; then
        echo "$1: processes of the run left running:"
        for pid in $(marked "$2"); do
            echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-160)"
            signal_marked KILL "$2" "$pid"
        done
        ok=0
    fi
    if ! until_true 600 folder_empty "$3"; then
        echo "$1: left in the temporary folder: $(cd "$3" && find . -mindepth 1 -maxdepth 3 | tr '\n' ' ')"
        ok=0
    fi
    if [ $ok -eq 1 ]; then echo "$1: nothing left"; else status=1; fi
}

# A run of this script that its last case kills: one benchmark run, in a
# session of its own as the others, held until the kill.
if [ -n "${OV_LEAVES_NOTHING_SCRIPT:-}" ]; then
    OV_BENCH_ONCE=1 OV_DISPATCH_SECONDS=600 QT_QPA_PLATFORM=offscreen \
        setsid "$program" --benchmark_filter='^BM_ControllerDispatch' 2>&1 &
    wait $!
    exit 1
fi

for way in kill interrupt terminate; do
    mark=$way-$$
    tmp=$base/$way
    mkdir "$tmp"
    # A run that goes on until it is ended (the dispatch sends for ten
    # minutes), in a process group of its own as a terminal's job is, with
    # SIGINT as a terminal's job has it (a background job's is ignored).
    OV_LEAVES_NOTHING=$mark TMPDIR=$tmp OV_BENCH_ONCE=1 OV_DISPATCH_SECONDS=600 QT_QPA_PLATFORM=offscreen \
        setsid env --default-signal=INT "$program" --benchmark_filter='^BM_ControllerDispatch' >"$base/$way.log" 2>&1 &
    run=$!
    if ! until_true 1200 has_peer "$mark"; then
        echo "$way: the run's peers never started"
        cat "$base/$way.log"
        signal_marked KILL "$mark" "$run"
        status=1
        continue
    fi
    peer=$(peer_of "$mark")
    if [ "$(readlink "/proc/$peer/ns/net")" = "$(readlink /proc/self/ns/net)" ]; then
        echo "$way: the run's peer $(cat "/proc/$peer/comm") listens in the network namespace the run was started in"
        status=1
    fi
    case $way in
    kill) signal_marked KILL "$mark" "$run" ;;
    interrupt) signal_marked INT "$mark" "$run" --group ;;
    terminate) signal_marked TERM "$mark" "$run" ;;
    esac || { echo "$way: the run had ended before its signal"; status=1; }
    wait "$run" 2>/dev/null
    check_nothing_left "$way" "$mark" "$tmp"
done

# This script, killed as a time-out kills a test, while its run runs with its
# peers.
mark=script-$$
tmp=$base/script
mkdir "$tmp"
OV_LEAVES_NOTHING_SCRIPT=$mark TMPDIR=$tmp /bin/bash "$0" "$launcher" "$program" >"$base/script.log" 2>&1 &
run=$!
if until_true 1200 has_peer "$mark"; then
    signal_marked KILL "$mark" "$run"
    wait "$run" 2>/dev/null
    check_nothing_left "killed script" "$mark" "$tmp"
else
    echo "killed script: its run's peers never started"
    cat "$base/script.log"
    signal_marked KILL "$mark" "$run"
    status=1
fi
exit $status
