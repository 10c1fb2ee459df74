#!/usr/bin/env bash
# Measures Nimbel side by side with a bare dialog program (tools/bench) under Wine, on a private
# Xvfb and in a fresh prefix of its own, against the simulator's demo fixture: first the start-up of
# each, started alternately by the driver and from this shell; then how true its
# figures are: the NetCheck tab's and nimbelctl's throughput beside dd with direct I/O on the same
# target (the file server lab of tests/lab, or a local folder without it), round trips over the
# lab's delayed link beside Linux's ping, and the CPU of a continuous ping beside idle. Prints
# figures and their ratios; fails nothing. Not part of the test command.
set -uo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

Usage() {
  echo "Usage: $0 [--quick] [--startup-only | --truth-only] [--starts N] [--idle-seconds N]"
  echo "          [--round-trip-seconds N] [--memory-seconds N] [--ping-seconds N]"
  echo "  --starts N              measured starts of each program, after a cold one, each way (default 5)"
  echo "  --idle-seconds N        each idle phase, shown and hidden (default 60)"
  echo "  --round-trip-seconds N  the WM_NULL round trips with results 2 s late (default 30)"
  echo "  --memory-seconds N      from the filled window to the second memory figure (default 300)"
  echo "  --ping-seconds N        the NetCheck tab idle, then pinging continuously, each (default 30)"
  echo "  --quick                 5, 5, 30 and 5 seconds: a check that the bench works, not figures"
  echo "  --startup-only          only the start-up figures"
  echo "  --truth-only            only the rates beside dd, the round trips and the ping's CPU"
  exit "${1:-2}"
}

idle=60 roundTrip=30 memory=300 pingSeconds=30 starts=5 truthOnly='' startupOnly=''
arguments=("$@")
while [ $# -gt 0 ]; do
  case $1 in
    --quick) idle=5 roundTrip=5 memory=30 pingSeconds=5 ;;
    --truth-only) truthOnly=1 ;;
    --startup-only) startupOnly=1 ;;
    --starts) [ $# -ge 2 ] || Usage; starts=$2; shift ;;
    --ping-seconds) [ $# -ge 2 ] || Usage; pingSeconds=$2; shift ;;
    --idle-seconds) [ $# -ge 2 ] || Usage; idle=$2; shift ;;
    --round-trip-seconds) [ $# -ge 2 ] || Usage; roundTrip=$2; shift ;;
    --memory-seconds) [ $# -ge 2 ] || Usage; memory=$2; shift ;;
    -h|--help) Usage 0 ;;
    *) Usage ;;
  esac
  shift
done
for value in "$idle" "$roundTrip" "$memory" "$pingSeconds" "$starts"; do [[ $value =~ ^[0-9]+$ ]] || Usage; done
[ "$starts" -ge 1 ] || Usage
[ -n "$truthOnly" ] && [ -n "$startupOnly" ] && Usage

cd "$NIMBEL_ROOT"
bash scripts/ensure-deps.sh bench </dev/null || exit 1
. scripts/lib/wine.sh
. scripts/lib/xvfb.sh
. scripts/lib/netns.sh
# The lab's links exist only in a network namespace of the bench's own.
UseOwnNetwork "$NIMBEL_ROOT/scripts/bench.sh" "${arguments[@]}" || exit 1

bench=$NIMBEL_ROOT/build/bench
logs=$bench/logs
prefix=$bench/prefix
labState=$bench/lab
xvfbPid='' serverStarted='' labUp=''
declare -A figure sample

