#!/usr/bin/env bash
# Builds the fuzz targets of the pure readers (clang, libFuzzer, ASan and UBSan) into build/fuzz
# and runs each for SECONDS (default 60), several at a time, from its committed seeds and the
# corpus that earlier runs kept in build/fuzz/fuzz-work. Prints the runs and findings of every
# target; exits non-zero when any target found something (its input is in fuzz-work/NAME/findings).
set -uo pipefail
NIMBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
case $seconds in ''|*[!0-9]*) echo "Usage: $0 [SECONDS]" >&2; exit 2 ;; esac
cd "$NIMBEL_ROOT"
bash scripts/ensure-deps.sh test </dev/null || exit 1
. scripts/lib/logged.sh
. scripts/lib/fuzz.sh

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
logs=$NIMBEL_ROOT/build/logs
mkdir -p "$logs"
BuildFuzzTargets "$logs" "$jobs" || exit 1

mkdir -p "$fuzzBuild/fuzz-work"
echo "Fuzzing each target for $seconds s, $jobs at a time"
FuzzTargets | xargs -P "$jobs" -I{} sh -c \
  'bash scripts/lib/fuzz-target.sh "$1/tests/fuzz/$2_fuzz" tests/fuzz/corpus/$2 "$1/fuzz-work/$2" "$3" >"$1/fuzz-work/$2.summary" 2>&1' \
  _ "$fuzzBuild" {} "$seconds"
status=0
for name in $(FuzzTargets); do
  summary=$fuzzBuild/fuzz-work/$name.summary
  cat "$summary"
  grep -q "^$name: .* 0 findings$" "$summary" || status=1
done
exit "$status"
