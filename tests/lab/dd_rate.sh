#!/usr/bin/env bash
# dd_rate.sh FOLDER [MIB]: what dd with direct I/O moves to and from a file in FOLDER (default
# 64 MiB in 1 MiB blocks), the page cache bypassed both ways. Prints "WRITE_MBPS READ_MBPS" in
# megabits (10^6) per second, and removes its file.
set -uo pipefail
folder=$1 mib=${2:-64}
file=$folder/.nimbel-dd-$$
trap 'rm -f "$file"' EXIT

# Mbps DD_ARGUMENTS...: the rate of one dd copy, from the bytes and seconds it reports.
Mbps() {
  local report
  report=$(LC_ALL=C dd "$@" bs=1M 2>&1 >/dev/null) || { echo "dd $* failed: $report" >&2; return 1; }
  sed -nE 's/^([0-9]+) bytes .* copied, ([0-9.e+-]+) s,.*/\1 \2/p' <<<"$report" |
    awk '$2 > 0 { printf "%.1f", $1 * 8 / $2 / 1e6; found = 1 } END { exit !found }'
}

write=$(Mbps if=/dev/zero of="$file" count="$mib" oflag=direct conv=fsync) || exit 1
read=$(Mbps if="$file" of=/dev/null iflag=direct) || exit 1
echo "$write $read"
