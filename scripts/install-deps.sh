#!/usr/bin/env bash
# Installs the Debian packages that a build needs, only when some are
# missing, so it is quick and safe to run again.
#   install-deps.sh native   host build, tests, benchmarks, fuzzers
#   install-deps.sh windows  the above plus mingw-w64, Wine (32-bit), Xvfb and the
#                            Markdown converter of the manual
set -euo pipefail
what=${1:-native}
# libspng-dev (with zlib1g-dev) reads and writes PNG natively; the Windows
# program uses the system's imaging component instead. Chromium shows the
# car set report in the report's test.
packages=(cmake make g++ python3 pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
          nlohmann-json3-dev libspng-dev zlib1g-dev
          chromium)
if [ "$what" = windows ]; then
  packages+=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 fonts-wine xvfb xdotool x11-utils imagemagick cmark-gfm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
if [ "$what" = windows ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
# With their recommended packages: Wine needs several of them (fonts among
# them) to draw dialogs the way the GUI tests expect.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
