#!/usr/bin/env bash
# Cross-compiles the Windows side of velmora with mingw-w64 and runs its tests under wine on a virtual display.
# Usage: run_under_wine.sh <source folder> <build folder> [cmake]
set -euo pipefail
source_dir=$1
binary_dir=$2
cmake=${3:-cmake}

"$cmake" -S "$source_dir/tests/host/win32" -B "$binary_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/host/win32/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
"$cmake" --build "$binary_dir" -j 4

# Debian's wine64 package puts its loader outside PATH unless the wine wrapper package is installed.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# A prefix of our own inside the build folder; no Mono or Gecko prompts (there is no network to fetch them).
export WINEPREFIX="$binary_dir/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "run_under_wine: creating the wine prefix (once; this takes a while)"
  xvfb-run -a "$wine" wineboot --init
  "$wineserver" -w
fi

# A screen larger than the biggest window the tests open (1920 x 1080 at 144 DPI), so that nothing is clamped.
status=0
xvfb-run -a -s "-screen 0 2560x1600x24" "$wine" "$binary_dir/win32_tests.exe" || status=$?
"$wineserver" -w
exit "$status"
