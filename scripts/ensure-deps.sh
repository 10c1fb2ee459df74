#!/usr/bin/env bash
# Installs what the builds and tests need on a fresh Debian 12 machine.
# Usage: ensure-deps.sh [run|test]
set -euo pipefail
purpose=${1:-test}
packages=(cmake ninja-build g++ g++-mingw-w64-x86-64 wine wine64 nlohmann-json3-dev googletest libgtest-dev)
[ "$purpose" = test ] && packages+=(xvfb xauth x11-apps imagemagick nftables clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them as root with:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
