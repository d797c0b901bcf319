#!/usr/bin/env bash
# The rate of `zybtool publish` (rows per second, QoS 1, acknowledged) against the rate of
# mosquitto's own mosquitto_pub sending the very same payloads (QoS 1, one per line), both
# to a mosquitto on loopback.
#   bench/bench_mqtt.sh [BUILD_DIR] [ROWS] [CHANNELS]
set -euo pipefail
build=${1:-build}
rows=${2:-20000}
chans=${3:-16}
bin=$(cd "$build/bin" && pwd)
work=$(mktemp -d)
trap 'kill "$broker" 2>/dev/null || true; wait "$broker" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
# A subscriber slower than the publishers must not lose messages to the broker's queue
# bound: every payload is needed for the second run.
printf 'listener %s 127.0.0.1\nallow_anonymous true\npersistence false\nmax_queued_messages 0\nuser %s\n' \
    "$port" "$(id -un)" >b.conf
/usr/sbin/mosquitto -c b.conf >broker.log 2>&1 &
broker=$!
sleep 0.3
"$bin/zybtool" gen src.nhd --chans "$chans" --rows "$rows" >/dev/null
# The payloads zybtool sends, caught by a subscriber, are what mosquitto_pub sends later.
timeout 600 mosquitto_sub -p "$port" -q 1 -t 'bench/history/src/data' -C "$rows" >payloads.txt &
sub=$!
sleep 0.3
"$bin/zybtool" publish src.nhd --host 127.0.0.1 --port "$port" --prefix bench >/dev/null
wait "$sub"
# Both timed with nobody subscribed: the broker takes and acknowledges, nothing more.
now() { date +%s.%N; }
t0=$(now)
"$bin/zybtool" publish src.nhd --host 127.0.0.1 --port "$port" --prefix bench >/dev/null
t1=$(now)
t2=$(now)
mosquitto_pub -p "$port" -q 1 -t bench/pub/src/data -l <payloads.txt
t3=$(now)
bytes=$(wc -c <payloads.txt)
awk -v r="$rows" -v c="$chans" -v a="$t0" -v b="$t1" -v x="$t2" -v y="$t3" -v n="$bytes" 'BEGIN {
    printf "rows %d x %d channels, %.0f bytes per payload\n", r, c, n / r
    printf "zybtool publish  %8.0f rows/s (%.2f s, file read and payloads made included)\n", r / (b - a), b - a
    printf "mosquitto_pub -l %8.0f rows/s (%.2f s, the same payloads from a file)\n", r / (y - x), y - x
}'
