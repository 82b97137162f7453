#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, and only those that are missing.
# Safe to run again; works as root or through sudo. `install-deps.sh fuzz` adds the clang
# compiler and its libFuzzer runtime for the fuzz preset; `install-deps.sh tools` adds Python
# for the scripts in tools/.
set -euo pipefail

packages=(
  cmake g++ libtsan2 pkgconf make
  libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  qtbase5-dev libqt5opengl5-dev libqt5svg5-dev libcoin-dev libsoqt520-dev libegl-dev libfontconfig-dev libfreetype-dev
  libxcb1-dev
  xvfb xauth libgl1-mesa-dri fonts-liberation2 fonts-dejavu-core imagemagick poppler-utils
)
case "${1:-}" in
  fuzz) packages+=(clang libclang-rt-dev) ;;
  tools) packages+=(python3) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
