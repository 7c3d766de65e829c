#!/usr/bin/env bash
# Installs what is missing, builds build-test/ (Debug, sanitizers, warnings as
# errors) and runs every test inside a private network namespace: the program
# multicasts on every interface, and no test may reach the machine's real ones.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
ov_install_missing "${OV_BUILD_PACKAGES[@]}" "${OV_TEST_PACKAGES[@]}"
if [ ! -f build-test/build.ninja ]; then
  # Shared libraries: each test program carries only its own code and debug
  # information, which keeps the tree a few gigabytes.
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOV_SANITIZE=ON -DOV_WERROR=ON -DBUILD_SHARED_LIBS=ON
fi
cmake --build build-test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0

unshare_args=(--net)
[ "$(id -u)" -eq 0 ] || unshare_args+=(--map-root-user)
jobs=$(nproc)
set +e
unshare "${unshare_args[@]}" sh -c 'ip link set lo up && exec ctest --test-dir build-test --output-on-failure -j "$0" --timeout 300' "$jobs" 2>&1 | tee build-test/ctest.log
rc=${PIPESTATUS[0]}
set -e
# A skipped case's reason is only in ctest's log: each one, named.
echo
awk '/: Skipped$/ { why = 1; text = ""; next }
     why && /^\[  SKIPPED \]/ { print "Skipped " $4 ": " text; why = 0; next }
     why { text = text (text == "" ? "" : " ") $0 }
     /^[^ ]+ +ERROR OCCURRED: .skipped: / { sub(/\/.*/, "", $1); reason = $0; sub(/.*ERROR OCCURRED: .skipped: /, "", reason);
                                     sub(/.$/, "", reason); print "Skipped bench." $1 ": " reason }' build-test/Testing/Temporary/LastTest.log || true
# ctest lists its failures after the summary; repeat the summary so it stays last.
grep -E '^Total Test time|^[0-9]+% tests passed' build-test/ctest.log | sort -r || true
exit $rc
