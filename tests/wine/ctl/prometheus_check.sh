#!/usr/bin/env bash
# nimbelctl's metrics against Prometheus' own tools.
#   prometheus_check.sh promtool NIMBELCTL FIXTURE: `promtool check metrics` accepts every form of
#     the output (counters, ping, throughput, and failures with their gauges at 0), and the sample
#     alerts of docs/ pass `promtool check rules` and their unit test.
#   prometheus_check.sh stack NIMBELCTL FIXTURE: nimbelctl writes its textfile into a folder of this
#     machine through Wine's drive Z:, a node exporter's textfile collector reads that folder, a
#     Prometheus server scrapes the exporter every second, and its HTTP API answers a query with the
#     fixture's counter.
# Both servers listen on free ports of 127.0.0.1 and are stopped by their PIDs, whatever happens.
# Without the Debian packages the test is skipped (exit code 77) and says why.
set -u
mode=$1 nimbelctl=$2 fixture=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly kSkip=77
# The basic adapter of the fixture and its packets received, a reading past 32 bits that does not move.
readonly kAdapter='(Dev ID: 4) Zeta QN7250 Fast Ethernet'
readonly kDeviceId=4
readonly kReceived=5000000000

Skip() { echo "SKIPPED: $*"; exit "$kSkip"; }
# Need COMMAND PACKAGE
Need() { command -v "$1" >/dev/null 2>&1 || Skip "$1 is not installed (Debian package $2)"; }

case "$mode" in
  promtool) Need promtool prometheus ;;
  stack)
    Need prometheus prometheus
    Need prometheus-node-exporter prometheus-node-exporter
    Need curl curl
    Need jq jq
    Need winepath wine
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac

failed=0
pids=()
work=$(mktemp -d "${TMPDIR:-/tmp}/nimbel-prometheus.XXXXXX") || exit 1

Finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap Finish EXIT

Fail() { echo "FAILED: $*"; failed=1; }

# RunCtl OUT ERR FIXTURE ARGUMENTS...: nimbelctl through Wine; its exit code. Under load Wine now and
# then fails to start a program at all; a run that failed without writing a byte is started again.
RunCtl() {
  local out=$1 err=$2 fixtureFile=$3 status=0
  shift 3
  for _ in 1 2; do
    if [ -n "$fixtureFile" ]; then
      NIMBEL_SIM_FIXTURE=$fixtureFile wine "$nimbelctl" "$@" >"$out" 2>"$err" </dev/null
    else
      env -u NIMBEL_SIM_FIXTURE wine "$nimbelctl" "$@" >"$out" 2>"$err" </dev/null
    fi
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then break; fi
  done
  return "$status"
}

# WaitFor SECONDS PID COMMAND...: true once COMMAND succeeds; false when the time is up or the
# process PID (0: none) has ended.
WaitFor() {
  local deadline=$((SECONDS + $1)) pid=$2
  shift 2
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ] || { [ "$pid" -ne 0 ] && ! kill -0 "$pid" 2>/dev/null; }; then return 1; fi
    sleep 0.2
  done
}

