#!/usr/bin/env bash
# The Debian package of this build: made with CPack into a temporary folder, unpacked
# there with dpkg -x (nothing is installed on the machine), its programs started from
# the unpacked tree, and its desktop files, AppStream data and the package itself
# checked by the distribution's validators.
#   test_package.sh BUILD_DIR PICTURES_BUILT(0|1)
set -euo pipefail

build=$1
pictures=${2:-0}
work=$(mktemp -d "${TMPDIR:-/tmp}/zyb-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in cpack dpkg dpkg-deb desktop-file-validate appstreamcli lintian file iconv \
  update-mime-database; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# ------------------------------------------------------------------ the package
start=$(date +%s)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not make the package"; }
debs=("$work"/pkg/zyb_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single zyb_*.deb: ${debs[*]}"
deb=${debs[0]}
echo "package $(basename "$deb"), $(($(stat -c %s "$deb") / 1024)) KiB, made in $(($(date +%s) - start)) s"

# Dependencies come from the libraries the programs really link.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6core6 libqt6printsupport6 libqcustomplot libc6 qt6-qpa-plugins; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

# ------------------------------------------------------------------ what it holds
root="$work/root"
dpkg -x "$deb" "$root"
need=(
  usr/bin/zyb usr/bin/zybtool usr/bin/zybsim
  usr/share/zyb/ZYB_zh_CN.qm usr/share/zyb/ZYB_en.qm
  usr/share/zyb/eHelp.html usr/share/zyb/cHelp.html
  usr/share/zyb/RptTemplate.xml usr/share/zyb/zyb-demo.ini usr/share/zyb/icons/zyb.svg
  usr/share/applications/org.zyb.ZYB.desktop
  usr/share/metainfo/org.zyb.ZYB.metainfo.xml
  usr/share/mime/packages/org.zyb.ZYB.xml
  usr/share/icons/hicolor/scalable/apps/org.zyb.ZYB.svg
  usr/share/man/man1/zyb.1.gz usr/share/man/man1/zybtool.1.gz usr/share/man/man1/zybsim.1.gz
  usr/share/doc/zyb/copyright usr/share/doc/zyb/changelog.gz
)
if [ "$pictures" = 1 ]; then
  need+=(usr/share/zyb/help/demo-en.png usr/share/zyb/help/demo-zh_CN.png
    usr/share/zyb/help/trend-en.png usr/share/zyb/help/trend-zh_CN.png)
fi
for f in "${need[@]}"; do
  [ -s "$root/$f" ] || fail "the package lacks $f"
done
# Every picture a help page shows is in the package.
if [ "$pictures" = 1 ]; then
  for page in eHelp.html cHelp.html; do
    for pic in $(grep -o 'src="help/[^"]*"' "$root/usr/share/zyb/$page" | sed 's/^src="//; s/"$//'); do
      [ -s "$root/usr/share/zyb/$pic" ] || fail "$page shows $pic, which the package lacks"
    done
  done
fi
# The manual pages are readable troff.
for m in zyb zybtool zybsim; do
  zcat "$root/usr/share/man/man1/$m.1.gz" | grep -q "^\.TH ${m^^} 1" || fail "$m.1 has no title line"
done

# ------------------------------------------------------------------ the programs start
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

"$root/usr/bin/zybtool" --help >"$work/zybtool.txt" 2>&1 || fail "zybtool --help exits non-zero"
grep -q "usage: zybtool" "$work/zybtool.txt" || fail "zybtool --help: $(cat "$work/zybtool.txt")"
"$root/usr/bin/zybsim" --help >"$work/zybsim.txt" 2>&1 || fail "zybsim --help exits non-zero"
grep -q "usage: zybsim" "$work/zybsim.txt" || fail "zybsim --help: $(cat "$work/zybsim.txt")"

# A record file for the program to open, made by the unpacked tool.
"$root/usr/bin/zybtool" gen "$work/t.nhd" --chans 4 --rows 100 >/dev/null
timeout 120 "$root/usr/bin/zyb" "$work/t.nhd" --screenshot "$work/shot.png" --delay 500 \
  >"$work/zyb.txt" 2>&1 || { cat "$work/zyb.txt" >&2; fail "zyb --screenshot exits non-zero"; }
file "$work/shot.png" | grep -q "PNG image data" || fail "zyb wrote no picture"

# Installed, the program keeps its settings and data in the per-user data folder,
# never beside itself, and finds its catalogues in share/zyb.
progdir="$XDG_DATA_HOME/zyb"
[ -f "$progdir/zyb.ini" ] || fail "no settings file in $progdir"
[ ! -e "$root/usr/bin/zyb.ini" ] || fail "the settings file was written beside the program"
logs=("$progdir"/Data/Log/*/*.log)
[ -f "${logs[0]}" ] || fail "no log file under $progdir/Data/Log"
if iconv -f UTF-16 -t UTF-8 "${logs[@]}" | grep -q "catalogue not found"; then
  fail "the unpacked program did not find its catalogues"
fi

# ------------------------------------------------------------------ validators
desktop-file-validate "$root/usr/share/applications/org.zyb.ZYB.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/org.zyb.ZYB.metainfo.xml" ||
  fail "appstreamcli validate"
# The MIME type as the desktop's database reads it: record files are ours.
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/org.zyb.ZYB.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.txt" 2>&1 || { cat "$work/mime.txt" >&2; fail "MIME type file"; }
grep -qx 'application/x-zyb-record:\*\.nhd' <(cut -d: -f2- "$work/mime/globs2") ||
  fail "the MIME database does not give record files our type"
grep -q '^MimeType=application/x-zyb-record;' "$root/usr/share/applications/org.zyb.ZYB.desktop" ||
  fail "the desktop file does not open record files"

# Errors only; lintian's warnings and notes are advice. Running as root needs its consent.
lintian_opts=(--fail-on error --tag-display-limit 0)
[ "$(id -u)" -ne 0 ] || lintian_opts+=(--allow-root)
lintian "${lintian_opts[@]}" "$deb" >"$work/lintian.txt" 2>&1 || {
  cat "$work/lintian.txt" >&2
  fail "lintian reports errors"
}
grep '^E:' "$work/lintian.txt" && fail "lintian reports errors"
echo "lintian: $(grep -c '^W:' "$work/lintian.txt" || true) warnings, no errors"
echo "package test passed in $(($(date +%s) - start)) s"
