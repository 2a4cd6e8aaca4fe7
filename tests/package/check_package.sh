#!/bin/sh
# Checks the Debian packages that dpkg-buildpackage left in BUILD_DIR: lintian reports no
# error and no warning on the .changes (source, binary and debug packages), the unpacked
# package is complete (programs, man pages in English and German, copyright, changelog,
# desktop entry, icon, AppStream data that validates), its programs are hardened and link the
# shared C++ library, and both programs start.
# Usage: check_package.sh BUILD_DIR VERSION SCRATCH_DIR. Exit 77 (skipped) only when there is
# no package to check; a missing tool fails, so that no check passes without having run.
set -u
build=$1 version=$2 scratch=$3
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

deb=$(ls "$build"/schnittpunkt_"$version"_*.deb 2>/dev/null | head -n 1)
changes=$(ls "$build"/schnittpunkt_"$version"_*.changes 2>/dev/null | head -n 1)
[ -n "$deb" ] && [ -n "$changes" ] ||
  skip "no schnittpunkt_${version}_*.deb and .changes in $build (run 'make package')"
for tool in dpkg-deb dpkg-parsechangelog readelf lintian appstreamcli man xvfb-run xdotool \
            import convert; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is not installed (make setup installs it)"
done
echo "checking $changes"
rm -rf "$scratch" && mkdir -p "$scratch" || fail "cannot create $scratch"

# Every tag at warning level or above fails (overrides, each with its reason, are committed in
# debian/); lintian's own exit status covers the same.
lintian --fail-on error,warning --tag-display-limit 0 "$changes" >"$scratch/lintian.log" 2>&1
lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian.log"
grep -q '^[EW]: ' "$scratch/lintian.log" && fail "lintian reports errors or warnings"
[ $lintian_status -eq 0 ] || fail "lintian ended with status $lintian_status"

control=$(dpkg-deb -I "$deb" control) || fail "dpkg-deb -I cannot read $deb"
field() { printf '%s\n' "$control" | sed -n "s/^$1: //p"; }
[ "$(field Package)" = schnittpunkt ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', expected $version"
depends=$(field Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6 libstdc++6; do
  printf '%s\n' "$depends" | grep -q "\(^\|[ ,]\)$dep\([ ,(]\|$\)" || fail "Depends lacks $dep: $depends"
done
# Without Qt's own German texts the window's dialogs would speak English.
[ "$(field Recommends)" = qt6-translations-l10n ] ||
  fail "Recommends is '$(field Recommends)', not qt6-translations-l10n"

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x failed"
root=$scratch/root/usr
doc=$root/share/doc/schnittpunkt
for file in bin/schnittpunkt bin/schnittpunkt-cli lib/schnittpunkt/schnittpunkt-cli-plot \
            share/man/man1/schnittpunkt.1.gz share/man/man1/schnittpunkt-cli.1.gz \
            share/man/de/man1/schnittpunkt.1.gz share/man/de/man1/schnittpunkt-cli.1.gz \
            share/metainfo/io.github.schnittpunkt.schnittpunkt.metainfo.xml \
            share/doc/schnittpunkt/copyright share/doc/schnittpunkt/changelog.Debian.gz; do
  [ -f "$root/$file" ] || fail "/usr/$file is missing from the package"
done
ls "$root"/share/applications/*.desktop >/dev/null 2>&1 || fail "no .desktop entry in the package"
find "$root/share/icons" "$root/share/pixmaps" -type f 2>/dev/null | grep -q . ||
  fail "no icon in the package"

[ "$(head -n 1 "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in Debian's machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no MIT (Expat) licence"
gzip -dc "$doc/changelog.Debian.gz" >"$scratch/changelog" || fail "changelog.Debian.gz does not unpack"
newest=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) || fail "the changelog does not parse"
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, not $version"
signer=$(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer)
[ "$(field Maintainer)" = "$signer" ] ||
  fail "the package's maintainer is '$(field Maintainer)', the changelog's '$signer'"

# Hardened as dpkg-buildflags asks: relocations read-only (RELRO) and bound at start-up (NOW).
for binary in "$root/bin/schnittpunkt" "$root/bin/schnittpunkt-cli" \
              "$root/lib/schnittpunkt/schnittpunkt-cli-plot"; do
  program=${binary##*/}
  readelf -d "$binary" | grep -q 'R.*PATH' && fail "$program keeps a build RPATH"
  readelf -d "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "$program is not linked with -z now"
  readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program is not linked with -z relro"
  # a security fix of the C++ library reaches every program
  readelf -d "$binary" | grep -q 'NEEDED.*\[libstdc++\.so' || fail "$program does not link libstdc++ shared"
done

# Each man page renders without a warning of man or groff.
for page in "$root"/share/man/man1/*.1.gz "$root"/share/man/de/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "${page#"$root"/} renders with warnings: $warnings"
done

# Errors and warnings fail; pedantic and info notes do not.
appstreamcli validate-tree --no-net "$scratch/root" >"$scratch/appstream.log" 2>&1
appstream_status=$?
grep -q '^ *[EW]: ' "$scratch/appstream.log" &&
  fail "the AppStream data has errors or warnings: $(cat "$scratch/appstream.log")"
[ $appstream_status -eq 0 ] ||
  fail "appstreamcli validate-tree ended with status $appstream_status: $(cat "$scratch/appstream.log")"

sum=$("$root/bin/schnittpunkt-cli" eval "1+1") || fail "unpacked schnittpunkt-cli eval \"1+1\" failed"
[ "$sum" = 2 ] || fail "unpacked schnittpunkt-cli eval \"1+1\" printed '$sum'"
# plot runs in the private helper, found from the unpacked command.
"$root/bin/schnittpunkt-cli" plot --output "$scratch/plot.png" x >"$scratch/plot.log" 2>&1 ||
  fail "unpacked schnittpunkt-cli plot failed: $(cat "$scratch/plot.log")"
[ "$(head -c 4 "$scratch/plot.png" | tail -c 3)" = PNG ] ||
  fail "unpacked schnittpunkt-cli plot wrote no PNG"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$here/window_shows_plot.sh" "$root/bin/schnittpunkt" "$scratch" || exit 1
echo "package ok: $(field Package) $(field Version); Depends: $depends"
