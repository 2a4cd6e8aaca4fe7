#!/bin/sh
# Unpacks the Debian package found in BUILD_DIR and checks that it is complete and starts.
# Usage: check_package.sh BUILD_DIR VERSION SCRATCH_DIR (an empty VERSION: the one CPack was
# configured with). Exit 77 (skipped) only when there is no package to check; a missing tool
# fails, so that no check passes without having run.
set -u
build=$1 version=$2 scratch=$3
[ -n "$version" ] ||
  version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" 2>/dev/null)

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

deb=$(ls "$build"/schnittpunkt_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || skip "no schnittpunkt_*.deb in $build (run 'make package', or cpack -G DEB there)"
for tool in dpkg-deb readelf appstreamcli Xvfb xdotool import convert; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is not installed (make setup installs it)"
done
echo "checking $deb"

control=$(dpkg-deb -I "$deb" control) || fail "dpkg-deb -I cannot read $deb"
field() { printf '%s\n' "$control" | sed -n "s/^$1: //p"; }
[ "$(field Package)" = schnittpunkt ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', expected $version"
depends=$(field Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6 libstdc++6; do
  printf '%s\n' "$depends" | grep -q "\(^\|[ ,]\)$dep\([ ,(]\|$\)" || fail "Depends lacks $dep: $depends"
done

rm -rf "$scratch" && mkdir -p "$scratch" || fail "cannot create $scratch"
dpkg-deb -x "$deb" "$scratch" || fail "dpkg-deb -x failed"
root=$scratch/usr
for file in bin/schnittpunkt bin/schnittpunkt-cli lib/schnittpunkt/schnittpunkt-cli-plot \
            share/man/man1/schnittpunkt-cli.1.gz \
            share/man/man1/schnittpunkt.1.gz share/metainfo/schnittpunkt.metainfo.xml; do
  [ -f "$root/$file" ] || fail "/usr/$file is missing from the package"
done
ls "$root"/share/applications/*.desktop >/dev/null 2>&1 || fail "no .desktop entry in the package"
find "$root/share/icons" "$root/share/pixmaps" -type f 2>/dev/null | grep -q . ||
  fail "no icon in the package"
readelf -d "$root/bin/schnittpunkt" "$root/bin/schnittpunkt-cli" \
    "$root/lib/schnittpunkt/schnittpunkt-cli-plot" | grep -q 'R.*PATH' &&
  fail "an installed program keeps a build RPATH"

# Errors only: the id "schnittpunkt" is not in reverse-DNS form, which is a warning.
appstreamcli validate-tree --no-net "$scratch" >"$scratch/appstream.log" 2>&1
grep -q '^ *E:' "$scratch/appstream.log" &&
  fail "the AppStream data does not validate: $(cat "$scratch/appstream.log")"

sum=$("$root/bin/schnittpunkt-cli" eval "1+1") || fail "unpacked schnittpunkt-cli eval \"1+1\" failed"
[ "$sum" = 2 ] || fail "unpacked schnittpunkt-cli eval \"1+1\" printed '$sum'"
# plot runs in the private helper, found from the unpacked command.
"$root/bin/schnittpunkt-cli" plot --output "$scratch/plot.png" x >"$scratch/plot.log" 2>&1 ||
  fail "unpacked schnittpunkt-cli plot failed: $(cat "$scratch/plot.log")"
[ "$(head -c 4 "$scratch/plot.png" | tail -c 3)" = PNG ] ||
  fail "unpacked schnittpunkt-cli plot wrote no PNG"

# The window in a private X server; the screenshot must show the dark grey plot area.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
QT_QPA_PLATFORM=xcb "$root/bin/schnittpunkt" >"$scratch/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Schnittpunkt$' | head -n 1)
[ -n "$window" ] || fail "no window 'Schnittpunkt' appeared: $(cat "$scratch/app.log")"
sleep 1
kill -0 "$app" 2>/dev/null || fail "the unpacked program ended early: $(cat "$scratch/app.log")"
import -window "$window" "$scratch/screenshot.png" || fail "screenshot failed"
grey=$(convert "$scratch/screenshot.png" -format %c histogram:info:- |
       sed -n 's/^ *\([0-9]*\):.*#323232.*/\1/p')
[ "${grey:-0}" -gt 10000 ] || fail "the screenshot shows no dark grey plot area ($scratch/screenshot.png)"
echo "package ok: $(field Package) $(field Version); Depends: $depends"
echo "screenshot: $scratch/screenshot.png"
