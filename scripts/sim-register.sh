#!/usr/bin/env bash
# Registers the instrumentation simulator in a Wine prefix under the service's own class
# identifiers, or restores Wine's own locator and removes the MOF compiler class.
# Usage: sim-register.sh register PREFIX DLLPATH
#        sim-register.sh unregister PREFIX
set -euo pipefail

Usage() {
  echo "Usage: $0 register PREFIX DLLPATH | unregister PREFIX" >&2
  exit 2
}

readonly kLocator='{4590F811-1D3A-11D0-891F-00AA004B2E24}'
readonly kMofCompiler='{6DAF9757-2E37-11D2-AEC9-00C04FB68820}'
readonly kWineLocator='C:\windows\system32\wbem\wbemprox.dll'
readonly kClasses='HKEY_LOCAL_MACHINE\Software\Classes\CLSID'

# A .reg string: backslashes and quotes escaped.
RegString() {
  local text=${1//\\/\\\\}
  printf '"%s"' "${text//\"/\\\"}"
}

# The Windows form of a path: Unix paths, relative ones included, go through drive Z:.
WindowsPath() {
  local path=$1
  if [[ $path != *:* && $path != \\* ]]; then
    path=$(realpath -m -- "$path")
    path="Z:${path//\//\\}"
  fi
  printf '%s' "$path"
}

ServerKey() {  # ServerKey CLSID DLL
  printf '[%s\\%s\\InprocServer32]\r\n@=%s\r\n"ThreadingModel"="Both"\r\n\r\n' \
    "$kClasses" "$1" "$(RegString "$2")"
}

[ $# -ge 2 ] || Usage
action=$1
prefix=$2
case $action in
  register)
    [ $# -eq 3 ] || Usage
    [ -f "$3" ] || { echo "No simulator DLL at $3" >&2; exit 1; }
    dll=$(WindowsPath "$3")
    body="$(ServerKey "$kLocator" "$dll")$(ServerKey "$kMofCompiler" "$dll")"
    ;;
  unregister)
    [ $# -eq 2 ] || Usage
    body="$(ServerKey "$kLocator" "$kWineLocator")[-$kClasses\\$kMofCompiler]"$'\r\n'
    ;;
  *) Usage ;;
esac
[ -d "$prefix" ] || { echo "No Wine prefix at $prefix" >&2; exit 1; }

# One import is much faster than one reg add per value.
regFile=$(mktemp --suffix=.reg)
trap 'rm -f "$regFile"' EXIT
printf 'Windows Registry Editor Version 5.00\r\n\r\n%s' "$body" >"$regFile"
export WINEPREFIX=$prefix WINEDEBUG=-all
wine reg import "$(WindowsPath "$regFile")" >/dev/null
