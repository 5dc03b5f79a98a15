#!/usr/bin/env bash
# Builds what the DOS tests run, under the tests' build tree:
#   tests/dos/build.sh dos SOURCE OUT    GRAVDEMO.COM and DOSTEST.COM in OUT
#   tests/dos/build.sh i386 SOURCE OUT   the proof on i386 Linux in OUT
set -euo pipefail
kind=$1 source=$2 out=$3
case $kind in
dos) cmake -S "$source" -B "$out" --toolchain "$source/cmake/dos.cmake" -DGRAVDEMO_DOS_TESTS=ON >/dev/null ;;
i386) cmake -S "$source/tests/i386" -B "$out" --toolchain "$source/cmake/i686-linux-gnu.cmake" >/dev/null ;;
*) echo "unknown build $kind (dos or i386)" >&2; exit 2 ;;
esac
cmake --build "$out" -j "$(nproc)"
