#!/usr/bin/env bash
# The layout test and the screenshot tests again at 120, 144 and 192 dpi; scripts/test.sh runs them at
# 96. The run's own prefix stays as it is: this copies it once, runs the copy on an X display of its
# own, and before each round sets the copy's scale, LogPixels in HKCU\Control Panel\Desktop, which
# Wine 8 reads when a process starts. The screenshot tests write their pictures to
# build/logs/screenshots/dpi-NNN/; each program's output goes to build/logs/scales/.
# Usage: at_each_scale.sh LAYOUT_TESTS SCREENSHOT_TESTS   (the test programs' Unix paths)
set -uo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
. "$NIMBEL_ROOT/scripts/lib/wine.sh"
. "$NIMBEL_ROOT/scripts/lib/xvfb.sh"

if [ $# -ne 2 ]; then
  echo "Usage: $0 LAYOUT_TESTS SCREENSHOT_TESTS" >&2
  exit 2
fi
layoutTests=$1 screenshotTests=$2
source=${WINEPREFIX:?"the run's prefix, as scripts/test.sh sets it"}
logs=$NIMBEL_ROOT/build/logs/scales
prefix=$NIMBEL_ROOT/build/win/scale-prefix
xvfbPid=''

Finish() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  if [ -n "$xvfbPid" ]; then
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
  fi
  rm -rf "$prefix"
}
trap Finish EXIT
trap 'exit 130' INT TERM

# RunRound DPI: every test program at that scale; false when one failed.
RunRound() {
  local dpi=$1 ok=0 program log
  wineserver -k 2>/dev/null
  wineserver -p || return 1
  RunLogged "$logs/settings.log" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f ||
    return 1
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  HoldDesktop "$logs/desktop-holder-$dpi.log" || return 1
  # The line heights that test checks are those of 96 dpi, the scale the templates were laid out at.
  for program in "$layoutTests --gtest_filter=-LayoutTest.TemplateFacesHaveTheirLineHeights" "$screenshotTests"; do
    log=$logs/$(basename "${program%% *}" .exe)-$dpi.log
    # shellcheck disable=SC2086  # the program and its filter are two words
    if bash "$NIMBEL_ROOT/tests/wine/launch.sh" $program </dev/null >"$log" 2>&1; then
      echo "$dpi dpi: $(basename "${program%% *}") passed"
    else
      echo "$dpi dpi: $(basename "${program%% *}") FAILED (output: $log)"
      grep -E '^\[  FAILED  \]|Failure$' -A4 "$log" | head -60
      ok=1
    fi
  done
  return "$ok"
}

mkdir -p "$logs"
StartXvfb "$logs" >/dev/null || exit 1
rm -rf "$prefix"
cp -a "$source" "$prefix" || exit 1
export WINEPREFIX=$prefix
# What the run set up in its server after the prefix was made may not be in its files yet.
UnmanagedWindows "$logs/settings.log" &&
  RunLogged "$logs/sim-register.log" bash "$NIMBEL_ROOT/scripts/sim-register.sh" register "$prefix" "$(SimulatorDll)" ||
  exit 1
status=0
for dpi in 120 144 192; do
  RunRound "$dpi" || status=1
done
exit "$status"
