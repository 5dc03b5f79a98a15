#!/usr/bin/env bash
# gravdemo.exe as built: one 64-bit file importing only Windows' own DLLs
# (no C++ runtime, GCC or threads DLL beside it), carrying the program's
# icon and a version resource with the project's version.
#   tests/windows/exe.sh EXE VERSION
set -euo pipefail
exe=$1 version=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
windows_own="ADVAPI32.dll GDI32.dll KERNEL32.dll msvcrt.dll USER32.dll WINMM.dll"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p')
[ -n "$imports" ] || fail "no imports found in $exe"
for dll in $imports; do
  [[ " $windows_own " == *" $dll "* ]] || fail "$exe imports $dll, not one of Windows' own"
done
echo "imports: $(echo "$imports" | tr '\n' ' ')"
[[ $(x86_64-w64-mingw32-objdump -f "$exe") == *"file format pei-x86-64"* ]] || fail "$exe is not 64-bit"
resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
for want in "1 14 /* RT_GROUP_ICON */" "1 24 /* RT_MANIFEST */" "VALUE \"ProductVersion\", \"$version\"" "VALUE \"FileVersion\", \"$version\""; do
  [[ $resources == *"$want"* ]] || fail "no $want in the exe's resources"
done
echo "resources: the icon, the manifest, version $version"
