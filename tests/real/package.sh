#!/usr/bin/env bash
# The Debian package as a user gets it: scripts/package builds it (lintian
# must find no error), dpkg -i installs it on this machine, the installed
# program runs on a virtual X server, with the class its desktop entry names
# and the installed icon, until a key ends it with status 0; the man page
# (showing the package's version), the AppStream metadata and the desktop
# entry it launches are where they belong, and dpkg -r takes it all away
# again. Skipped (status 77) where it cannot install: not root and no sudo
# without a password, or a gravdemo from elsewhere already there, which it
# must not replace.
. "$(dirname "$0")/../../support/real.sh"

skip() {
  echo "SKIPPED: $*"
  exit 77
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || skip "installing a package needs root, or sudo without a password"
  as_root=(sudo -n)
fi
need dpkg dpkg-deb dpkg-query flock man desktop-file-validate appstreamcli xprop

# Test runs of other work trees on this machine install the same package,
# whatever their TMPDIR.
exec 9>/tmp/gravdemo-package-test.lock
flock -w 240 9 || fail "another package test held the lock for 4 minutes"

installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' gravdemo 2>/dev/null)" = installed ]; }
known() { dpkg-query -W gravdemo >/dev/null 2>&1; }
if known; then
  skip "gravdemo $(dpkg-query -W -f='${Version} (${db:Status-Abbrev})' gravdemo) is already known to dpkg here; the test will not replace it"
fi

deb=$("$(dirname "$0")/../../scripts/package" 2>"$work/package.log" | tail -n1) ||
  { cat "$work/package.log" >&2; fail "scripts/package failed"; }
echo "built $deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' >"$work/files"
while read -r f; do
  [ ! -e "$f" ] || skip "$f is already there, from no package: installing would overwrite it"
done <"$work/files"

remove() {
  if installed; then "${as_root[@]}" dpkg -r gravdemo >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2; fi
}
trap 'remove; cleanup' EXIT
"${as_root[@]}" dpkg -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg -i failed"; }
installed || fail "dpkg -i did not leave gravdemo installed"
echo "installed: $(wc -l <"$work/files") files"

# Software centres find gravdemo by its AppStream metadata, and start it
# through the desktop entry that names.
metainfo=$(grep -x '/usr/share/metainfo/.*\.metainfo\.xml' "$work/files") || fail "the package has no AppStream metadata"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli: $metainfo"
desktop=/usr/share/applications/$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
# The desktop entry starts a program of the package's from a directory of
# Debian's default PATH for users (a copy in /usr/local would come first,
# but that is the machine's, not the package's).
key() { sed -n "s/^$1=//p" "$desktop"; }
program=""
for dir in /usr/local/bin /usr/bin /bin /usr/local/games /usr/games; do
  if grep -qx "$dir/$(key Exec)" "$work/files"; then
    program=$dir/$(key Exec)
    break
  fi
done
[ -n "$program" ] || fail "Exec=$(key Exec) is none of the package's programs on a user's PATH"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$(key Icon).png" ] ||
    fail "no $size x $size icon named $(key Icon)"
done
page=$(man -w gravdemo) || fail "man -w gravdemo finds no page"
[ "$page" = /usr/share/man/man6/gravdemo.6.gz ] || fail "man -w gravdemo: $page"
version=$(dpkg-query -W -f='${Version}' gravdemo)
manual=$(MANWIDTH=80 man gravdemo 2>&1)
[[ $manual == *'gravity demonstration of 63 bodies'* ]] || fail "man gravdemo does not show the page"
[[ $manual == *"gravdemo $version"* ]] || fail "man gravdemo does not show version $version"
echo "metadata $metainfo valid, desktop entry $desktop valid, Exec=$program, icons in every size, man page $page of version $version"

x_start 800x600
GRAVDEMO=$program gd_start
gd_window
class=$(xprop -id "$win" WM_CLASS)
[[ $class == *"\"$(key StartupWMClass)\"" ]] ||
  fail "the window's $class does not end in StartupWMClass=$(key StartupWMClass)"
"$WINDOW_TOOL" icon "$win" "/usr/share/icons/hicolor/64x64/apps/$(key Icon).png"
gd_alive_after 0.3 "opening its window"
gd_end_by_key "the installed program"
echo "the installed program ran, window $class, a key ended it with status 0"

"${as_root[@]}" dpkg -r gravdemo >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg -r failed"; }
! known || fail "after dpkg -r dpkg still knows gravdemo: $(dpkg-query -W -f='${db:Status-Abbrev}' gravdemo)"
while read -r f; do
  [ ! -e "$f" ] || fail "dpkg -r left $f"
done <"$work/files"
echo "removed: dpkg knows no gravdemo, none of its files is left"
