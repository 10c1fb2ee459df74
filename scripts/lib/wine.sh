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

# Windows draws TrueType text with full hinting, and the dialog templates were laid out with the
# rounded widths it gives; FreeType's default interpreter leaves out horizontal hinting, which makes
# Arial's stand-in up to 4 px wider per label.
export FREETYPE_PROPERTIES=${FREETYPE_PROPERTIES:-truetype:interpreter-version=35}

# CreatePrefix PREFIX: a new prefix; with mscoree and mshtml disabled wineboot offers no downloads.
CreatePrefix() {
  mkdir -p "$1"
  WINEPREFIX="$1" WINEDLLOVERRIDES="mscoree,mshtml=;$WINEDLLOVERRIDES" wineboot -i || return 1
  SetUpDialogFonts "$1" && SetUpPageAssociations "$1"
}

# SetUpPageAssociations PREFIX: ".htm" and ".html" files open as Windows opens them, in the user's
# browser: here through Wine's hand-off to the host's browser, winebrowser. wineboot registers the
# class that runs it but not the extensions that name the class.
SetUpPageAssociations() {
  local classes='HKLM\Software\Classes' extension
  WINEPREFIX="$1" wine reg add "$classes\htmlfile\shell\open\command" /ve \
    /d '"C:\windows\system32\winebrowser.exe" "%1"' /f >/dev/null || return 1
  for extension in .htm .html; do
    WINEPREFIX="$1" wine reg add "$classes\\$extension" /ve /d htmlfile /f >/dev/null || return 1
  done
}

# SetUpDialogFonts PREFIX: the fonts the dialogs name, as Windows resolves them. wineboot leaves the
# prefix's Fonts folder empty, and Debian keeps Wine's own fonts (MS Sans Serif, Tahoma, Marlett, ...)
# where this Wine does not look: texts are then measured in other fonts and no longer fit, and
# caption buttons show letters. Windows maps "MS Shell Dlg" to Microsoft Sans Serif, whose metrics
# Wine's MS Sans Serif has; Wine maps it to the wider Tahoma. Arial is drawn in a font derived from
# Liberation Sans whose line has Arial's height (scripts/lib/dialog_font.py). Processes started
# afterwards see it.
SetUpDialogFonts() {
  local fonts=$1/drive_c/windows/Fonts files style substitutes
  mapfile -t files < <(dpkg-query -L fonts-wine 2>/dev/null | grep -E '\.(fon|ttf|ttc)$')
  if [ ${#files[@]} -eq 0 ]; then
    echo "No fonts from the fonts-wine package: is it installed?" >&2
    return 1
  fi
  mkdir -p "$fonts" && cp -t "$fonts" "${files[@]}" || return 1
  for style in Regular Bold Italic BoldItalic; do
    /usr/bin/python3 "$NIMBEL_ROOT/scripts/lib/dialog_font.py" \
      "/usr/share/fonts/truetype/liberation/LiberationSans-$style.ttf" "$fonts/NimbelSans-$style.ttf" || return 1
  done
  substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  WINEPREFIX="$1" wine reg add "$substitutes" /v 'MS Shell Dlg' /d 'MS Sans Serif' /f >/dev/null &&
    WINEPREFIX="$1" wine reg add "$substitutes" /v Arial /d 'Nimbel Sans' /f >/dev/null
}

# KeepUserFoldersInPrefix PREFIX: the user's Documents, Desktop, ... become folders of the prefix.
# wineboot links them to the Linux home, where whatever a test saves there would stay.
KeepUserFoldersInPrefix() {
  local folder
  for folder in "$1"/drive_c/users/*/*; do
    [ -L "$folder" ] || continue
    rm "$folder" && mkdir "$folder" || return 1
  done
}

# StartFreshPrefix PREFIX LOG: a new prefix (WINEPREFIX is set to it) whose wineserver stays up until
# `wineserver -k`. The server starts only after wineboot's own has gone: a persistent server under
# wineboot leaves services that cannot restart RpcSs, which then costs every later window 10 s. The
# warm-up keeps Wine's background services from inheriting the first caller's output pipe, on which
# CTest would then wait forever.
StartFreshPrefix() {
  rm -rf "$1"
  export WINEPREFIX=$1
  RunLogged "$2" CreatePrefix "$1" || return 1
  wineserver -w
  wineserver -p || return 1
  wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# UnmanagedWindows LOG: the tests' and the bench's displays have no window manager, and with managed
# windows Wine waits 2 s for one whenever a window goes away. Windows itself never
# waits so; keeping the prefix's windows unmanaged leaves that wait out of every figure.
UnmanagedWindows() {
  RunLogged "$1" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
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

# HoldDesktop LOG: starts the desktop holder (tests/wine/support/desktop_holder.cpp) in the current
# prefix and waits until it holds the desktop, so that no test's output stays open in Wine's desktop;
# the wineserver's end ends it.
HoldDesktop() {
  local log=$1 holder
  holder=$(BuiltFile desktop-holder) || return 1
  rm -f "$log"
  wine "$holder" </dev/null >"$log" 2>&1 &
  for _ in $(seq 300); do
    grep -q 'desktop ready' "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  cat "$log"
  echo "FAILED: the desktop holder did not start"
  return 1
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
  # A prefix made before its fonts or associations were set up gets them now.
  grep -q '^"Arial"="Nimbel Sans"' "$1/system.reg" || RunLogged "$2" SetUpDialogFonts "$1"
  grep -qF '[Software\\Classes\\.htm]' "$1/system.reg" || RunLogged "$2" SetUpPageAssociations "$1"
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
