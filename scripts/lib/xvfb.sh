# A private X server for test.sh and bench.sh; sourced, not run.

# StartXvfb LOGDIR: starts Xvfb on a display it picks itself, which it reports through -displayfd
# once it accepts clients; sets DISPLAY and xvfbPid (the caller stops it).
StartXvfb() {
  local displayFile=$1/xvfb.display
  rm -f "$displayFile"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$displayFile" </dev/null >"$1/xvfb.log" 2>&1 &
  xvfbPid=$!
  for _ in $(seq 100); do
    [ -s "$displayFile" ] && break
    kill -0 "$xvfbPid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$displayFile" ] || { cat "$1/xvfb.log"; echo "FAILED: Xvfb did not start"; return 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$displayFile")"
  echo "Xvfb on $DISPLAY (pid $xvfbPid)"
}
