#!/usr/bin/env bash
# Measures Nimbel side by side with a bare dialog program (tools/bench) under Wine, on a private
# Xvfb and in a fresh prefix of its own, against the simulator's demo fixture. Prints figures and
# their ratios to the baseline; fails nothing. Not part of the test command.
set -uo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

Usage() {
  echo "Usage: $0 [--quick] [--idle-seconds N] [--round-trip-seconds N] [--memory-seconds N]"
  echo "  --idle-seconds N        each idle phase, shown and hidden (default 60)"
  echo "  --round-trip-seconds N  the WM_NULL round trips with results 2 s late (default 30)"
  echo "  --memory-seconds N      from the filled window to the second memory figure (default 300)"
  echo "  --quick                 5, 5 and 30 seconds: a check that the bench works, not figures"
  exit "${1:-2}"
}

idle=60 roundTrip=30 memory=300
while [ $# -gt 0 ]; do
  case $1 in
    --quick) idle=5 roundTrip=5 memory=30 ;;
    --idle-seconds) [ $# -ge 2 ] || Usage; idle=$2; shift ;;
    --round-trip-seconds) [ $# -ge 2 ] || Usage; roundTrip=$2; shift ;;
    --memory-seconds) [ $# -ge 2 ] || Usage; memory=$2; shift ;;
    -h|--help) Usage 0 ;;
    *) Usage ;;
  esac
  shift
done
for value in "$idle" "$roundTrip" "$memory"; do [[ $value =~ ^[0-9]+$ ]] || Usage; done

cd "$NIMBEL_ROOT"
bash scripts/ensure-deps.sh bench </dev/null || exit 1
. scripts/lib/wine.sh
. scripts/lib/xvfb.sh

bench=$NIMBEL_ROOT/build/bench
logs=$bench/logs
prefix=$bench/prefix
xvfbPid='' serverStarted=''
declare -A figure sample

Finish() {
  trap - EXIT INT TERM
  [ -n "$serverStarted" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  if [ -n "$xvfbPid" ]; then
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
  fi
}
trap Finish EXIT
trap 'exit 130' INT TERM
mkdir -p "$logs"

echo "Building nimbel.exe, the simulator and the bench programs (log: $logs/build.log)"
if [ ! -f build/win/build.ninja ]; then
  RunLogged "$logs/configure.log" cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ||
    exit 1
fi
RunLogged "$logs/build.log" cmake --build build/win --target nimbel nimbelsim bench_baseline bench_driver || exit 1

StartXvfb "$logs" || exit 1
serverStarted=1
StartFreshPrefix "$prefix" "$logs/wineboot.log" || exit 1
UnmanagedWindows "$logs/wine-settings.log" || exit 1
RunLogged "$logs/sim-register.log" bash scripts/sim-register.sh register "$prefix" "$(SimulatorDll)" || exit 1

demo=$NIMBEL_ROOT/simulator/fixtures/demo.json
delayed=$bench/demo-delayed.json
sed -E 's/"delayMs": *[0-9]+/"delayMs": 2000/' "$demo" >"$delayed"
grep -q '"delayMs": 2000' "$delayed" || { echo "The demo fixture has no async delay to set"; exit 1; }

WindowsPath() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }

clockTicks=$(getconf CLK_TCK)

