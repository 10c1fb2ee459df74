# Wine helpers shared by run.sh and test.sh; sourced, not run.
. "$NIMBEL_ROOT/scripts/lib/logged.sh"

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

# BuiltFile NAME: the path that CMake wrote into build/win/NAME-path.txt at configure time.
BuiltFile() {
  local file="$NIMBEL_ROOT/build/win/$1-path.txt"
  if [ ! -s "$file" ]; then
    echo "No $file: configure build/win first." >&2
    return 1
  fi
  cat "$file"
}

SimulatorDll() { BuiltFile nimbelsim; }
