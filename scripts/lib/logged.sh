# Quiet steps of the scripts; sourced, not run.

# RunLogged LOG COMMAND...: runs quietly into LOG; on failure shows the end of it.
RunLogged() {
  local log=$1; shift
  if ! "$@" </dev/null >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAILED: $* (full log: $log)"
    return 1
  fi
}
