#!/usr/bin/env bash
# Pictures for the help pages, taken from the program itself so that they show what the
# program looks like today: the demo (recorders on a device tree, live recording) and a
# generated record file, in Chinese and in English.
#   scripts/help-screenshots.sh BIN_DIR OUT_DIR
# BIN_DIR holds zyb, zybsim, zybtool and the catalogues. Writes OUT_DIR/<name>-<lang>.png.
# The program runs in a folder of its own: the user's settings and data stay untouched.
set -euo pipefail

bin=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Beside the output: on the same file system as the build, so that links work.
work=$(mktemp -d "$out.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=offscreen
# Sanitizer reports from a picture run would only hide the picture's own errors.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# The installed layout (bin/ next to share/zyb/) makes the program keep its settings in
# the per-user data folder, which is ours here. Links, not copies: quick and small.
mkdir -p "$work/bin" "$work/share"
for prog in zyb zybsim; do
  ln "$bin/$prog" "$work/bin/$prog" 2>/dev/null || cp "$bin/$prog" "$work/bin/$prog"
done
ln -s "$bin" "$work/share/zyb"

"$bin/zybtool" gen "$work/boiler.nhd" --chans 8 --rows 2880 --interval 30 \
  --start '2026-03-02 08:00:00' --breaks >/dev/null

# shot NAME LANG ARGS...: one picture, retried once (a loaded machine can be slow).
shot() {
  local name=$1 lang=$2
  shift 2
  local home="$work/home-$name-$lang"
  local attempt
  for attempt in 1 2; do
    rm -rf "$home"
    mkdir -p "$home/data/zyb" "$home/data/ZYB/demo"
    printf '[ExeSet]\nLang=%s\n' "$lang" >"$home/data/zyb/zyb.ini"
    printf '[ExeSet]\nLang=%s\n' "$lang" >"$home/data/ZYB/demo/zyb.ini"
    if HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
      timeout 60 "$work/bin/zyb" "$@" --screenshot "$out/$name-$lang.png" >"$home.log" 2>&1 &&
      [ -s "$out/$name-$lang.png" ]; then
      return 0
    fi
  done
  echo "help-screenshots: no picture $name-$lang:" >&2
  cat "$home.log" >&2
  return 1
}

# All at once: most of the time is the wait for live rows, not work.
pids=()
for lang in zh_CN en; do
  shot demo "$lang" --demo --delay 4000 &
  pids+=($!)
  shot trend "$lang" "$work/boiler.nhd" --delay 1000 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit $status
