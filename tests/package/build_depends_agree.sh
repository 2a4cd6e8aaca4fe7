#!/bin/sh
# debian/control's Build-Depends are the packages of tools/build-packages.txt (build-essential
# is implied there) and tools/test-packages.txt, each test package marked <!nocheck>, and
# debhelper-compat: so a package added for `make build` or `make test` is not forgotten in the
# package build, and none is left there that the tree no longer needs.
# Usage: build_depends_agree.sh SOURCE_DIR
set -u
source=$1
listed() { # LIST_FILE KIND: "name kind" lines
  grep -v '^#' "$source/tools/$1" | grep -v '^ *$' | grep -vx build-essential | sed "s/\$/ $2/"
}
expected=$( { listed build-packages.txt build; listed test-packages.txt test
              echo "debhelper-compat build"; } | sort)
declared=$(awk '/^Build-Depends:/ { field = 1; sub(/^Build-Depends:/, ""); print; next }
                field && /^[ \t]/ { print; next }
                { field = 0 }' "$source/debian/control" |
           tr '\n' ' ' | tr ',' '\n' |
           awk 'NF { print $1, (/<!nocheck>/ ? "test" : "build") }' | sort)
if [ "$expected" != "$declared" ]; then
  echo "FAILED: debian/control's Build-Depends and the tools/ lists differ (< lists, > control):"
  lists=$(mktemp)
  printf '%s\n' "$expected" >"$lists"
  printf '%s\n' "$declared" | diff "$lists" -
  rm -f "$lists"
  exit 1
fi
echo "Build-Depends agree: $(printf '%s\n' "$declared" | wc -l) packages"
