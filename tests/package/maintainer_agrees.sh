#!/bin/sh
# The maintainer is the Maintainer line of debian/control; every entry of debian/changelog is
# signed with the same name and address.
# Usage: maintainer_agrees.sh SOURCE_DIR
set -u
source=$1
maintainer=$(sed -n 's/^Maintainer: //p' "$source/debian/control")
[ -n "$maintainer" ] || { echo "FAILED: debian/control has no Maintainer line"; exit 1; }
others=$(sed -n 's/^ -- \(.*>\)  .*$/\1/p' "$source/debian/changelog" | grep -vxF "$maintainer")
[ -z "$others" ] || {
  echo "FAILED: debian/changelog is signed by '$others', debian/control names '$maintainer'"
  exit 1
}
echo "maintainer: $maintainer"