# FindProcess EXE: the Linux process of the program, which runs alone in the bench's prefix. (Wine
# keeps the environment it was started with to itself; the prefix's variable is in its Linux one.)
FindProcess() {
  local dir
  for dir in /proc/[0-9]*; do
    # Linux keeps 15 characters of the name.
    [ "$(cat "$dir/comm" 2>/dev/null)" = "${1:0:15}" ] || continue
    tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$prefix" && { echo "${dir#/proc/}"; return; }
  done
}

# The prefix's wineserver: the one started with this WINEPREFIX.
FindServer() {
  local dir
  for dir in /proc/[0-9]*; do
    [[ $(cat "$dir/comm" 2>/dev/null) == wineserver* ]] || continue
    tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$prefix" && { echo "${dir#/proc/}"; return; }
  done
}

# CpuTicks PID: user and system time so far, in clock ticks (the fields after the command name).
CpuTicks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

ResidentKb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# Sample KIND MARK PID SERVER: what the marks measure, taken when the driver reaches them.
Sample() {
  sample[$1.$2.wall]=$(date +%s%N)
  sample[$1.$2.cpu]=$(CpuTicks "$3")
  sample[$1.$2.server]=$(CpuTicks "$4")
  sample[$1.$2.rss]=$(ResidentKb "$3")
}

# CpuShare KIND PHASE WHAT: percent of one core between the phase's two marks.
CpuShare() {
  local wall=$(( ${sample[$1.$2-end.wall]} - ${sample[$1.$2-begin.wall]} ))
  local ticks=$(( ${sample[$1.$2-end.$3]} - ${sample[$1.$2-begin.$3]} ))
  awk -v t="$ticks" -v hz="$clockTicks" -v ns="$wall" 'BEGIN { printf "%.3f", (ns > 0) ? t / hz / (ns / 1e9) * 100 : 0 }'
}

# ShownWindows PID: the X windows of the process that are mapped. Wine puts the Linux process id on
# the windows it makes.
ShownWindows() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q " = $1\$" || continue
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id"
  done
}

# WatchScreen FILE ID...: once none of the windows is mapped any more, writes the time (ms since
# 1970) to FILE.
WatchScreen() {
  local file=$1 id shown
  shift
  while :; do
    shown=''
    for id in "$@"; do
      xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { shown=1; break; }
    done
    [ -z "$shown" ] && break
    sleep 0.005
  done
  echo $(( $(date +%s%N) / 1000000 )) >"$file"
}

# Measure KIND EXE: one run of the driver; its lines fill `figure` and `sample`.
Measure() {
  local kind=$1 exe=$2 line what key value name='' pid='' server watcher='' windows=()
  local screenFile=$bench/$1-screen.txt
  rm -f "$screenFile"
  # The idle phases lie inside the memory phase.
  local longest=$(( memory > 2 * idle ? memory : 2 * idle ))
  echo "Measuring $kind ($(basename "$exe")): about $((longest + roundTrip + 20)) s"
  while IFS= read -r line; do
    # The driver's C runtime ends its lines with CR LF.
    read -r what key value <<<"${line%$'\r'}"
    case $what in
      process) name=$key pid='' ;;
      mark)
        [ -n "$pid" ] || pid=$(FindProcess "$name")
        server=$(FindServer)
        # The windows are looked up before the idle phases, which the lookup would disturb.
        [ "$key" = memory-start ] && [ -n "$pid" ] && mapfile -t windows < <(ShownWindows "$pid")
        Sample "$kind" "$key" "${pid:-0}" "${server:-0}"
        if [ "$key" = exit-ready ] && [ ${#windows[@]} -gt 0 ]; then
          WatchScreen "$screenFile" "${windows[@]}" &
          watcher=$!
        fi
        ;;
      figure) figure[$kind.$key]=$value ;;
      error) echo "  $kind: $key $value" ;;
    esac
  done < <(wine "$(WindowsPath "$NIMBEL_ROOT/build/win/tools/bench/bench_driver.exe")" \
             --program "$(WindowsPath "$exe")" --kind "$kind" \
             --fixture "$(WindowsPath "$demo")" --delayed-fixture "$(WindowsPath "$delayed")" \
             --idle-seconds "$idle" --round-trip-seconds "$roundTrip" --memory-seconds "$memory" \
             2>>"$logs/driver.log" </dev/null)
  [ -n "$watcher" ] && wait "$watcher"
  if [ -s "$screenFile" ] && [ -n "${figure[$kind.exit.clicked_epoch]:-}" ]; then
    figure[$kind.exit.unmapped]=$(awk -v a="$(cat "$screenFile")" -v b="${figure[$kind.exit.clicked_epoch]}" \
                                    'BEGIN { printf "%.3f", a - b }')
  fi
  if [ -n "${sample[$kind.idle-hidden-end.wall]:-}" ]; then
    figure[$kind.cpu.shown.process]=$(CpuShare "$kind" idle-shown cpu)
    figure[$kind.cpu.shown.server]=$(CpuShare "$kind" idle-shown server)
    figure[$kind.cpu.hidden.process]=$(CpuShare "$kind" idle-hidden cpu)
    figure[$kind.cpu.hidden.server]=$(CpuShare "$kind" idle-hidden server)
  fi
  if [ -n "${sample[$kind.memory-end.rss]:-}" ]; then
    figure[$kind.memory.start]=$(awk -v k="${sample[$kind.memory-start.rss]}" 'BEGIN { printf "%.1f", k / 1024 }')
    figure[$kind.memory.end]=$(awk -v k="${sample[$kind.memory-end.rss]}" 'BEGIN { printf "%.1f", k / 1024 }')
  fi
}

started=$(date -u '+%Y-%m-%d %H:%M UTC')
Measure baseline "$NIMBEL_ROOT/build/win/tools/bench/bench_baseline.exe"
Measure nimbel "$NIMBEL_ROOT/build/win/bin/nimbel.exe"

# Row LABEL KEY: Nimbel's figure, the baseline's, and their ratio where the baseline's is not zero.
Row() {
  local n=${figure[nimbel.$2]:-} b=${figure[baseline.$2]:-}
  awk -v label="$1" -v n="$n" -v b="$b" 'BEGIN {
    ratio = (n != "" && b != "" && b + 0 != 0) ? sprintf("%.2f", n / b) : "-"
    printf "  %-52s %10s %10s %7s\n", label, (n == "") ? "-" : sprintf("%.2f", n), (b == "") ? "-" : sprintf("%.2f", b), ratio
  }'
}

echo
echo "Nimbel bench, $started, commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores," \
     "Linux $(uname -r), $(wine --version 2>/dev/null), load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "Phases: idle ${idle} s shown and ${idle} s hidden, round trips ${roundTrip} s, memory over ${memory} s"
echo "Display: Xvfb without a window manager, as scripts/test.sh runs the tests"
echo
printf '  %-52s %10s %10s %7s\n' "" Nimbel Baseline ratio
Row "Start-up to the window shown (ms)" startup.shown
Row "Start-up to a filled General tab (ms)" startup.filled
Row "Exit to the window hidden (ms)" exit.hidden
Row "Exit to the window off the X screen (ms)" exit.unmapped
Row "Exit to the process end (ms)" exit.ended
Row "Idle CPU shown, the program (% of a core)" cpu.shown.process
Row "Idle CPU shown, the Wine server (% of a core)" cpu.shown.server
Row "Idle CPU hidden, the program (% of a core)" cpu.hidden.process
Row "Idle CPU hidden, the Wine server (% of a core)" cpu.hidden.server
Row "UI round trip p50, results 2 s late (ms)" roundtrip.p50
Row "UI round trip p99, results 2 s late (ms)" roundtrip.p99
Row "UI round trip max, results 2 s late (ms)" roundtrip.max
Row "Instrumentation queries per minute" queries.per_minute
Row "Memory once filled (MB resident)" memory.start
Row "Memory ${memory} s later (MB resident)" memory.end
echo
echo "The baseline is a bare dialog with the same COM start, connection and one query, and one tray"
echo "icon it adds at start and deletes on Exit (tools/bench). Logs: $logs"
exit 0
