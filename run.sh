#!/usr/bin/env bash
# Installs what is missing, builds build/ (RelWithDebInfo) and starts Ostrand Vavazi.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
ov_install_missing "${OV_BUILD_PACKAGES[@]}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target ostrand-vavazi
exec ./build/ostrand-vavazi "$@"
