# Sourced by run.sh, test.sh, bench.sh and fuzz.sh: the Debian 12 packages the
# project needs, and one function that installs whichever of them are missing.

OV_BUILD_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-webchannel-dev libgl-dev
  libarchive-dev libmarkdown2-dev libpugixml-dev
)

# apache2-bin is the server and its modules without the service (apache2 would
# start one on port 80); media-types gives its /etc/mime.types. The tests start
# their own httpd and olad. dbus-daemon, python3-dbus and python3-gi (its main
# loop) give the colour-scheme test a private session bus and a stand-in portal.
# xvfb and libgl1-mesa-dri (its software GL, which the web engine draws with)
# are the smoke test's real X server. qt6-base-private-dev: the tests stand
# in for a screen reader by making the platform's accessibility active;
# at-spi2-core (its bus launcher and registry) and python3-pyatspi are the real
# accessibility bus and a reader on it, in another process. The
# test tree runs every benchmark once, so what their peers need beyond the
# tests' comes too: curl and /usr/bin/time.
OV_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  apache2-bin media-types python3 python3-websockets ola libconfig++-dev tar bzip2 socat
  iproute2 util-linux iputils-ping xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl tftpd-hpa
  dbus-daemon python3-dbus python3-gi curl time qt6-base-private-dev at-spi2-core python3-pyatspi
)

# What the benchmarks' peers need beyond the build: Apache httpd with its mime
# types, curl for the transfer times, the python doubles (the device and
# discovery doubles, the chunked peer), GNU tar, libconfig++ and ip for the
# discovery bench's veth pair, Xvfb for the start-up pair, /usr/bin/time for
# the archive bench's peak memory, tftpd-hpa for the node image bench, OLA (olad and its
# clients) for the sACN monitor bench.
OV_BENCH_PACKAGES=(
  libbenchmark-dev apache2-bin media-types curl python3 python3-websockets libconfig++-dev tar bzip2 iproute2
  xvfb time tftpd-hpa ola
)

# The fuzzers are built with clang and its libFuzzer runtime.
OV_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# package:service for packages that start and enable a service of their own on
# install: it is never started by the install and left disabled afterwards.
OV_QUIET_SERVICES=(ola:olad tftpd-hpa:tftpd-hpa)
# Debian's hook that tells maintainer scripts whether they may start a service.
OV_POLICY_RC_D=${OV_POLICY_RC_D:-/usr/sbin/policy-rc.d}

ov_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ov_install_missing PACKAGE... : apt-get update once, and only when something is missing.
ov_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    {
      echo "Missing packages: ${missing[*]}"
      echo "Installing them needs root, and there is no sudo here. Ask root to run, in this folder,"
      echo "  bash -c '. scripts/deps.sh && ov_install_missing ${missing[*]}'"
      echo "(the scripts' own install, which leaves no service running), then run $0 again."
    } >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  ov_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  local quiet=() entry
  for entry in "${OV_QUIET_SERVICES[@]}"; do
    for pkg in "${missing[@]}"; do
      [ "$pkg" = "${entry%%:*}" ] && quiet+=("${entry#*:}")
    done
  done
  # A policy of our own for the length of the install, unless the machine has one.
  local policy=
  if [ ${#quiet[@]} -gt 0 ] && [ ! -e "$OV_POLICY_RC_D" ]; then
    policy=$OV_POLICY_RC_D
    printf '#!/bin/sh\n# Written by scripts/deps.sh for one apt-get install: %s may not start.\n' "${quiet[*]}" \
      | ov_sudo tee "$policy" >/dev/null
    printf 'for a; do case "$a" in -*) ;; %s) exit 101 ;; *) exit 0 ;; esac; done\nexit 0\n' \
      "$(IFS='|'; echo "${quiet[*]}")" | ov_sudo tee -a "$policy" >/dev/null
    ov_sudo chmod 755 "$policy"
  fi
  local rc=0
  ov_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" || rc=$?
  [ -n "$policy" ] && ov_sudo rm -f "$policy"
  local service
  for service in "${quiet[@]}"; do
    echo "Leaving the $service service stopped and disabled (the tests start their own)"
    if command -v invoke-rc.d >/dev/null 2>&1; then ov_sudo invoke-rc.d "$service" stop >/dev/null 2>&1 || true; fi
    if command -v update-rc.d >/dev/null 2>&1; then ov_sudo update-rc.d "$service" disable >/dev/null 2>&1 || true; fi
    if [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
      ov_sudo systemctl disable --now "$service" >/dev/null 2>&1 || true
    fi
  done
  return $rc
}

# ccache with precompiled headers needs these sloppiness settings to hit at all.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
