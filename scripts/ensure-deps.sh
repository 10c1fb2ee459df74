#!/usr/bin/env bash
# Installs what the builds and tests need on a fresh Debian 12 machine.
# Usage: ensure-deps.sh [run|test|bench]
set -euo pipefail
purpose=${1:-test}
# fonts-wine and fonts-liberation: the dialogs' fonts (MS Sans Serif, Tahoma, Marlett; Arial's widths), and
# python3-fonttools to derive Arial's stand-in with Arial's line height.
packages=(cmake ninja-build g++ g++-mingw-w64-x86-64 wine wine64 fonts-wine fonts-liberation python3-fonttools
  nlohmann-json3-dev googletest libgtest-dev)
[ "$purpose" != run ] && packages+=(xvfb xauth x11-apps imagemagick nftables)
# The fuzz targets build with clang and its libFuzzer runtime.
[ "$purpose" = test ] && packages+=(clang libclang-rt-14-dev)
# The package's MSI (wixl; msiinfo reads its tables) and its signing, which the tests make and check.
[ "$purpose" = test ] && packages+=(wixl msitools osslsigncode openssl)
# nimbelctl's metrics are checked by promtool and scraped by a real node exporter and Prometheus
# server, queried over HTTP.
[ "$purpose" = test ] && packages+=(prometheus prometheus-node-exporter curl jq)
# bench.sh watches the program's X windows.
[ "$purpose" = bench ] && packages+=(x11-utils)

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
