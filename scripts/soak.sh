#!/usr/bin/env bash
# Soak test: hours of acquisition against simulated recorders with faults, checked row by
# row at the end. Not part of `make test`.
#
#   scripts/soak.sh [MINUTES]          (default 60)
#
# Two simulators: 32 recorders on TCP and 8 on a pseudo-terminal, every channel a ramp,
# with dropped, late and (serial) corrupted answers and spells of silence. The program's
# multi-device acquisition (zybsoak: the same ports, drivers and live files as the main
# window's Online Start, without windows) records all 40; `zybtool acquire` records four
# of the TCP recorders side by side over connections of its own. Every 10 s the resident
# memory, open files and threads of each process are sampled. At the end each live file is
# read row by row and compared with the signal the simulator sent: a row whose channels do
# not belong to one moment of its recorder, or whose moment is not the row's time, counts
# as wrong; rows missing from the time line, rows repeated, and break rows outside the
# silent spells are counted; the last line is the verdict.
#
# Environment: SOAK_BUILD (build folder, default build), SOAK_DIR (work folder, default a
# new temporary one, kept for inspection), SOAK_NICE (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES=${1:-60}
BUILD=${SOAK_BUILD:-build}
NICE=${SOAK_NICE:-15}
SECS=$((MINUTES * 60))
PERIOD=600          # the ramp's period in seconds
SILENT_TCP=300:20   # 20 s of silence every 5 minutes
SILENT_PTY=420:20

if [ ! -x "$BUILD/bin/zybsoak" ] || [ ! -x "$BUILD/bin/zybsim" ] || [ ! -x "$BUILD/bin/zybtool" ]; then
  make --no-print-directory configure BUILD_DIR="$BUILD" >/dev/null
  cmake --build "$BUILD" --target zybsim zybtool zybsoak
fi
BIN=$(cd "$BUILD/bin" && pwd)
WORK=${SOAK_DIR:-$(mktemp -d /tmp/zybsoak-XXXXXX)}
mkdir -p "$WORK/prog" "$WORK/tool"
echo "soak: $MINUTES min, work folder $WORK"

PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Starts a simulator and waits for its endpoint line; sets SIM_PID and SIM_LINE.
start_sim() {
  local out=$1; shift
  nice -n "$NICE" "$BIN/zybsim" "$@" >"$out" 2>"$out.err" &
  SIM_PID=$!
  PIDS+=("$SIM_PID")
  for _ in $(seq 100); do
    # The file may not be there yet: the simulator's shell makes it as it starts.
    if grep -qE '^(tcp|pty) ' "$out" 2>/dev/null; then break; fi
    sleep 0.05
  done
  SIM_LINE=$(grep -E '^(tcp|pty) ' "$out" | head -1)
  [ -n "$SIM_LINE" ] || { echo "soak: the simulator did not start: $(cat "$out.err")" >&2; exit 1; }
}
addrs() { seq -s, 1 "$1"; }

start_sim "$WORK/sim-tcp.out" --tcp 127.0.0.1:0 --addr "$(addrs 32)" --channels 8 --data-version 1 \
  --wave ramp --wave-period $PERIOD --drop 101 --late 211:1500 --stale-tid 307 --silent-every $SILENT_TCP
