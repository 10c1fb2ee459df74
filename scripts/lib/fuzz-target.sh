#!/usr/bin/env bash
# fuzz-target.sh BINARY SEEDS WORK SECONDS: one libFuzzer target for SECONDS, from the committed
# SEEDS and what earlier runs kept in WORK/corpus. Findings go to WORK/findings (emptied first),
# the output to WORK/run.log. Prints "NAME: N runs, N findings"; fails on a finding.
set -uo pipefail
binary=$1 seeds=$2 work=$3 seconds=$4
name=$(basename "$work")
rm -rf "$work/findings"
mkdir -p "$work/corpus" "$work/findings"
"$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" "$seeds" >"$work/run.log" 2>&1
rc=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/run.log" | tail -n 1)
[ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+' "$work/run.log" | tail -n 1 | tr -d '#')
findings=$(find "$work/findings" -type f | wc -l)
echo "$name: ${runs:-0} runs, $findings findings"
if [ "$rc" -ne 0 ] || [ "$findings" -ne 0 ]; then
  grep -E 'rule broken|runtime error|ERROR: |SUMMARY: |deadly signal|Test unit written' "$work/run.log" | head -n 20
  find "$work/findings" -type f -printf 'finding: %p\n'
  exit 1
fi