Finish() {
  trap - EXIT INT TERM
  [ -n "$labUp" ] && WINEPREFIX=$prefix bash tests/lab/lab.sh down "$labState" >>"$logs/lab.log" 2>&1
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
RunLogged "$logs/build.log" cmake --build build/win --target nimbel nimbelctl nimbelsim bench_baseline bench_driver ||
  exit 1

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

# PrefixTicks: "PID:TICKS" for every process of the prefix (the program, the Wine server, winedevice,
# Wine's services) but the driver.
PrefixTicks() {
  local dir
  for dir in /proc/[0-9]*; do
    [ "$(cat "$dir/comm" 2>/dev/null)" = bench_driver.ex ] && continue
    tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$prefix" || continue
    printf '%s:%s ' "${dir#/proc/}" "$(CpuTicks "${dir#/proc/}")"
  done
}

# PrefixShare KIND PHASE: percent of one core that the prefix's processes used between the phase's
# marks, each process from its own first sample (one that ended in between is missing).
PrefixShare() {
  local wall=$(( ${sample[$1.$2-end.wall]} - ${sample[$1.$2-begin.wall]} ))
  awk -v begin="${sample[$1.$2-begin.prefix]}" -v end="${sample[$1.$2-end.prefix]}" -v hz="$clockTicks" -v ns="$wall" '
    BEGIN {
      n = split(begin, items, " "); for (i = 1; i <= n; i++) { split(items[i], f, ":"); before[f[1]] = f[2] }
      n = split(end, items, " "); for (i = 1; i <= n; i++) { split(items[i], f, ":"); ticks += f[2] - before[f[1]] }
      printf "%.3f", (ns > 0) ? ticks / hz / (ns / 1e9) * 100 : 0
    }'
}

ResidentKb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# Sample KIND MARK PID SERVER: what the marks measure, taken when the driver reaches them.
Sample() {
  sample[$1.$2.wall]=$(date +%s%N)
  sample[$1.$2.cpu]=$(CpuTicks "$3")
  sample[$1.$2.server]=$(CpuTicks "$4")
  sample[$1.$2.rss]=$(ResidentKb "$3")
  sample[$1.$2.prefix]=$(PrefixTicks)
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

driver=$(WindowsPath "$NIMBEL_ROOT/build/win/tools/bench/bench_driver.exe")
declare -A startup
shellCalls=$bench/shell-start-calls.log

# SeriesReply: the start-up driver's lines up to "watching" or "done"; a times line goes to `reply`.
SeriesReply() {
  local line
  reply=''
  while IFS= read -r -u "$seriesOut" line; do
    line=${line%$'\r'}
    case $line in
      times\ *) reply=${line#times } ;;
      error\ *) echo "  start-up: ${line#error }" ;;
      watching|done) return 0 ;;
    esac
  done
  return 1
}

# AddStart KIND WAY [LAUNCHED]: the start in `reply` (LAUNCHED, ms since 1970, stands for its "-"):
# the times from the launch to the window shown and filled, and the phases between its points, each
# under startup[KIND.WAY.NAME], one value per start.
AddStart() {
  local launched created dialog shown filled names values i
  read -r launched created dialog shown filled <<<"$reply"
  [ -n "$filled" ] || return
  [ "$launched" = - ] && launched=$3
  names=(to.shown to.filled launch.created created.dialog dialog.shown shown.filled)
  read -r -a values < <(awk -v l="$launched" -v c="$created" -v d="$dialog" -v s="$shown" -v f="$filled" \
                          'BEGIN { printf "%.3f %.3f %.3f %.3f %.3f %.3f", s - l, f - l, c - l, d - c, s - d, f - s }')
  for i in "${!names[@]}"; do startup[$1.$2.${names[i]}]+=" ${values[i]}"; done
}

# DriverStart KIND EXE: a start with the driver's CreateProcess, as every other run of the bench
# starts the programs.
DriverStart() {
  echo "launch $1 $(WindowsPath "$2")" >&"$seriesIn"
  SeriesReply || return
  AddStart "$1" driver
  return 0
}

# ShellStart KIND EXE: a start from this shell, `wine PROGRAM.exe` with the variables that the
# driver gives the programs it starts (e2e::NimbelProcess), while the driver watches for its window.
ShellStart() {
  local program fixture calls launched pid
  program=$(WindowsPath "$2") fixture=$(WindowsPath "$demo") calls=$(WindowsPath "$shellCalls")
  rm -f "$shellCalls"
  echo "watch $1 $(basename "$2")" >&"$seriesIn"
  SeriesReply || return
  launched=${EPOCHREALTIME//[!0-9]/}
  NIMBEL_SIM_FIXTURE=$fixture NIMBEL_SIM_LOG=$calls wine "$program" </dev/null >>"$logs/shell-starts.log" 2>&1 \
    {seriesIn}>&- {seriesOut}<&- &
  pid=$!
  # The driver ends the program it timed; one it never found, or any when it is gone, ends here.
  SeriesReply || { kill "$pid"; wait "$pid"; return 1; }
  [ -n "$reply" ] || kill "$pid" 2>/dev/null
  AddStart "$1" shell "$(awk -v us="$launched" 'BEGIN { printf "%.3f", us / 1000 }')"
  wait "$pid"
  return 0
}

# StartupSeries: one driver stays up for the whole series (tools/bench/startup_series.h).
StartupSeries() {
  local -A programs=([nimbel]=$NIMBEL_ROOT/build/win/bin/nimbel.exe [baseline]=$NIMBEL_ROOT/build/win/tools/bench/bench_baseline.exe)
  echo "Measuring start-up: one cold start of each program, then $starts of each from the driver and $starts from the shell"
  coproc SERIES { wine "$driver" --startup-series --fixture "$(WindowsPath "$demo")" 2>>"$logs/driver.log"; }
  seriesIn=${SERIES[1]} seriesOut=${SERIES[0]}
  local seriesPid=$SERIES_PID
  if SeriesStarts; then
    echo quit >&"$seriesIn"
  else
    echo "  start-up: the driver stopped answering"
  fi
  wait "$seriesPid"
}

# SeriesStarts: a cold start of each of the `programs`, unmeasured; then `starts` rounds of Nimbel
# and the baseline started by the driver, then of both started from the shell. Fails when the
# driver stops answering.
SeriesStarts() {
  local round kind
  for kind in nimbel baseline; do
    echo "launch $kind $(WindowsPath "${programs[$kind]}")" >&"$seriesIn"
    SeriesReply || return
  done
  for ((round = 1; round <= starts; round++)); do
    for kind in nimbel baseline; do DriverStart "$kind" "${programs[$kind]}" || return; done
    for kind in nimbel baseline; do ShellStart "$kind" "${programs[$kind]}" || return; done
  done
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
  done < <(wine "$driver" --program "$(WindowsPath "$exe")" --kind "$kind" \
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

# MeasureNetCheck KIND TARGET SIZE PING_SECONDS: one NetCheck run of the driver (its figures and the
# CPU samples at its marks fill `figure` and `sample` under KIND).
MeasureNetCheck() {
  local kind=$1 line what key value name='' pid='' server
  while IFS= read -r line; do
    read -r what key value <<<"${line%$'\r'}"
    case $what in
      process) name=$key pid='' ;;
      mark)
        [ -n "$pid" ] || pid=$(FindProcess "$name")
        server=$(FindServer)
        Sample "$kind" "$key" "${pid:-0}" "${server:-0}"
        ;;
      figure) figure[$kind.$key]=$value ;;
      error) echo "  $kind: $key $value" ;;
    esac
  done < <(wine "$(WindowsPath "$NIMBEL_ROOT/build/win/tools/bench/bench_driver.exe")" \
             --program "$(WindowsPath "$NIMBEL_ROOT/build/win/bin/nimbel.exe")" --kind nimbel \
             --fixture "$(WindowsPath "$demo")" --netcheck-target "$2" --netcheck-size "$3" --ping-seconds "$4" \
             2>>"$logs/driver.log" </dev/null)
  if [ -n "${sample[$kind.ping-continuous-end.wall]:-}" ]; then
    for what in cpu server; do
      figure[$kind.idle.$what]=$(CpuShare "$kind" ping-idle "$what")
      figure[$kind.pinging.$what]=$(CpuShare "$kind" ping-continuous "$what")
    done
    figure[$kind.idle.prefix]=$(PrefixShare "$kind" ping-idle)
    figure[$kind.pinging.prefix]=$(PrefixShare "$kind" ping-continuous)
  fi
}

