#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core libbox2d-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  librsvg2-dev          # the art: SVG pictures drawn through Cairo
  libcurl4-openssl-dev  # remote configuration over http(s)
  libcpp-httplib-dev    # the tests' own little HTTP servers
  desktop-file-utils appstream dpkg-dev
  help2man              # the manual page, written from --help at build time
  fontconfig            # fc-query: the strings' characters are all in the font
  lintian               # make package-check
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
