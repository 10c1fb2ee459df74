#!/usr/bin/env bash
# dd_rate.sh FOLDER [MIB [PASSES]]: what dd with direct I/O moves to and from a file in FOLDER, the
# page cache bypassed both ways: PASSES times (default 1) a file of MIB MiB (default 64) in 1 MiB
# blocks written and read back, as the throughput tests move theirs. Prints the mean rates,
# "WRITE_MBPS READ_MBPS", in megabits (10^6) per second, and removes its file.
set -uo pipefail
folder=$1 mib=${2:-64} passes=${3:-1}
file=$folder/.nimbel-dd-$$
trap 'rm -f "$file"' EXIT

# Mbps DD_ARGUMENTS...: the rate of one dd copy, from the bytes and seconds it reports.
Mbps() {
  local report
  report=$(LC_ALL=C dd "$@" bs=1M 2>&1 >/dev/null) || { echo "dd $* failed: $report" >&2; return 1; }
  sed -nE 's/^([0-9]+) bytes .* copied, ([0-9.e+-]+) s,.*/\1 \2/p' <<<"$report" |
    awk '$2 > 0 { printf "%.1f", $1 * 8 / $2 / 1e6; found = 1 } END { exit !found }'
}

writes=() reads=()
for _ in $(seq "$passes"); do
  writes+=("$(Mbps if=/dev/zero of="$file" count="$mib" oflag=direct conv=fsync)") || exit 1
  reads+=("$(Mbps if="$file" of=/dev/null iflag=direct)") || exit 1
  rm -f "$file"
done
awk -v w="${writes[*]}" -v r="${reads[*]}" 'BEGIN {
  n = split(w, ws, " "); split(r, rs, " ")
  for (i = 1; i <= n; i++) { sw += ws[i]; sr += rs[i] }
  printf "%.1f %.1f\n", sw / n, sr / n
}'
