#!/usr/bin/env bash
# The MSI under Wine's msiexec, silent, in a fresh prefix on an X display of its own, with the
# simulator registered there. The packages are made as the package target makes them.
#   install  the files in ProgramFiles64Folder\Nimbel, the Start menu shortcut, the installed
#            program's window with the simulator's adapters and the ping control, `nimbelctl list` from
#            the installed folder, the control's class with the installed path and no per-user copy,
#            the Programs and Features entry; then the uninstall leaves no file, folder, shortcut or
#            registry key of Nimbel's.
#   upgrade  a package of a lower version, then this one: one installation, of this version; this
#            version again changes nothing; the lower one is refused; the uninstall leaves nothing.
# Usage: msi_test.sh install|upgrade BINARY_DIR SOURCE_DIR VERSION PROBE SIMULATOR DESKTOP_HOLDER
set -uo pipefail
[ $# -eq 7 ] || { echo "Usage: $0 install|upgrade BINARY_DIR SOURCE_DIR VERSION PROBE SIMULATOR DESKTOP_HOLDER" >&2; exit 2; }
mode=$1 binary=$2 source=$3 version=$4 probe=$5 simulator=$6 holder=$7
export NIMBEL_ROOT=$source
. "$source/scripts/lib/wine.sh"
. "$source/scripts/lib/xvfb.sh"
. "$source/tests/package/checks.sh"

readonly kClass='{7CB4FB26-9736-11D1-B60A-0000F875C53C}'
readonly kClassKey="HKLM\\Software\\Classes\\CLSID\\$kClass"
readonly kUninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
readonly kInstalled='C:\Program Files\Nimbel'
work=$binary/msi-test-$mode
xvfbPid='' serverStarted=''

# Ends the prefix's processes and the display; the prefix's folder must still be there for that.
Finish() {
  [ -n "$serverStarted" ] && wineserver -k 2>/dev/null
  if [ -n "$xvfbPid" ]; then
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
  fi
  serverStarted='' xvfbPid=''
}
trap Finish EXIT

# Package NAME [cpack -D settings...]: the release package in WORK/NAME; the MSI's path in `msi`.
Package() {
  local out=$work/$1
  shift
  cpack --config "$binary/CPackConfig.cmake" -B "$out" "$@" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
  msi=$(find "$out" -maxdepth 1 -name '*-x64.msi' -print -quit)
  [ -n "$msi" ] || { cat "$out.log"; echo "no MSI in $out"; exit 1; }
}

# Property MSI NAME: a value of the MSI's Property table.
Property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }

# Packed GUID: the form in which Windows Installer names a product in the registry.
Packed() {
  local g=${1//[\{\}-]/} packed='' i
  packed=$(rev <<<"${g:0:8}")$(rev <<<"${g:8:4}")$(rev <<<"${g:12:4}")
  for ((i = 16; i < 32; i += 2)); do packed+=${g:i+1:1}${g:i:1}; done
  printf '%s' "$packed"
}

# Msiexec ACTION PACKAGE LOG: a silent msiexec run; its exit code, and when it fails, its log's last
# lines.
Msiexec() {
  wine msiexec "$1" "$(winepath -w "$2")" /qn /l*v "$(winepath -w "$work/$3")" </dev/null >/dev/null 2>&1 && return 0
  local status=$?
  tr -d '\r' <"$work/$3" 2>/dev/null | tail -20
  return "$status"
}

# RegValue KEY [NAME]: a value's data as `reg query` shows it (the default value without NAME).
RegValue() {
  local output
  if [ $# -eq 2 ]; then output=$(wine reg query "$1" /v "$2" 2>/dev/null); else output=$(wine reg query "$1" /ve 2>/dev/null); fi
  tr -d '\r' <<<"$output" | awk -F'    ' 'NF >= 4 && $3 ~ /^REG_/ { print $4; exit }'
}

# The Programs and Features entries of Nimbel: "PRODUCTCODE VERSION", one a line.
NimbelEntries() {
  wine reg query "$kUninstall" /s 2>/dev/null | tr -d '\r' | awk -F'    ' '
    /^HKEY_/ { if (name == "Nimbel") print key, version; key = $0; sub(/.*\\/, "", key); name = version = "" }
    $2 == "DisplayName" { name = $4 }
    $2 == "DisplayVersion" { version = $4 }
    END { if (name == "Nimbel") print key, version }'
}

# Snapshot NAME: every path of drive C: and the whole registry as text.
Snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/$1.files"
  wine regedit /E "$(winepath -w "$work/$1.reg")" </dev/null >/dev/null 2>&1
  iconv -f UTF-16LE -t UTF-8 "$work/$1.reg" | tr -d '\r' >"$work/$1.reg.txt"
}

# NothingLeft PRODUCT_CODE...: nothing new since the snapshot "before": no path, and no registry key
# or value that names Nimbel, the control's class, or the product and upgrade codes (also packed).
NothingLeft() {
  Snapshot after
  local added
  added=$(LC_ALL=C comm -13 "$work/before.files" "$work/after.files")
  # The installer's own folder stays, empty, as on Windows.
  added=$(grep -vx './windows/Installer' <<<"$added")
  CheckEqual "the uninstall leaves no file or folder on drive C:" "" "$added"
  local pattern="nimbel|${kClass:1:36}" code
  for code in "$@" "$upgradeCode"; do pattern+="|${code:1:36}|$(Packed "$code")"; done
  # The simulator's registration, there before, names itself.
  local keys
  keys=$(LC_ALL=C comm -13 <(grep -iE "$pattern" "$work/before.reg.txt" | LC_ALL=C sort -u) \
    <(grep -iE "$pattern" "$work/after.reg.txt" | LC_ALL=C sort -u) | head -10)
  CheckEqual "the uninstall leaves no registry key or value of Nimbel's" "" "$keys"
}

rm -rf "$work"
mkdir -p "$work"
Package current
current=$msi
productCode=$(Property "$current" ProductCode)
upgradeCode=$(Property "$current" UpgradeCode)
if [ "$mode" = upgrade ]; then
  older=$((${version%%.*} - 1)).9
  Package older -D CPACK_PACKAGE_VERSION="$older"
  olderMsi=$msi
  olderCode=$(Property "$olderMsi" ProductCode)
  CheckEqual "the lower version's package has the same upgrade code" "$upgradeCode" "$(Property "$olderMsi" UpgradeCode)"
  [ "$olderCode" != "$productCode" ] && Pass "and a product code of its own" || Fail "and a product code of its own" "$olderCode"
fi

StartXvfb "$work" || exit 1
serverStarted=1
StartFreshPrefix "$work/prefix" "$work/wineboot.log" || { cat "$work/wineboot.log"; exit 1; }
echo "Wine prefix $WINEPREFIX on $DISPLAY"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
bash "$source/scripts/sim-register.sh" register "$WINEPREFIX" "$simulator" || exit 1
wine "$holder" </dev/null >"$work/desktop-holder.log" 2>&1 &
for _ in $(seq 300); do
  grep -q 'desktop ready' "$work/desktop-holder.log" 2>/dev/null && break
  sleep 0.1
done
grep -q 'desktop ready' "$work/desktop-holder.log" || { cat "$work/desktop-holder.log"; exit 1; }
installed=$WINEPREFIX/drive_c/Program\ Files/Nimbel
Snapshot before

case $mode in
install)
  Check "msiexec /i $(basename "$current") /qn" Msiexec /i "$current" install.log
  CheckEqual "the files of the shipped folder, in $kInstalled" "README.txt nimbel.exe nimbel.htm nimbelctl.exe ping.ocx" \
    "$(ls "$installed" 2>/dev/null | LC_ALL=C sort | xargs)"
  for file in "$binary"/bin/* "$source/packaging/README.txt"; do
    cmp -s "$file" "$installed/$(basename "$file")" || Fail "$(basename "$file") is the shipped one"
  done
  CheckEqual "the control's class" "Nimbel Ping Control" "$(RegValue "$kClassKey")"
  CheckEqual "its server is the installed library" "$kInstalled\\ping.ocx" "$(RegValue "$kClassKey\\InprocServer32")"
  CheckEqual "its threading model" "Both" "$(RegValue "$kClassKey\\InprocServer32" ThreadingModel)"
  Check "it is marked as a control" wine reg query "$kClassKey\\Control"

  entry="$kUninstall\\$productCode"
  CheckEqual "one Programs and Features entry" "$productCode $version" "$(NimbelEntries)"
  CheckEqual "its maker" "Quenlar" "$(RegValue "$entry" Publisher)"
  CheckEqual "its folder" "$kInstalled\\" "$(RegValue "$entry" InstallLocation)"
  help=$(RegValue "$entry" HelpLink)
  [[ $help == http://*/quenlar/support/support.asp ]] && Pass "its help link: $help" || Fail "its help link" "$help"
  icon=$(RegValue "HKLM\\Software\\Classes\\Installer\\Products\\$(Packed "$productCode")" ProductIcon)
  iconFile=$(winepath -u "$icon" 2>/dev/null)
  [[ $icon == *.ico ]] && [ -s "$iconFile" ] && Pass "its icon: $icon" || Fail "its icon" "$icon"

  output=$(cd "$work" && NIMBEL_INSTALL_DIR=$kInstalled NIMBEL_FIXTURE=$(winepath -w "$source/simulator/fixtures/demo.json") \
    wine "$probe" </dev/null 2>&1)
  status=$?
  printf '%s\n' "$output" | sed 's/^/    /'
  [ "$status" -eq 0 ] && Pass "the installed program: shortcut, window, adapters, ping control" ||
    Fail "the installed program: shortcut, window, adapters, ping control"
  listing=$(cd "$installed" && NIMBEL_SIM_FIXTURE=$(winepath -w "$source/simulator/fixtures/demo.json") \
    wine nimbelctl.exe list </dev/null 2>&1 | tr -d '\r')
  status=$?
  if [ "$status" -eq 0 ] && grep -q '^0 .*QN7250 Fast Ethernet Adapter' <<<"$listing" &&
     grep -q '^1 .*QN7477 PCI Ethernet Adapter' <<<"$listing"; then
    Pass "nimbelctl list from the installed folder lists the adapters"
  else
    Fail "nimbelctl list from the installed folder lists the adapters" "$listing"
  fi
  if wine reg query "HKCU\\Software\\Classes\\CLSID\\$kClass" </dev/null >/dev/null 2>&1; then
    Fail "the program's start wrote no per-user class of the control"
  else
    Pass "the program's start wrote no per-user class of the control"
  fi

  Check "msiexec /x $(basename "$current") /qn" Msiexec /x "$current" uninstall.log
  CheckEqual "no Programs and Features entry" "" "$(NimbelEntries)"
  NothingLeft "$productCode"
  ;;
