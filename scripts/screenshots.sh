#!/usr/bin/env bash
# Pictures of the main window for looking at its layout and chart: the
# window at 1366x768 and 1920x1080 with 0, 12 and 45 table rows, drawn under
# Xvfb by tests/mainwindow/mainform_snapshot.
#
#   scripts/screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
#
# BUILD_DIR defaults to build/, OUTPUT_DIR to BUILD_DIR/screenshots. Also
# the restored window (its design size) on the larger screen, and the whole
# screen as the X server shows it (ImageMagick's import) when installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$build/screenshots}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja
fi
cmake --build "$build" --target mainform_snapshot
mkdir -p "$out"

for screen in 1366x768 1920x1080; do
  for rows in 0 12 45; do
    png="$out/mainform-$screen-$rows.png"
    xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" \
      "$build/tests/mainform_snapshot" "$rows" "$png"
  done
done

xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" \
  "$build/tests/mainform_snapshot" --restored 12 "$out/mainform-restored-12.png"

if command -v import >/dev/null; then
  # The same window as the X server shows it, decorations of no window
  # manager included.
  xvfb-run -a -s "-screen 0 1366x768x24 -dpi 96" bash -c \
    "\"$build/tests/mainform_snapshot\" 45 \"$out/window.png\" 3000 & sleep 2; \
     import -window root \"$out/screen-1366x768-45.png\"; wait"
fi
echo "Pictures in $out"
