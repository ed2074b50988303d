#!/usr/bin/env bash
# The Debian package as a learner gets it: its fields and files, the checks of
# the desktop's own validators and lintian, and both programs run from a copy
# unpacked into a scratch folder (as `dpkg-deb -x` leaves it, away from /usr).
# Usage: tests/package/check-package.sh [BUILD_DIR]   (after `make package`)
set -uo pipefail
build=${1:-build}
deb=$(ls -t "$build"/wortholm5_*.deb 2>/dev/null | head -n1)
if [ -z "$deb" ]; then
  echo "No package in $build: run 'make package' first." >&2
  exit 1
fi
echo "Checking $deb"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch=$(realpath "$scratch")

# Dependencies: the libraries the programs link against, found by
# dpkg-shlibdeps, and what they use without linking it; no build tool.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/^ *//; s/ *$//' | sort -u)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libqt6printsupport6 \
  libsqlite3-0 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgettextpo0 libzip4 libzstd1 adwaita-icon-theme hicolor-icon-theme \
  fonts-dejavu-core; do
  grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
while read -r name; do
  case "$name" in
    *-dev | *-dev-tools | cmake* | ninja-build | build-essential | gcc* | g++* | pkg-config | sqlite3 | googletest | \
      xvfb | xauth | lintian | appstream | desktop-file-utils | dpkg-dev | file)
      fail "Depends names a build tool: $name" ;;
  esac
done <<<"$names"
for field in Maintainer Section Priority Homepage Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the control field $field is missing"
done

# The files a desktop program brings.
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
  ./usr/bin/wortholm5 ./usr/bin/wortholm-cli
  ./usr/share/wortholm5/languages/wortholm5.de.po ./usr/share/wortholm5/rules/german.rules
  ./usr/share/wortholm5/examples/demo.vok5
  ./usr/share/applications/org.wortholm.wortholm5.desktop
  ./usr/share/mime/packages/wortholm5.xml
  ./usr/share/metainfo/org.wortholm.wortholm5.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/org.wortholm.wortholm5.svg
  ./usr/share/man/man1/wortholm5.1.gz ./usr/share/man/man1/wortholm-cli.1.gz
  ./usr/share/doc/wortholm5/copyright ./usr/share/doc/wortholm5/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/org.wortholm.wortholm5.png"); done
for path in "${expected[@]}"; do
  grep -qx -- "$path" <<<"$listing" || fail "the package lacks $path"
done
grep -q '^./usr/share/wortholm5/characterlists/.' <<<"$listing" || fail "the package has no character lists"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
share=$root/usr/share

for size in "${sizes[@]}"; do
  file -b "$share/icons/hicolor/${size}x${size}/apps/org.wortholm.wortholm5.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}-pixel icon is not a ${size}x${size} PNG"
done
desktop=$share/applications/org.wortholm.wortholm5.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qE '^Exec=wortholm5 %[fFuU]$' "$desktop" || fail "the desktop entry's Exec takes no file"
grep -q '^MimeType=application/x-wortholm-vocabulary;' "$desktop" || fail "the desktop entry names no file type"
grep -q '<glob pattern="\*.vok5"/>' "$share/mime/packages/wortholm5.xml" || fail "the file type has no *.vok5 pattern"
grep -q 'type="application/x-wortholm-vocabulary"' "$share/mime/packages/wortholm5.xml" ||
  fail "the file type is not the one the desktop entry names"
appstreamcli validate --no-net "$share/metainfo/org.wortholm.wortholm5.metainfo.xml" || fail "appstreamcli validate"
for page in wortholm5 wortholm-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
head -n1 "$share/doc/wortholm5/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"

# Both programs from the unpacked copy: they find their data folder through
# ../share/wortholm5 and work on a new file. Preferences go to the scratch folder.
export XDG_CONFIG_HOME=$scratch/config HOME=$scratch
mkdir -p "$scratch/config" "$scratch/work"
cli=$root/usr/bin/wortholm-cli
app=$root/usr/bin/wortholm5
version=$("$cli" --version) || fail "wortholm-cli --version"
grep -qx "Data folder: $share/wortholm5/" <<<"$version" || fail "the unpacked tool does not use its data folder: $version"
file=$scratch/work/unpacked.vok5
"$cli" new "$file" --title "Unpacked" --language1 German --language2 English >/dev/null || fail "wortholm-cli new"
printf 'Katze;cat\nHund;dog\n' >"$scratch/work/animals.csv"
"$cli" import-csv "$file" "$scratch/work/animals.csv" --language1-column 1 --language2-column 2 --lesson Animals \
  >/dev/null || fail "wortholm-cli import-csv"
report=$("$cli" report "$file") || fail "wortholm-cli report"
grep -q "Total vocabulary items: 2" <<<"$report" || fail "the report does not count the items: $report"
console=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$file" -c) || fail "wortholm5 FILE -c"
[ "$console" = "$report" ] || fail "wortholm5 -c and wortholm-cli report differ: $console"
"$cli" check "$share/wortholm5/examples/demo.vok5" >/dev/null || fail "the demo file does not pass the check"

if lintian --version >/dev/null 2>&1; then
  lintian --fail-on error --display-info "$deb" || fail "lintian reports errors"
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of $deb failed" >&2
  exit 1
fi
echo "$deb: all checks passed"
