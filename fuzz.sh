#!/usr/bin/env bash
# ./fuzz.sh TARGET SECONDS: a libFuzzer campaign on fuzz/TARGET.cpp, seeded from
# tests/data/fuzz/TARGET/; new findings land in build-fuzz/corpus/TARGET/.
set -euo pipefail
cd "$(dirname "$0")"
# The targets as fuzz/CMakeLists.txt makes them: every fuzz/*.cpp but the replay's main.
targets() {
  local source name
  for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = ReplayMain ] || printf '%s\n' "$name"
  done
}
usage() {
  echo "usage: ./fuzz.sh TARGET [SECONDS]"
  echo "A libFuzzer campaign of SECONDS (60 when not given) on fuzz/TARGET.cpp, built"
  echo "with clang in build-fuzz/. TARGET is one of:"
  targets | tr '\n' ' ' | fmt -w 76 | sed 's/^/  /'
}
# Answered before anything is installed or set up.
case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  '') usage >&2; exit 2 ;;
esac
target=$1
# The whole list first: grep -q stops reading at the match, and the rest of a
# piped list would end the lister with SIGPIPE, which pipefail counts.
if ! grep -qxF -- "$target" <<<"$(targets)"; then
  echo "fuzz.sh: unknown target '$target'" >&2
  usage >&2
  exit 2
fi
seconds=${2:-60}
. scripts/deps.sh
ov_install_missing "${OV_BUILD_PACKAGES[@]}" "${OV_FUZZ_PACKAGES[@]}"
# Campaigns started together share build-fuzz/: one configures and builds at a
# time, and the next sees what the first made.
mkdir -p build-fuzz
exec 9>build-fuzz/.build-lock
if ! flock -n 9; then
  echo "fuzz.sh: another campaign is building in build-fuzz/; waiting for it" >&2
  flock 9
fi
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOV_FUZZ=ON -DOV_SANITIZE=ON -DOV_TESTS=OFF
fi
cmake --build build-fuzz --target "fuzz_$target"
exec 9>&-
mkdir -p "build-fuzz/corpus/$target"
export QT_QPA_PLATFORM=offscreen
options=()
case "$target" in
  # A deeply nested listing (the depth bound's case) takes about 350 KB.
  WebDAVListing|WebDAVResponse) options+=(-max_len=400000) ;;
  # The listing read in pieces: the markup it is cut at.
  ListingPieces) options+=(-max_len=400000 -dict=fuzz/ListingPieces.dict) ;;
  # Past the nesting bound (64 levels) with room for entries on the way.
  LibconfigParse) options+=(-max_len=16384) ;;
  # Discount is a system library without coverage: a dictionary of Markdown,
  # and the seeds kept whole (nothing tells the engine a shorter one is worse).
  PluginReadme) options+=(-dict=fuzz/PluginReadme.dict -keep_seed=1 -reduce_inputs=0) ;;
esac
# In a network namespace of its own with only its loopback, as the tests: the
# inputs name addresses, and the targets send to them and multicast.
unshare_args=(--net)
[ "$(id -u)" -eq 0 ] || unshare_args+=(--map-root-user)
exec unshare "${unshare_args[@]}" sh -c 'ip link set lo up && exec "$0" "$@"' \
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" "${options[@]}" "build-fuzz/corpus/$target" \
  "tests/data/fuzz/$target"
