#!/usr/bin/env bash
# The CPU the program takes while it records its built-in demo (multi-device mode, the
# simulated recorders of the demo), per thread and in all, over a window after start-up.
#   bench/demo_cpu.sh [BUILD_DIR] [SETTLE_SECONDS] [WINDOW_SECONDS]
set -euo pipefail
build=${1:-build}
settle=${2:-10}
window=${3:-20}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$build/bin/." "$work/"
cd "$work"
QT_QPA_PLATFORM=offscreen ./zyb --demo -s >zyb.log 2>&1 &
pid=$!
sleep "$settle"
ticks() {
    for t in /proc/"$pid"/task/*; do
        printf '%s %s\n' "$(tr ' ' '_' <"$t/comm")" "$(awk '{print $14 + $15}' "$t/stat")"
    done | sort
}
ticks >a.txt
sleep "$window"
ticks >b.txt
hz=$(getconf CLK_TCK)
join a.txt b.txt | awk -v hz="$hz" -v w="$window" '
    { d = ($3 - $2) / hz; all += d; if (d > 0) printf "%-24s %6.2f %% of a core\n", $1, 100 * d / w }
    END { printf "%-24s %6.2f %% of a core\n", "all threads", 100 * all / w }'
