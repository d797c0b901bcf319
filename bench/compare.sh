#!/usr/bin/env bash
# Runs the speed and memory benchmarks, each against its baseline in the same run, and
# prints one table with the ratios. The figures move with the machine's load; the ratios
# much less.
#   bench/compare.sh [BUILD_DIR] [QUICK]
# BUILD_DIR defaults to "build" (its benchmarks are built by `cmake --build BUILD_DIR
# --target zyb_benchmarks zyb zybtool`); QUICK=1 shortens the long runs.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
quick=${2:-0}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

json() { # benchmark program, filter, output file, extra environment...
    local prog=$1 filter=$2 out=$3
    shift 3
    env "$@" nice -n 10 "$build/bench/$prog" --benchmark_filter="$filter" \
        --benchmark_format=json >"$out" 2>/dev/null || true
}

secs=60
[ "$quick" = 1 ] && secs=20
[ -x "$build/bin/zybsim" ] || echo "compare.sh: build zybsim too" >&2
json bench_link 'BM_IdlePortCpu|BM_IdleSimAloneCpu|BM_LinkerVsLibmodbusPty|BM_LinkerVsLibmodbusTcp' \
    "$work/link.json"
json bench_acquire '.' "$work/acquire.json" ZYB_BENCH_SECONDS=$secs
json bench_trend 'BareIterate|RangeToCurveWholeWindow|LoadView|ZoomAndPan|ReplotAfterRead' \
    "$work/trend1m.json" ZYB_BENCH_ROWS=1000000
rows10m=10000000
[ "$quick" = 1 ] && rows10m=4000000
json bench_trend 'BareIterate|RangeToCurveWholeWindow|LoadView|ZoomAndPan' \
    "$work/trend10m.json" ZYB_BENCH_ROWS=$rows10m

# Exit: from the termination signal to the end of the process, with the demo running.
exit_ms=()
for i in 1 2 3; do
    run=$(mktemp -d -p "$work")
    cp -r "$build/bin/." "$run/"
    (cd "$run" && exec ./zyb --demo -s >zyb.log 2>&1) &
    pid=$!
    sleep 6
    t0=$(date +%s%N)
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    t1=$(date +%s%N)
    exit_ms+=($(((t1 - t0) / 1000000)))
done

# zybtool dump against a bare writer of the same values (bench_dump: to_chars into one
# buffer, no break test).
"$build/bin/zybtool" gen "$work/d.NHD" --chans 16 --rows 300000 --breaks >/dev/null
best() { # command... : the best of five wall times in ms
    local b=999999999
    for i in 1 2 3 4 5; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        local ms=$(((t1 - t0) / 1000000))
        [ "$ms" -lt "$b" ] && b=$ms
    done
    echo "$b"
}
dump_ms=$(best "$build/bin/zybtool" dump "$work/d.NHD")
bare_ms=$(best "$build/bench/bench_dump" "$work/d.NHD")

python3 - "$work" "${exit_ms[*]}" "$dump_ms" "$bare_ms" "$rows10m" <<'EOF'
import json, sys, os
work, exits, dump_ms, bare_ms = sys.argv[1], sys.argv[2].split(), float(sys.argv[3]), float(sys.argv[4])
big = "%dM" % (int(sys.argv[5]) // 1000000)

def load(name):
    p = os.path.join(work, name)
    try:
        with open(p) as f:
            return {b["name"].split("/")[0]: b for b in json.load(f)["benchmarks"]}
    except Exception:
        return {}

def ms(b):
    if not b:
        return float("nan")
    t = b.get("real_time", float("nan"))
    unit = b.get("time_unit", "ns")
    return t * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]

link, acq = load("link.json"), load("acquire.json")
t1, t10 = load("trend1m.json"), load("trend10m.json")
rows = []
idle = link.get("BM_IdlePortCpu", {}).get("core_pct", float("nan"))
sim_alone = link.get("BM_IdleSimAloneCpu", {}).get("core_pct", float("nan"))
rows.append(("One open, idle TCP port (minus its in-process simulator alone)",
             "%.3f %% of a core" % (idle - sim_alone),
             "goal < 0.05 %", "with the simulator %.3f %%, simulator alone %.3f %%" % (idle, sim_alone)))
a = next((b for b in acq.values() if "cpu_pct" in b), {})
rows.append(("Acquisition, 32 recorders x 16 on one TCP port, the program's CPU",
             "%.2f %% of a core, %d rows missed" % (a.get("cpu_pct", float("nan")),
                                                   int(a.get("missed_max", -1))), "goal < 2 %", ""))
for label, t in (("1M", t1), (big, t10)):
    bare = ms(t.get("BM_BareIterate"))
    read = ms(t.get("BM_RangeToCurveWholeWindow"))
    load_ = ms(t.get("BM_LoadView"))
    zoom = ms(t.get("BM_ZoomAndPanRedraw"))
    pts = t.get("BM_RangeToCurveWholeWindow", {}).get("points", float("nan"))
    rows.append(("Trend re-read of the whole window, %s rows x 16" % label,
                 "%.1f ms, %d points" % (read, pts), "bare IterateData %.0f ms" % bare,
                 "%.3fx" % (read / bare)))
    rows.append(("Trend view load (summary of every row + first read + replot), %s" % label,
                 "%.0f ms" % load_, "bare IterateData %.0f ms" % bare, "%.2fx" % (load_ / bare)))
    rows.append(("Zoom or pan step read + replot, %s rows" % label, "%.1f ms" % zoom,
                 "goal < 50 ms", ""))
    b = t.get("BM_BareIterate", {})
    if b.get("mem_ratio"):
        rows.append(("Memory of the open file and its trend view, %s rows" % label,
                     "%.0f MB (rows %.0f MB)" % ((b["mem_ratio"] * b["file_bytes"]) / 1e6,
                                                b["rows_bytes"] / 1e6),
                     "file %.0f MB" % (b["file_bytes"] / 1e6), "%.2fx" % b["mem_ratio"]))
e = sorted(float(x) for x in exits)
rows.append(("Program exit after SIGTERM, demo running (median of 3)", "%.0f ms" % e[len(e) // 2],
             "goal < 100 ms", ""))
rows.append(("zybtool dump, 300,000 rows x 16", "%.0f ms" % dump_ms,
             "bare writer %.0f ms" % bare_ms, "%.2fx" % (dump_ms / max(bare_ms, 1))))
pty = link.get("BM_LinkerVsLibmodbusPty", {})
if pty:
    rows.append(("Serial reads over a pseudo-terminal, paired batches (median ratio)",
                 "%.0f /s" % pty.get("linker_rps", 0),
                 "libmodbus %.0f /s" % pty.get("libmodbus_rps", 0),
                 "%.3fx of libmodbus" % pty.get("ratio", 0)))
tcp = link.get("BM_LinkerVsLibmodbusTcp", {})
if tcp:
    rows.append(("TCP reads, paired batches (median ratio)", "%.0f /s" % tcp.get("linker_rps", 0),
                 "libmodbus %.0f /s" % tcp.get("libmodbus_rps", 0),
                 "%.2fx of libmodbus" % tcp.get("ratio", 0)))
w = [max(len(r[i]) for r in rows) for i in range(4)]
head = ("Work", "Now", "Baseline / goal", "Ratio")
w = [max(w[i], len(head[i])) for i in range(4)]
line = lambda r: "| " + " | ".join(r[i].ljust(w[i]) for i in range(4)) + " |"
print(line(head))
print("|" + "|".join("-" * (w[i] + 2) for i in range(4)) + "|")
for r in rows:
    print(line(r))
EOF
