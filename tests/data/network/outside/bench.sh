#!/usr/bin/env bash
# A namespace a normal user cannot make.
exec unshare --net sh -c 'ip link set lo up && exec build-bench/bench/ov-bench "$@"' ov-bench "$@"
