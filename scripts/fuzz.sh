#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds, one after the other,
# and prints its executions and coverage. New inputs go to BUILD/fuzz-corpus/TARGET (the
# seeds in tests/fuzz/corpus/TARGET are read, never written); a crash or a broken
# invariant leaves its input in BUILD/fuzz-artifacts/ and makes the exit status 1.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]}
SECONDS_EACH=${2:?usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]}
shift 2
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(recfile devtree answers rtuframe mbapframe merge)
NICE=${FUZZ_NICE:-15}

export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

declare -A MAXLEN=([recfile]=16384 [merge]=16384 [devtree]=8192 [answers]=4096
                   [rtuframe]=4200 [mbapframe]=4200)
# The processor seconds this shell's finished children used, user and system together:
# on a machine that others share, executions per processor second tell a target's speed
# where executions per second of the clock tell how busy the machine was.
# `times` runs in this shell (a command substitution would ask a subshell without children).
TIMES=$(mktemp)
trap 'rm -f "$TIMES"' EXIT
child_cpu() {
  tail -1 "$TIMES" | awk '{ t = 0; for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); t += a[1] * 60 + a[2] } printf "%.1f", t }'
}
failed=0
printf '%-10s %12s %8s %8s %10s %10s %8s %8s  %s\n' target executions secs cpu-secs exec/s exec/cpu-s \
  cov ft result
for t in "${TARGETS[@]}"; do
  bin="$BUILD/bin/fuzz_$t"
  [ -x "$bin" ] || { echo "$t: $bin is missing" >&2; failed=1; continue; }
  work="$BUILD/fuzz-corpus/$t"
  arts="$BUILD/fuzz-artifacts"
  mkdir -p "$work" "$arts"
  log="$BUILD/fuzz-$t.log"
  times >"$TIMES"
  cpu0=$(child_cpu)
  nice -n "$NICE" "$bin" -max_total_time="$SECONDS_EACH" -timeout=20 \
    -max_len="${MAXLEN[$t]:-4096}" -print_final_stats=1 -artifact_prefix="$arts/$t-" \
    "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  times >"$TIMES"
  cpu=$(awk -v a="$cpu0" -v b="$(child_cpu)" 'BEGIN { printf "%.0f", b - a }')
  secs=$(grep -o 'Done [0-9]* runs in [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  if [ $rc -eq 0 ]; then
    result=ok
  else
    result="FAILED (see $log; input in $arts)"
    failed=1
  fi
  cpurate=?
  [ -n "$runs" ] && [ "$cpu" -gt 0 ] && cpurate=$((runs / cpu))
  printf '%-10s %12s %8s %8s %10s %10s %8s %8s  %s\n' "$t" "${runs:-?}" "${secs:-?}" "$cpu" \
    "${rate:-?}" "$cpurate" "${cov:-?}" "${ft:-?}" "$result"
done
exit $failed
