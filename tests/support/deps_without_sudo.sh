#!/usr/bin/env bash
# A normal user without sudo and a package missing: the scripts end with the
# packages named and the command for root, not with sudo's "command not found".
set -uo pipefail
cd "$(dirname "$0")/../.."
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
# Only what the package query needs; no sudo on the way.
for tool in dpkg-query grep; do ln -s "$(command -v "$tool")" "$tools/$tool"; done
out=$(PATH=$tools "$BASH" -c '. scripts/deps.sh; id() { echo 1001; }; ov_install_missing ov-no-such-package' 2>&1)
rc=$?
echo "$out"
[ $rc -eq 1 ] \
  && grep -q '^Missing packages: ov-no-such-package$' <<<"$out" \
  && grep -qF "bash -c '. scripts/deps.sh && ov_install_missing ov-no-such-package'" <<<"$out" \
  && ! grep -q 'command not found' <<<"$out"
