#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/ from the project's
# own generators: record files from `zybtool gen`, device trees written by `zybtool tree`,
# and the answers of `zybsim` recorded while `zybtool acquire` and `zybtool history` ran
# against it. Usage: fuzz/make-seeds.sh [BIN_DIR]  (default build/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/bin}
OUT=tests/fuzz/corpus
WORK=$(mktemp -d)
SIM_PID=
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$OUT"/{recfile,devtree,answers,rtuframe,mbapframe,merge}

# Record files: both scaling variants, breaks, a single row, and two halves of one
# recording for the merge.
"$BIN/zybtool" gen "$WORK/v1.nhd" --chans 3 --rows 24 --breaks --start '2024-03-01 08:00:00' >/dev/null
"$BIN/zybtool" gen "$WORK/v0.nhd" --chans 2 --rows 12 --version 0 --interval 5 --start '2024-03-01 08:00:00' >/dev/null
"$BIN/zybtool" gen "$WORK/one.nhd" --chans 1 --rows 1 --start '2024-03-01 08:00:00' >/dev/null
"$BIN/zybtool" gen "$WORK/m1.nhd" --chans 2 --rows 8 --interval 2 --start '2024-03-01 08:00:00' >/dev/null
"$BIN/zybtool" gen "$WORK/m2.nhd" --chans 2 --rows 8 --interval 2 --start '2024-03-01 08:01:00' --seed 2 >/dev/null
# Two members sixteen years apart: the break rows between them would pass the size limit.
"$BIN/zybtool" gen "$WORK/far1.nhd" --chans 16 --rows 4 --interval 2 --start '2024-03-01 08:00:00' >/dev/null
"$BIN/zybtool" gen "$WORK/far2.nhd" --chans 16 --rows 4 --interval 2 --start '2040-03-01 08:00:00' --seed 2 >/dev/null
cp "$WORK/v1.nhd" "$OUT/recfile/gen-v1-breaks.nhd"
cp "$WORK/v0.nhd" "$OUT/recfile/gen-v0.nhd"
cp "$WORK/one.nhd" "$OUT/recfile/gen-one-row.nhd"
head -c 1000 "$WORK/v1.nhd" >"$OUT/recfile/gen-v1-cut.nhd"

# Device trees: two ports (serial and TCP) with recorders, written by the program's writer.
cat >"$WORK/tree.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<root fileid="zyb.devtree">
  <port name="COM1" caption="Line 1" usetcp="0" comname="COM1" baudrate="9600" parity="0" stopbit="0" timeout="1000" interval="1,5">
    <device name="R1" caption="Boiler" addr="1" interval="5" breakact="4"/>
    <device name="R2" caption="&#27700;&#22788;&#29702;" addr="2" interval="10" breakact="1"/>
  </port>
  <port name="P2" caption="Hall" usetcp="1" devhost="127.0.0.1" devport="502" timeout="3000" interval="1">
    <device name="R3" caption="Pump" addr="7" interval="1" breakact="0" color="$00FF8000"/>
  </port>
</root>
XML
"$BIN/zybtool" tree "$WORK/tree.xml" --save "$OUT/devtree/two-ports.xml" >/dev/null
printf '<?xml version="1.0"?>\r\n<root fileid="zyb.devtree"/>\r\n' >"$OUT/devtree/empty-tree.xml"

# Answers recorded from the simulator: live values of both data versions, then the
# history file list and a download.
record() {
  local port=$1; shift
  "$BIN/zybsim" --tcp 127.0.0.1:$port --verbose "$@" 2>>"$WORK/sim.log" >/dev/null &
  SIM_PID=$!
  sleep 0.5
}
stop_sim() { kill "$SIM_PID"; wait "$SIM_PID" 2>/dev/null || true; SIM_PID=; }
record 5791 --channels 4 --hist-files 2 --hist-rows 6 --hist-start '2024-03-01 08:00:00'
"$BIN/zybtool" acquire --tcp 127.0.0.1:5791 --addr 1 --interval 1 --seconds 2 --out "$WORK/a.nhd" >/dev/null
"$BIN/zybtool" history --tcp 127.0.0.1:5791 --addr 1 --download 0 --dir "$WORK/h" >/dev/null
stop_sim
record 5792 --channels 3 --data-version 1
"$BIN/zybtool" acquire --tcp 127.0.0.1:5792 --addr 1 --interval 1 --seconds 2 --out "$WORK/b.nhd" >/dev/null
stop_sim

