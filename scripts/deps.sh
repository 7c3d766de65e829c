# Sourced by run.sh, test.sh, bench.sh and fuzz.sh: the Debian 12 packages the
# project needs, and one function that installs whichever of them are missing.

OV_BUILD_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-webchannel-dev libgl-dev
  libarchive-dev libmarkdown2-dev libexpat1-dev
)

OV_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  apache2 python3 python3-websockets tftpd-hpa ola libconfig++-dev tar bzip2 socat
  iproute2 util-linux iputils-ping xvfb xauth fonts-dejavu-core
)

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
  echo "Installing: ${missing[*]}"
  ov_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  ov_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# ccache with precompiled headers needs these sloppiness settings to hit at all.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