# A port of 127.0.0.1 that nothing listens on.
FreePort() {
  local port
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

Answers() { curl -sf -o /dev/null --max-time 2 "$1"; }

# StartServer NAME PATH COMMAND...: COMMAND, with @PORT@ replaced by a free port, until it answers
# http://127.0.0.1:PORT/PATH; sets `port`. Another port is tried when the server ends before it
# answers (someone took the port in between).
StartServer() {
  local name=$1 path=$2 pid attempt
  shift 2
  for attempt in 1 2 3; do
    port=$(FreePort) || { Fail "no free port for $name"; return 1; }
    "${@//@PORT@/$port}" >"$work/$name.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    WaitFor 60 "$pid" Answers "http://127.0.0.1:$port/$path" && return 0
    if kill -0 "$pid" 2>/dev/null; then
      Fail "$name did not answer on port $port within 60 s"
      cat "$work/$name.log"
      return 1
    fi
    echo "$name ended before it answered on port $port (attempt $attempt):"
    cat "$work/$name.log"
  done
  Fail "$name could not be started"
  return 1
}

# PromtoolCase EXIT_CODE FIXTURE ARGUMENTS...
PromtoolCase() {
  local expected=$1 fixtureFile=$2 status problems
  shift 2
  RunCtl "$work/out" "$work/err" "$fixtureFile" "$@"
  status=$?
  if [ "$status" -ne "$expected" ]; then
    Fail "nimbelctl $* ended with $status, not $expected"
    cat "$work/err"
  fi
  if ! problems=$(promtool check metrics <"$work/out" 2>&1); then
    Fail "promtool check metrics rejects the output of nimbelctl $*: $problems"
    cat "$work/out"
  else
    echo "promtool check metrics accepts nimbelctl $* ($(grep -vc '^#' "$work/out") samples)"
  fi
}

CheckWithPromtool() {
  PromtoolCase 0 "$fixture" metrics
  PromtoolCase 0 "$fixture" metrics --ping 127.0.0.1 --throughput 'N:\'
  PromtoolCase 1 "" metrics
  PromtoolCase 1 "$fixture" metrics --ping no-such-host.nimbel.invalid
  local rules=$here/../../../docs/nimbel-alerts.yml problems
  problems=$(promtool check rules "$rules" 2>&1) || Fail "promtool check rules rejects $rules: $problems"
  problems=$(promtool test rules "$here/nimbel-alerts.test.yml" 2>&1) || Fail "the sample alerts fail their test: $problems"
}

# Query PROMQL: the first result's value, empty while there is none.
Query() {
  curl -sfG --max-time 5 "http://127.0.0.1:$prometheusPort/api/v1/query" --data-urlencode "query=$1" |
    jq -r '.data.result[0].value[1] // empty'
}

QueryGives() { [ "$(Query "$1")" = "$2" ]; }

CheckWithTheStack() {
  local textfiles=$work/textfiles written
  mkdir -p "$textfiles"
  if ! RunCtl "$work/out" "$work/err" "$fixture" metrics --textfile "$(winepath -w "$textfiles")"; then
    Fail "nimbelctl metrics --textfile failed"
    cat "$work/err"
    return
  fi
  written=$(grep -F "nimbel_received_packets_total{adapter=\"$kAdapter\",device_id=\"$kDeviceId\"} " \
    "$textfiles/nimbel.prom" 2>/dev/null)
  if [ "${written##* }" != "$kReceived" ]; then
    Fail "nimbel.prom does not hold the counter $kReceived: '${written}'"
    return
  fi
  echo "nimbelctl wrote $(winepath -w "$textfiles")\\nimbel.prom: $written"

  StartServer node-exporter metrics prometheus-node-exporter --web.listen-address=127.0.0.1:@PORT@ \
    --collector.disable-defaults --collector.textfile --collector.textfile.directory="$textfiles" || return
  local exporterPort=$port
  cat >"$work/prometheus.yml" <<EOF
global:
  scrape_interval: 1s
  scrape_timeout: 1s
scrape_configs:
  - job_name: nimbel
    static_configs:
      - targets: ["127.0.0.1:$exporterPort"]
EOF
  StartServer prometheus -/ready prometheus --config.file="$work/prometheus.yml" --storage.tsdb.path="$work/data" \
    --web.listen-address=127.0.0.1:@PORT@ --log.level=warn || return
  prometheusPort=$port
  echo "node exporter on 127.0.0.1:$exporterPort, Prometheus on 127.0.0.1:$prometheusPort"

  local series="nimbel_received_packets_total{job=\"nimbel\",device_id=\"$kDeviceId\"}"
  if ! WaitFor 90 0 QueryGives "$series" "$kReceived"; then
    Fail "Prometheus did not answer $series with $kReceived within 90 s; it answers '$(Query "$series")'"
    cat "$work/prometheus.log"
    return
  fi
  echo "Prometheus answers $series = $kReceived"
  local adapter
  adapter=$(curl -sfG "http://127.0.0.1:$prometheusPort/api/v1/query" --data-urlencode "query=$series" |
    jq -r '.data.result[0].metric.adapter')
  [ "$adapter" = "$kAdapter" ] || Fail "the adapter label reads '$adapter', not '$kAdapter'"
  QueryGives 'nimbel_scrape_success{job="nimbel"}' 1 || Fail "nimbel_scrape_success is not 1"
  QueryGives 'node_textfile_scrape_error{job="nimbel"}' 0 || Fail "the textfile collector reports an error"
}

if [ "$mode" = promtool ]; then CheckWithPromtool; else CheckWithTheStack; fi
[ "$failed" -eq 0 ] && echo "PASSED"
exit "$failed"