# JsonNumber JSON PATH...: a number from nimbelctl's JSON, or nothing.
JsonNumber() {
  /usr/bin/python3 -c 'import json, sys
value = json.loads(sys.argv[1])
for key in sys.argv[2:]:
    value = value[key]
print(value if isinstance(value, (int, float)) and not isinstance(value, bool) else "")' "$@" 2>/dev/null
}

nimbelctl=$(WindowsPath "$NIMBEL_ROOT/build/win/bin/nimbelctl.exe")

# MeasureTarget KIND WINDOWS_ROOT UNIX_ROOT CTL_MB TAB_MB: dd with direct I/O in files of each tool's
# size, 4 passes as the tools make, nimbelctl and the tab on a new folder under the root; then the
# folder goes (what the tools left in it is counted).
MeasureTarget() {
  local kind=$1 folder=bench-$$ rates json
  mkdir -p "$3/$folder" || return
  echo "Measuring $kind: dd, nimbelctl and the NetCheck tab on $2"
  if rates=$(bash tests/lab/dd_rate.sh "$3/$folder" "$4" 4 2>>"$logs/dd.log"); then
    read -r "figure[$kind.dd.send]" "figure[$kind.dd.receive]" <<<"$rates"
  fi
  if rates=$(bash tests/lab/dd_rate.sh "$3/$folder" "$5" 4 2>>"$logs/dd.log"); then
    read -r "figure[$kind.ddtab.send]" "figure[$kind.ddtab.receive]" <<<"$rates"
  fi
  json=$(wine "$nimbelctl" throughput "$2\\$folder" -s "$4" -p 4 --json 2>>"$logs/nimbelctl.log" </dev/null)
  figure[$kind.ctl.send]=$(JsonNumber "$json" send meanMbps)
  figure[$kind.ctl.receive]=$(JsonNumber "$json" receive meanMbps)
  MeasureNetCheck "$kind" "$2\\$folder" "$5" 0
  figure[$kind.tab.send]=${figure[$kind.netcheck.send]:-}
  figure[$kind.tab.receive]=${figure[$kind.netcheck.receive]:-}
  figure[$kind.left]=$(find "$3/$folder" -mindepth 1 | wc -l)
  rm -rf "${3:?}/$folder"
}

