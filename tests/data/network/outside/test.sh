#!/usr/bin/env bash
# Each way of starting inside a namespace of its own.
unshare_args=(--net)
[ "$(id -u)" -eq 0 ] || unshare_args+=(--map-root-user)
unshare "${unshare_args[@]}" sh -c 'ip link set lo up && exec ctest --test-dir build-test' 2>&1 | tee build-test/ctest.log
grep -E '^Total' build-test/ctest.log
unshare --net --map-root-user \
  build-test/tests/app/app_tests --gtest_filter='Program.*'
cmake --build build-test --target app_tests ostrand-vavazi
