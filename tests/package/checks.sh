# Checks for the package tests; sourced, not run. Each check prints "ok - WHAT" or "not ok - WHAT"
# with the reason, and a failed one makes the test fail at its end.
failedChecks=()

Pass() { echo "ok - $1"; }
Fail() {
  echo "not ok - $1"
  failedChecks+=("$1")
  shift
  [ $# -gt 0 ] && printf '    %s\n' "$@"
}

# Check WHAT COMMAND...: the command succeeds; its output is shown when it does not.
Check() {
  local what=$1 output
  shift
  if output=$("$@" 2>&1); then
    Pass "$what"
  else
    Fail "$what" "$(printf '%s' "$output" | tail -20)"
  fi
}

# CheckEqual WHAT EXPECTED ACTUAL
CheckEqual() {
  if [ "$2" = "$3" ]; then Pass "$1"; else Fail "$1" "expected: $2" "actual:   $3"; fi
}

# Ends the test: 0 when every check passed; otherwise the failed ones are named again at the end.
Finished() {
  if [ ${#failedChecks[@]} -eq 0 ]; then
    echo "all checks passed"
    return 0
  fi
  printf 'failed: %s\n' "${failedChecks[@]}"
  return 1
}

# FlipByte FILE OFFSET: one bit of the byte at OFFSET changes.
FlipByte() {
  python3 -c 'import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(int(sys.argv[2])); b = f.read(1)[0]; f.seek(int(sys.argv[2])); f.write(bytes([b ^ 1]))' "$1" "$2"
}