# MeasureRoundTrips HOST: nimbelctl's and Linux ping's least and mean of ten requests.
MeasureRoundTrips() {
  local json report
  echo "Measuring round trips to $1: nimbelctl and Linux's ping"
  json=$(wine "$nimbelctl" ping "$1" -n 10 --json 2>>"$logs/nimbelctl.log" </dev/null)
  figure[rtt.ctl.min]=$(JsonNumber "$json" summary minimumMs)
  figure[rtt.ctl.avg]=$(JsonNumber "$json" summary averageMs)
  if report=$(LC_ALL=C ping -n -q -c 10 -i 0.2 "$1" 2>>"$logs/ping.log"); then
    read -r "figure[rtt.linux.min]" "figure[rtt.linux.avg]" < <(sed -nE 's|^rtt .* = ([0-9.]+)/([0-9.]+)/.*|\1 \2|p' <<<"$report")
  fi
}

# Stats VALUES: the median of the numbers, the least and the greatest; nothing for none.
Stats() {
  tr ' ' '\n' <<<"$1" | awk NF | sort -g | awk '{ v[NR] = $1 } END {
    if (NR) printf "%.3f %.3f %.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
}

# StartupRow LABEL WAY NAME: each program's median with its range, and the ratio of the medians.
StartupRow() {
  awk -v label="$1" -v n="$(Stats "${startup[nimbel.$2.$3]:-}")" -v b="$(Stats "${startup[baseline.$2.$3]:-}")" '
    function cell(stats, f) {
      if (split(stats, f, " ") < 3) return sprintf("%7s %-15s", "-", "")
      return sprintf("%7.1f %-15s", f[1], sprintf("(%.1f-%.1f)", f[2], f[3]))
    }
    BEGIN {
      split(n, nf, " "); split(b, bf, " ")
      ratio = (n != "" && b != "" && bf[1] + 0 != 0) ? sprintf("%.2f", nf[1] / bf[1]) : "-"
      printf "  %-40s %23s %23s %6s\n", label, cell(n), cell(b), ratio
    }'
}

