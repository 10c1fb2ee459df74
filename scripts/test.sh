#!/usr/bin/env bash
# Builds the trees and runs the native tests, a smoke run of every fuzz target, and the Windows tests
# (those under Wine and Xvfb, in a throwaway prefix). The last line is "N passed, N failed" over all
# of them. As root everything runs in network and mount namespaces of its own (scripts/lib/netns.sh).
set -uo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$NIMBEL_ROOT"
bash scripts/ensure-deps.sh test </dev/null || exit 1
. scripts/lib/wine.sh
. scripts/lib/xvfb.sh
. scripts/lib/fuzz.sh
. scripts/lib/netns.sh
UseOwnNetwork "$NIMBEL_ROOT/scripts/test.sh" "$@" || exit 1

jobs=${NIMBEL_JOBS:-$(nproc)}
logs=$NIMBEL_ROOT/build/logs
prefix=$NIMBEL_ROOT/build/win/test-prefix
lab=$NIMBEL_ROOT/build/win/lab
passed=0 failed=0 skipped=0 status=0
xvfbPid='' serverStarted=''

Finish() {
  local rc=$?
  trap - EXIT INT TERM
  # The lab's own clean-up test ends it; this is for a run stopped before that test.
  ls "$lab"/made.* >/dev/null 2>&1 && WINEPREFIX=$prefix bash tests/lab/lab.sh down "$lab"
  [ -n "$serverStarted" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  if [ -n "$xvfbPid" ]; then
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
  fi
  [ "$rc" -eq 0 ] && [ "$status" -ne 0 ] && rc=1
  [ "$skipped" -gt 0 ] && echo "$skipped skipped"
  echo "$passed passed, $failed failed"
  exit "$rc"
}
trap Finish EXIT
trap 'exit 130' INT TERM

Step() { echo; echo "== $* =="; }

StartWine() {
  serverStarted=1
  StartFreshPrefix "$prefix" "$logs/wineboot.log" && KeepUserFoldersInPrefix "$prefix" || return 1
  UnmanagedWindows "$logs/wine-settings.log" || return 1
  echo "Wine prefix $prefix"
}

# CountStatus JUNIT STATUS: the number of test cases of one CTest run with that status.
CountStatus() { grep -c "<testcase .* status=\"$2\"" "$1"; }

# CountResults JUNIT: adds one CTest run's results to the totals.
CountResults() {
  [ -s "$1" ] || return 0
  passed=$((passed + $(CountStatus "$1" run)))
  failed=$((failed + $(CountStatus "$1" fail)))
  skipped=$((skipped + $(CountStatus "$1" notrun) + $(CountStatus "$1" disabled)))
}

# ShowFailures JUNIT: the last lines of the first ten failed tests' output, again, after the whole
# run's, so that they stand beside the totals.
ShowFailures() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as tree
failed = [case for case in tree.parse(sys.argv[1]).getroot().iter("testcase") if case.get("status") == "fail"]
for case in failed[:10]:
    lines = (case.findtext("system-out") or "").rstrip().splitlines()
    print(f"\n-- {case.get('name')}: its last {min(len(lines), 40)} lines --")
    print("\n".join(lines[-40:]))
if len(failed) > 10:
    print(f"\n-- and {len(failed) - 10} more failed tests --")
PY
}

# RunTests BUILD_DIR NAME: one line per test, without CTest's start lines and dot leaders.
RunTests() {
  local junit=$logs/$2-tests.xml
  rm -f "$junit"
  ctest --test-dir "$1" -j "$jobs" --timeout 120 --output-on-failure --output-junit "$junit" </dev/null 2>&1 |
    sed -u -E '/^ +Start +[0-9]+: /d; s/ \.{2,}(\**)/ \1/'
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  CountResults "$junit"
  [ -s "$junit" ] && ShowFailures "$junit"
  return 0
}

mkdir -p "$logs"

Step "Native build (sanitizers)"
if RunLogged "$logs/native-configure.log" cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug \
     -DNIMBEL_SANITIZE=ON -DNIMBEL_WARNINGS_AS_ERRORS=ON &&
   RunLogged "$logs/native-build.log" cmake --build build/native -j "$jobs"; then
  Step "Native tests"
  RunTests build/native native
else
  status=1
fi

Step "Fuzz build (clang, libFuzzer)"
if BuildFuzzTargets "$logs" "$jobs"; then
  Step "Fuzz smoke (a few seconds a target; scripts/fuzz.sh runs them longer)"
  RunTests "$fuzzBuild" fuzz
else
  status=1
fi

Step "Wine"
StartXvfb "$logs" && StartWine || exit 1

Step "Windows build"
# The build lists the test cases through Wine, so the prefix and display come first.
if RunLogged "$logs/win-configure.log" \
     cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DNIMBEL_WARNINGS_AS_ERRORS=ON &&
   RunLogged "$logs/win-build.log" cmake --build build/win -j "$jobs" &&
   RunLogged "$logs/sim-register.log" bash scripts/sim-register.sh register "$prefix" "$(SimulatorDll)" &&
   HoldDesktop "$logs/desktop-holder.log"; then
  Step "Windows tests"
  RunTests build/win win
else
  status=1
fi
exit "$status"
