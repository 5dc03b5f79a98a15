#!/usr/bin/env bash
# The AppStream metadata as software centres read it: appstreamcli finds it
# valid, pedantic hints included (a hint fails nothing); its launchable is
# the desktop entry installed beside it, itself valid; and its screenshots
# are the README's pictures of this tree.
#   tests/metainfo.sh METAINFO DESKTOP_ENTRY SOURCE_DIR
set -euo pipefail
metainfo=$1 desktop=$2 source=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli: $metainfo"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
tag() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo"; }
id=$(tag id)
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo is not named after its ID $id"
[ "$(tag launchable)" = "$(basename "$desktop")" ] || fail "launchable $(tag launchable), desktop entry $desktop"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry's icon is not named $id"
images=$(tag image)
[ -n "$images" ] || fail "no screenshot"
for url in $images; do
  [ -f "$source/doc/${url##*/doc/}" ] || fail "screenshot $url is none of the pictures in doc/"
done
echo "$id: valid, launchable $(tag launchable), screenshots ${images//$'\n'/ }"
