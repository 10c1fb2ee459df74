#!/usr/bin/env bash
# Builds nimbelctl.exe and runs it under Wine with the given arguments, in the prefix run.sh uses,
# against the instrumentation simulator with its demo fixture (or a fixture of your own), or
# against Wine's own service. Needs no display.
set -euo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

Usage() {
  echo "Usage: $0 [--wine-wmi] [--fixture FILE] [--] COMMAND [OPTIONS]"
  echo "  --fixture FILE  the simulator's fixture (default: simulator/fixtures/demo.json)"
  echo "  --wine-wmi      Wine's own instrumentation service instead of the simulator"
  echo "  nimbelctl's own help: $0 --help"
  exit "${1:-2}"
}

fixture=$NIMBEL_ROOT/simulator/fixtures/demo.json
while [ $# -gt 0 ]; do
  case $1 in
    --wine-wmi) fixture='' ;;
    --fixture) [ $# -ge 2 ] || Usage; fixture=$(realpath -m -- "$2"); shift ;;
    --) shift; break ;;
    *) break ;;
  esac
  shift
done
[ $# -gt 0 ] || Usage
[ -z "$fixture" ] || [ -f "$fixture" ] || { echo "No fixture at $fixture" >&2; exit 1; }

cd "$NIMBEL_ROOT"
bash scripts/ensure-deps.sh run >&2
. scripts/lib/wine.sh
logs=$NIMBEL_ROOT/build/logs
mkdir -p "$logs"
if [ ! -f build/win/build.ninja ]; then
  RunLogged "$logs/run-configure.log" \
    cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >&2
fi
RunLogged "$logs/ctl-build.log" cmake --build build/win --target nimbelctl nimbelsim >&2
PreparePrefix "$NIMBEL_ROOT/build/win/prefix" "$logs/run-wineboot.log"
UseInstrumentation "$WINEPREFIX" "$fixture" >&2
exec wine build/win/bin/nimbelctl.exe "$@"
