#!/usr/bin/env bash
# Builds nimbel.exe and starts it under Wine in a virtual desktop, against the instrumentation
# simulator with its demo fixture (or a fixture of your own), or against Wine's own service.
set -euo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

Usage() {
  echo "Usage: $0 [--wine-wmi] [--fixture FILE]"
  echo "  --fixture FILE  the simulator's fixture (default: simulator/fixtures/demo.json)"
  echo "  --wine-wmi      restore Wine's own instrumentation service in the prefix and use that"
  exit "${1:-2}"
}

fixture=$NIMBEL_ROOT/simulator/fixtures/demo.json
wineWmi=''
while [ $# -gt 0 ]; do
  case $1 in
    --wine-wmi) wineWmi=1 ;;
    --fixture) [ $# -ge 2 ] || Usage; fixture=$(realpath -m -- "$2"); shift ;;
    -h|--help) Usage 0 ;;
    *) Usage ;;
  esac
  shift
done

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: DISPLAY is not set, and Nimbel needs one for its window." >&2
  echo "Without a desktop session, start it on a virtual X server: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
[ -n "$wineWmi" ] || [ -f "$fixture" ] || { echo "No fixture at $fixture" >&2; exit 1; }

cd "$NIMBEL_ROOT"
bash scripts/ensure-deps.sh run
. scripts/lib/wine.sh
logs=$NIMBEL_ROOT/build/logs
prefix=$NIMBEL_ROOT/build/win/prefix
mkdir -p "$logs"

echo "Building nimbel.exe and the simulator (log: $logs/run-build.log)"
if [ ! -f build/win/build.ninja ]; then
  RunLogged "$logs/run-configure.log" \
    cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
fi
RunLogged "$logs/run-build.log" cmake --build build/win --target nimbel nimbelsim

PreparePrefix "$prefix" "$logs/run-wineboot.log"

if [ -n "$wineWmi" ]; then
  UseInstrumentation "$prefix" ''
  echo "Starting Nimbel against Wine's own instrumentation service"
else
  UseInstrumentation "$prefix" "$fixture"
  echo "Starting Nimbel against the simulator with $fixture"
fi

# From its own folder, as a Windows user starts it.
cd build/win/bin
exec wine explorer /desktop=Nimbel,1024x768 nimbel.exe