TCP_PID=$SIM_PID
TCP_START=$(date +%s.%N)
TCP_PORT=${SIM_LINE##*:}
start_sim "$WORK/sim-pty.out" --pty --addr "$(addrs 8)" --channels 8 --data-version 1 \
  --wave ramp --wave-period $PERIOD --drop 97 --bad-crc 53 --late 199:1500 --silent-every $SILENT_PTY
PTY_PID=$SIM_PID
PTY_START=$(date +%s.%N)
PTY_PATH=${SIM_LINE#pty }

# The device tree of the program folder: one TCP port, one serial port.
{
  printf '<?xml version="1.0"?>\r\n<DevTree fileid="zyb.devtree" rev="1">\r\n'
  printf '  <port name="TCP" timeout="300" interval="0.5" delay="500" useTcp="1" comName="" baudrate="9600" parity="0" stopBit="0" devHost="127.0.0.1" devPort="%s">\r\n' "$TCP_PORT"
  for a in $(seq 1 32); do
    printf '    <dev name="T%02d" addr="%d" interval="1" backColor="$00C0C0C0" disabled="0" breakAct="4"/>\r\n' "$a" "$a"
  done
  printf '  </port>\r\n'
  printf '  <port name="PTY" timeout="300" interval="0.5" delay="500" useTcp="0" comName="%s" baudrate="115200" parity="0" stopBit="0" devHost="" devPort="502">\r\n' "$PTY_PATH"
  for a in $(seq 1 8); do
    printf '    <dev name="S%02d" addr="%d" interval="1" backColor="$00C0C0C0" disabled="0" breakAct="4"/>\r\n' "$a" "$a"
  done
  printf '  </port>\r\n</DevTree>\r\n'
} >"$WORK/prog/ZybTree.xml"
printf '[ExeSet]\r\nMode=1\r\nLogLevel=4\r\n' >"$WORK/prog/zyb.ini"

nice -n "$NICE" "$BIN/zybsoak" "$WORK/prog" "$SECS" >"$WORK/zybsoak.out" 2>"$WORK/zybsoak.err" &
SOAK_PID=$!
PIDS+=("$SOAK_PID")
TOOL_PIDS=()
for a in 1 2 3 4; do
  nice -n "$NICE" "$BIN/zybtool" acquire --tcp "127.0.0.1:$TCP_PORT" --addr $a --interval 1 --period 0.5 \
    --seconds "$SECS" --timeout 300 --break-action 4 --out "$WORK/tool/T$(printf %02d $a).nhd" \
    >"$WORK/tool/T$a.out" 2>&1 &
  TOOL_PIDS+=($!)
  PIDS+=($!)
done

# Memory, open files and threads of every process, every 10 s.
sample() {
  local name=$1 pid=$2 rss thr fds
  [ -r "/proc/$pid/status" ] || return 0
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  thr=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  fds=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
  echo "$3,$name,$pid,${rss:-0},${fds},${thr:-0}" >>"$WORK/samples.csv"
}
echo "elapsed_s,process,pid,rss_kb,fds,threads" >"$WORK/samples.csv"
T0=$(date +%s)
while kill -0 "$SOAK_PID" 2>/dev/null; do
  now=$(( $(date +%s) - T0 ))
  sample zybsoak "$SOAK_PID" "$now"
  for i in "${!TOOL_PIDS[@]}"; do sample "zybtool-T$((i + 1))" "${TOOL_PIDS[$i]}" "$now"; done
  sample zybsim-tcp "$TCP_PID" "$now"
  sample zybsim-pty "$PTY_PID" "$now"
  sleep 10
done
rc=0; wait "$SOAK_PID" || rc=$?
echo "zybsoak $rc" >"$WORK/status"
for i in "${!TOOL_PIDS[@]}"; do
  rc=0; wait "${TOOL_PIDS[$i]}" || rc=$?
  echo "zybtool-T$((i + 1)) $rc" >>"$WORK/status"
done
END=$(date +%s)
kill "$TCP_PID" "$PTY_PID" 2>/dev/null || true
wait "$TCP_PID" "$PTY_PID" 2>/dev/null || true

# What the check needs, kept so that it can be run again on the work folder.
CHECK=(--work "$WORK" --period $PERIOD --tcp-start "$TCP_START" --pty-start "$PTY_START"
       --silent-tcp $SILENT_TCP --silent-pty $SILENT_PTY --seconds "$SECS" --end "$END")
echo "python3 scripts/soak-check.py ${CHECK[*]}" >"$WORK/check.sh"
python3 "$(dirname "$0")/soak-check.py" "${CHECK[@]}"