# PhaseRow LABEL NAME: the phase's median for each program and way.
PhaseRow() {
  local line key median
  line=$(printf '  %-48s' "$1")
  for key in nimbel.driver nimbel.shell baseline.driver baseline.shell; do
    read -r median _ <<<"$(Stats "${startup[$key.$2]:-}")"
    line+=$(printf ' %12s' "$(awk -v m="$median" 'BEGIN { print (m == "") ? "-" : sprintf("%.1f", m) }')")
  done
  echo "$line"
}

Heading() {
  echo
  echo "Nimbel bench, $started, commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores," \
       "Linux $(uname -r), $(wine --version 2>/dev/null), load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
  echo "Display: Xvfb without a window manager, as scripts/test.sh runs the tests"
}

StartupReport() {
  echo
  echo "Start-up, $starts starts of each program each way after a cold one, Nimbel and the baseline in turn"
  echo "(ms: median and range; the baseline's General tab is filled when its query's result shows):"
  printf '  %-40s %-23s %-23s %6s\n' "" "     Nimbel" "     Baseline" ratio
  echo "  (a) From the driver's CreateProcess"
  StartupRow "    to the window shown" driver to.shown
  StartupRow "    to a filled General tab" driver to.filled
  echo "  (b) From \`wine PROGRAM.exe\` in a shell"
  StartupRow "    to the window shown" shell to.shown
  StartupRow "    to a filled General tab" shell to.filled
  echo
  echo "Where it goes (ms, medians of each phase, which need not add up to the median of the whole):"
  printf '  %-48s %12s %12s %12s %12s\n' "" "Nimbel (a)" "Nimbel (b)" "Baseline (a)" "Baseline (b)"
  PhaseRow "Start to the process's creation (wineserver)" launch.created
  PhaseRow "Creation to its dialog created, still hidden" created.dialog
  PhaseRow "Dialog created to shown (its initialisation)" dialog.shown
  PhaseRow "Shown to a filled General tab" shown.filled
}

started=$(date -u '+%Y-%m-%d %H:%M UTC')
if [ -z "$truthOnly" ]; then
  StartupSeries
  if [ -n "$startupOnly" ]; then
    Heading
    StartupReport
    echo
    echo "Logs: $logs"
    exit 0
  fi
  Measure baseline "$NIMBEL_ROOT/build/win/tools/bench/bench_baseline.exe"
  Measure nimbel "$NIMBEL_ROOT/build/win/bin/nimbel.exe"
fi

if WINEPREFIX=$prefix bash tests/lab/lab.sh up "$labState" >"$logs/lab.log" 2>&1; then
  labUp=1
  . "$labState/env"
  # Each pass of the largest file takes about a second at the shaped rate.
  MeasureTarget plain "$NIMBEL_LAB_SHARE_UNC" "$NIMBEL_LAB_SHARE" 64 11
  MeasureTarget shaped "$NIMBEL_LAB_SHAPED_UNC" "$NIMBEL_LAB_SHAPED_SHARE" 11 11
  MeasureRoundTrips "$NIMBEL_LAB_DELAY_HOST"
  target="the lab's unshaped share $NIMBEL_LAB_SHARE_UNC"
else
  echo "The file server lab did not start ($(tail -n 1 "$logs/lab.log")); a local folder instead"
  mkdir -p "$bench/target"
  MeasureTarget plain "$(WindowsPath "$bench/target")" "$bench/target" 64 11
  target="the local folder $bench/target"
fi
echo "Measuring the NetCheck tab idle and pinging 127.0.0.1 continuously, ${pingSeconds} s each"
MeasureNetCheck ping - 1 "$pingSeconds"

# Row LABEL KEY: Nimbel's figure, the baseline's, and their ratio where the baseline's is not zero.
Row() {
  local n=${figure[nimbel.$2]:-} b=${figure[baseline.$2]:-}
  awk -v label="$1" -v n="$n" -v b="$b" 'BEGIN {
    ratio = (n != "" && b != "" && b + 0 != 0) ? sprintf("%.2f", n / b) : "-"
    printf "  %-52s %10s %10s %7s\n", label, (n == "") ? "-" : sprintf("%.2f", n), (b == "") ? "-" : sprintf("%.2f", b), ratio
  }'
}

