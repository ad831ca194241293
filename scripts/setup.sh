#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Idempotent: when every package is present it prints nothing and exits.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build ccache pkg-config lld python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm-14
  zlib1g-dev
  libsdl2-dev libfreetype-dev libharfbuzz-dev fonts-ipafont-gothic
  libopenal-dev libvorbis-dev libasound2-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libsqlite3-dev
  libpixman-1-dev libhwy-dev libcairo2-dev
  libpng-dev libturbojpeg0-dev libgif-dev
  libicu-dev
  libpcre2-dev
  xvfb xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
