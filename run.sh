#!/usr/bin/env bash
# Installs what is missing, builds build/ (RelWithDebInfo) and starts Ostrand Vavazi.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
ov_install_missing "${OV_BUILD_PACKAGES[@]}"
if [ ! -f build/build.ninja ]; then
  # Without the tests, whose packages ./run.sh does not install.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOV_TESTS=OFF
fi
cmake --build build --target ostrand-vavazi
exec ./build/ostrand-vavazi "$@"
