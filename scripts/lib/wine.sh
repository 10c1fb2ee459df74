# Wine helpers shared by run.sh and test.sh; sourced, not run.

# Quiet Wine, and keep it from writing menu entries into the user's desktop.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
# Wine needs a home even when CI gives none.
if [ -z "${HOME:-}" ] || [ ! -w "${HOME}" ]; then
  export HOME="$NIMBEL_ROOT/build/home"
  mkdir -p "$HOME"
fi

# CreatePrefix PREFIX: a new prefix; with mscoree and mshtml disabled wineboot offers no downloads.
CreatePrefix() {
  mkdir -p "$1"
  WINEPREFIX="$1" WINEDLLOVERRIDES="mscoree,mshtml=;$WINEDLLOVERRIDES" wineboot -i
}

# Prints the simulator DLL's path, written by CMake at configure time.
SimulatorDll() {
  local file="$NIMBEL_ROOT/build/win/nimbelsim-path.txt"
  if [ ! -s "$file" ]; then
    echo "No $file: configure build/win first." >&2
    return 1
  fi
  cat "$file"
}

# RunLogged LOG COMMAND...: runs quietly into LOG; on failure shows the end of it.
RunLogged() {
  local log=$1; shift
  if ! "$@" </dev/null >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAILED: $* (full log: $log)"
    return 1
  fi
}

# PreparePrefix PREFIX LOG: the prefix of run.sh and ctl.sh, created once. The registry reaches
# system.reg when the prefix's server ends, so a creation is complete once its server has ended;
# without the file an earlier creation did not finish.
PreparePrefix() {
  export WINEPREFIX=$1
  if [ ! -f "$1/system.reg" ]; then
    echo "Creating the Wine prefix $1 (once)" >&2
    rm -rf "$1"
    RunLogged "$2" CreatePrefix "$1"
    wineserver -w
  fi
}

# UseInstrumentation PREFIX FIXTURE: the simulator with FIXTURE, or Wine's own service for an
# empty FIXTURE.
UseInstrumentation() {
  if [ -z "$2" ]; then
    bash "$NIMBEL_ROOT/scripts/sim-register.sh" unregister "$1"
    unset NIMBEL_SIM_FIXTURE NIMBEL_SIM_LOG
  else
    bash "$NIMBEL_ROOT/scripts/sim-register.sh" register "$1" "$(SimulatorDll)"
    export NIMBEL_SIM_FIXTURE=$2
  fi
}