python3 - "$WORK" "$OUT" <<'PY'
import os, sys, struct
work, out = sys.argv[1], sys.argv[2]

def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc

# Request/answer PDUs in the order the simulator logged them; a version-1 recorder is
# the one whose data request reads from 0x0100.
pairs, rx = [], None
for line in open(os.path.join(work, 'sim.log')):
    f = line.split()
    if len(f) < 4 or f[1] != 'tcp':
        continue
    frame = bytes(int(x, 16) for x in f[3:])
    if f[2] == 'rx':
        rx = frame[7:]
    elif f[2] == 'tx' and rx is not None:
        pairs.append((rx, frame[7:]))
        rx = None

def prefix(req, chans):
    """The request header of the answer and frame targets: kind, version, channels, arg."""
    if req[0] == 4:
        version = 1 if req[1:3] == b'\x01\x00' else 0
        regs = req[3] << 8 | req[4]
        return (2, version, (regs // (2 - version)) - 1, 0)
    sub = req[2]
    arg = req[3] if len(req) > 3 else 0
    return {1: (0, 0, 0, 0), 2: (1, 0, chans - 1, arg), 3: (3, 0, 0, 0), 4: (4, 0, 0, 0),
            5: (5, 0, 0, arg), 6: (6, 0, 0, arg), 7: (7, 0, 0, arg), 8: (8, 0, 0, arg),
            9: (9, 0, 0, req[3] if len(req) > 3 else 0)}.get(sub, (10, 0, 0, 0))

# The frame targets ask by kind % 6: unit, channel, data, data, list, data block.
frame_kind = {0: 0, 1: 1, 2: 2, 4: 4, 9: 5}
seen = set()
n = 0
for req, ans in pairs:
    chans = 4
    k = prefix(req, chans)
    key = (k[0], k[1], len(ans))
    if key in seen:
        continue
    seen.add(key)
    n += 1
    head = bytes([k[0], k[1], max(k[2], 0) % 256, k[3]])
    open(os.path.join(out, 'answers', 'sim-%02d-kind%d.bin' % (n, k[0])), 'wb').write(head + ans)
    if k[0] in frame_kind:
        fk = bytes([frame_kind[k[0]], k[1], max(k[2], 0) % 256, k[3]])
        cuts = bytes([3, 5, 0, 40, 0, 3, 1]) + bytes(10)
        # framed: the target frames the PDU itself; raw: the whole frame as a stream.
        open(os.path.join(out, 'rtuframe', 'sim-%02d-framed.bin' % n), 'wb').write(fk + b'\x00' + cuts + ans)
        open(os.path.join(out, 'mbapframe', 'sim-%02d-framed.bin' % n), 'wb').write(fk + b'\x00' + cuts + ans)
        rtu = bytes([1]) + ans
        rtu += struct.pack('<H', crc16(rtu))
        # The answer to an earlier request and this one back to back.
        open(os.path.join(out, 'rtuframe', 'sim-%02d-stream.bin' % n), 'wb').write(fk + b'\x01' + cuts + rtu + rtu)
        mbap = struct.pack('>HHHB', 1, 0, len(ans) + 1, 1) + ans
        open(os.path.join(out, 'mbapframe', 'sim-%02d-stream.bin' % n), 'wb').write(fk + b'\x01' + cuts + mbap)

# The merge: range, reference row, length of the first file, the two files.
m1 = open(os.path.join(work, 'm1.nhd'), 'rb').read()
m2 = open(os.path.join(work, 'm2.nhd'), 'rb').read()
for rng, name in ((0, 'all'), (1, 'before'), (2, 'after')):
    open(os.path.join(out, 'merge', 'gen-two-halves-%s.bin' % name), 'wb').write(
        bytes([rng, 4]) + struct.pack('<H', len(m1)) + m1 + m2)
far1 = open(os.path.join(work, 'far1.nhd'), 'rb').read()
far2 = open(os.path.join(work, 'far2.nhd'), 'rb').read()
open(os.path.join(out, 'merge', 'merge-beyond-size-limit.bin'), 'wb').write(
    bytes([0, 0]) + struct.pack('<H', len(far1)) + far1 + far2)
PY
echo "seeds written: $(find "$OUT" -type f | wc -l) files"