upgrade)
  Check "msiexec /i $(basename "$olderMsi") /qn" Msiexec /i "$olderMsi" older.log
  CheckEqual "one installation, version $older" "$olderCode $older" "$(NimbelEntries)"
  Check "msiexec /i $(basename "$current") /qn over it" Msiexec /i "$current" upgrade.log
  CheckEqual "one installation, version $version" "$productCode $version" "$(NimbelEntries)"
  CheckEqual "its files" "README.txt nimbel.exe nimbel.htm nimbelctl.exe ping.ocx" \
    "$(ls "$installed" 2>/dev/null | LC_ALL=C sort | xargs)"
  CheckEqual "the control's server is the installed library" "$kInstalled\\ping.ocx" \
    "$(RegValue "$kClassKey\\InprocServer32")"
  Check "msiexec /i $(basename "$current") /qn once more" Msiexec /i "$current" again.log
  CheckEqual "still one installation, version $version" "$productCode $version" "$(NimbelEntries)"
  # The launch condition of the major upgrade refuses it (Wine logs the condition, not its message).
  if Msiexec /i "$olderMsi" downgrade.log >/dev/null; then
    Fail "the lower version is refused over it"
  elif grep -q "WIX_DOWNGRADE_DETECTED = $productCode" "$work/downgrade.log"; then
    Pass "the lower version is refused over it, as a downgrade"
  else
    Fail "the lower version is refused over it, as a downgrade" "$(grep -a 'DOWNGRADE\|Return value' "$work/downgrade.log" | tail -5)"
  fi
  CheckEqual "still one installation, version $version" "$productCode $version" "$(NimbelEntries)"
  Check "msiexec /x $(basename "$current") /qn" Msiexec /x "$current" uninstall.log
  CheckEqual "no Programs and Features entry" "" "$(NimbelEntries)"
  NothingLeft "$productCode" "$olderCode"
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac

Finished
result=$?
Finish
[ "$result" -eq 0 ] && rm -rf "$work"
exit "$result"