# RateRow LABEL KIND WHO REFERENCE: send and receive of WHO, and their ratios to REFERENCE's (dd's,
# or the set rate's).
RateRow() {
  awk -v label="$1" -v s="${figure[$2.$3.send]:-}" -v r="${figure[$2.$3.receive]:-}" \
      -v rs="${figure[$2.$4.send]:-}" -v rr="${figure[$2.$4.receive]:-}" 'BEGIN {
    f = "%.1f"
    printf "  %-48s %9s %9s %8s %8s\n", label, (s == "") ? "-" : sprintf(f, s), (r == "") ? "-" : sprintf(f, r),
      (s != "" && rs + 0 > 0) ? sprintf("%.2f", s / rs) : "-", (r != "" && rr + 0 > 0) ? sprintf("%.2f", r / rr) : "-"
  }'
}

# Figure3 LABEL KEY...: figures side by side.
Figures() {
  local label=$1 key line
  shift
  line=$(printf '  %-48s' "$label")
  for key in "$@"; do line+=$(printf ' %9s' "${figure[$key]:--}"); done
  echo "$line"
}

Heading
if [ -z "$truthOnly" ]; then
  StartupReport
  echo
  echo "Phases: idle ${idle} s shown and ${idle} s hidden, round trips ${roundTrip} s, memory over ${memory} s"
  echo
  printf '  %-52s %10s %10s %7s\n' "" Nimbel Baseline ratio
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
  echo "icon it adds at start and deletes on Exit (tools/bench)."
fi
echo
echo "Throughput to $target (Mbps, 10^6 bit/s), ratios to dd with direct I/O there:"
printf '  %-48s %9s %9s %8s %8s\n' "" send receive "send/dd" "recv/dd"
RateRow "dd, direct I/O, 64 MiB files, 4 passes" plain dd dd
RateRow "nimbelctl, 64 MB, 4 passes (to dd's 64 MiB)" plain ctl dd
RateRow "dd, direct I/O, 11 MiB files, 4 passes" plain ddtab ddtab
RateRow "NetCheck tab, 11 MB, 4 passes (to dd's 11 MiB)" plain tab ddtab
Figures "Files left by the three (count)" plain.left
if [ -n "$labUp" ]; then
  figure[shaped.set.send]=$NIMBEL_LAB_RATE_MBPS figure[shaped.set.receive]=$NIMBEL_LAB_RATE_MBPS
  echo
  echo "Throughput to $NIMBEL_LAB_SHAPED_UNC behind a link limited to $NIMBEL_LAB_RATE_MBPS Mbit/s, ratios to that rate:"
  printf '  %-48s %9s %9s %8s %8s\n' "" send receive "send/set" "recv/set"
  RateRow "dd, direct I/O, 11 MiB files, 4 passes" shaped dd set
  RateRow "nimbelctl, 11 MB, 4 passes" shaped ctl set
  RateRow "NetCheck tab, 11 MB, 4 passes" shaped tab set
  Figures "Files left by the three (count)" shaped.left
  echo
  echo "Round trips to $NIMBEL_LAB_DELAY_HOST over a link delayed $NIMBEL_LAB_DELAY_MS ms each way, 10 requests (ms):"
  printf '  %-48s %9s %9s\n' "" least mean
  Figures "nimbelctl ping" rtt.ctl.min rtt.ctl.avg
  Figures "Linux ping" rtt.linux.min rtt.linux.avg
fi
echo
echo "The NetCheck tab idle, then pinging 127.0.0.1 continuously, ${pingSeconds} s each (% of a core):"
printf '  %-48s %9s %9s\n' "" idle pinging
Figures "The program" ping.idle.cpu ping.pinging.cpu
Figures "The Wine server" ping.idle.server ping.pinging.server
Figures "Every process of the prefix" ping.idle.prefix ping.pinging.prefix
Figures "Echo requests per second" - ping.ping.per_second
echo
echo "Logs: $logs"
exit 0
