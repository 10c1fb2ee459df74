#!/usr/bin/env bash
# Runs a Windows test program of the file server lab through Wine, with the lab's names and figures
# in its environment (NIMBEL_LAB_*, from NIMBEL_LAB_STATE/env that lab.sh up wrote). Where the lab is
# not up, the program finds the reason in NIMBEL_LAB_UNAVAILABLE. A rate case ("Unshaped" or
# "Shaped" in its name) gets dd's direct-I/O rates on its share, measured just before it runs with the
# sizes and passes of the case's tool (NIMBEL_LAB_DD_WRITE_MBPS, NIMBEL_LAB_DD_READ_MBPS). A rate case
# that misses runs once more. Listing the tests measures nothing.
set -u
here=$(dirname "${BASH_SOURCE[0]}")
launch="$here/../wine/launch.sh"
case " $* " in
  *" --gtest_list_tests "*) exec "$launch" "$@" ;;
esac

state=${NIMBEL_LAB_STATE:-}
if [ -z "$state" ] || [ ! -s "$state/env" ]; then
  reason=$(cat "$state/unavailable" 2>/dev/null)
  NIMBEL_LAB_UNAVAILABLE=${reason:-the lab_up test did not bring it up} exec "$launch" "$@"
fi
set -a
. "$state/env"
set +a
# dd moves what the case's tool moves on the case's share: the tab 4 passes of its largest file,
# nimbelctl 2 of 64 MB on the unshaped share and 2 of 11 MB behind the shaped link.
case " $* " in
  *TabRateTest.Unshaped*) dd=(11 4) share=$NIMBEL_LAB_SHARE link=unshaped ;;
  *Unshaped*) dd=(64 2) share=$NIMBEL_LAB_SHARE link=unshaped ;;
  *TabShaped*) dd=(11 4) share=$NIMBEL_LAB_SHAPED_SHARE link=shaped ;;
  *Shaped*) dd=(11 2) share=$NIMBEL_LAB_SHAPED_SHARE link=shaped ;;
  *) exec "$launch" "$@" ;;
esac

# MeasureDdThenRun: dd's rates, then the case against them.
MeasureDdThenRun() {
  local rates
  if rates=$(bash "$here/dd_rate.sh" "$share" "${dd[@]}"); then
    read -r NIMBEL_LAB_DD_WRITE_MBPS NIMBEL_LAB_DD_READ_MBPS <<<"$rates"
    export NIMBEL_LAB_DD_WRITE_MBPS NIMBEL_LAB_DD_READ_MBPS
    echo "with_lab.sh: dd with direct I/O on the $link share, ${dd[1]} passes of ${dd[0]} MiB:" \
         "write $NIMBEL_LAB_DD_WRITE_MBPS Mbps, read $NIMBEL_LAB_DD_READ_MBPS Mbps"
  fi
  "$launch" "$@"
}

# An unshaped link's rate is whatever the machine gives at that moment, and other work on the machine
# moves it between dd's run and the tool's; behind the shaped link it takes the file server's share
# of the processor: a rate case that misses is measured once more (dd first again), and both attempts
# are shown.
MeasureDdThenRun "$@" && exit 0
echo "with_lab.sh: measuring the case once more"
MeasureDdThenRun "$@"
