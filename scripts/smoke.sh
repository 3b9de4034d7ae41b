#!/usr/bin/env bash
# Smoke run of the built program: under a virtual X server, with the
# accessibility bridge on, against the simulated VK300, tests/smoke/ clicks
# through every command as a user would and answers every dialog. At the end
# the program must still run with its table intact.
#
#   scripts/smoke.sh [BUILD_DIR]      (BUILD_DIR defaults to build/)
#
# The program runs from a scratch copy of its folder, so the settings and
# data beside the real build are never touched. On failure the reason, the
# program's and the simulator's output and a screenshot are kept in the
# scratch folder, which is then left in place and named.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"

for f in tavrin tavrin-setport tavrin-sheet vksim; do
  [ -x "$build/$f" ] || { echo "smoke: $build/$f is missing; build the program first" >&2; exit 2; }
done
for tool in xvfb-run dbus-run-session xdotool import /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

# Inside the virtual display and the private session bus: the part below.
if [ "${TAVRIN_SMOKE_INSIDE:-}" != 1 ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/tavrin-smoke.XXXXXX")"
  export TAVRIN_SMOKE_INSIDE=1 TAVRIN_SMOKE_WORK="$work" TAVRIN_SMOKE_BUILD="$build"
  start=$(date +%s)
  status=0
  # The whole run must stay well under CI's patience even when it hangs.
  timeout --kill-after=10 240 \
    xvfb-run -a -s "-screen 0 1366x768x24 -dpi 96 -nolisten tcp" \
    dbus-run-session -- "$0" "$build" >"$work/run.log" 2>&1 || status=$?
  cat "$work/run.log"
  echo "smoke: $(( $(date +%s) - start )) s in all"
  if [ "$status" -ne 0 ]; then
    [ "$status" -eq 124 ] && echo "smoke: FAILED: the run took longer than 240 s" >&2
    echo "smoke: FAILED (exit $status); kept for inspection: $work" >&2
    for f in "$work/screen.png" "$work/tavrin.out" "$work/vksim.out"; do
      [ -e "$f" ] && echo "smoke:   $f" >&2
    done
    exit 1
  fi
  rm -rf "$work"
  exit 0
fi

work="$TAVRIN_SMOKE_WORK"
build="$TAVRIN_SMOKE_BUILD"
program="$work/program"
mkdir -p "$program"
cp -a "$build/tavrin" "$build/tavrin-setport" "$build/tavrin-sheet" "$build/data" \
  "$build/Template" "$program/"
rm -f "$program/data/data.mdb" "$program/data/AdjData.ini" "$program/data/tavrin.lock"

sim_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The serial of the machine's first physical drive, as the program reads it
# for its factory-machine check (the first disk in name order that reports
# one); empty when there is none.
drive_serial() {
  local disk name s f
  for disk in /sys/block/*; do
    name="${disk##*/}"
    case "$name" in loop* | ram* | zram* | dm-* | md* | sr*) continue ;; esac
    [ "$(cat "$disk/removable" 2>/dev/null)" = 1 ] && continue
    for f in "$disk/serial" "$disk/device/serial"; do
      s="$(tr -d '\000' <"$f" 2>/dev/null | sed 's/^[[:space:]]*//;s/[[:space:]]*$//')" || true
      [ -n "$s" ] && { printf '%s' "$s"; return; }
    done
    if [[ "$name" =~ ^(nvme[0-9]+)n[0-9]+$ ]]; then
      s="$(tr -d '\000' <"/sys/class/nvme/${BASH_REMATCH[1]}/serial" 2>/dev/null |
        sed 's/^[[:space:]]*//;s/[[:space:]]*$//')" || true
      [ -n "$s" ] && { printf '%s' "$s"; return; }
    fi
  done
}
factory=()
serial="$(drive_serial)"
export COMPUTERNAME=tavrin-smoke
if [ -n "$serial" ] && [[ "$serial" != *'"'* ]]; then
  # This machine counts as a factory machine for the copy, so that the
  # factory menu is tried as well.
  sed -i "s/^size=0\$/size=1\n1\\\\DriveSerial=\"$serial\"\n1\\\\ComputerName=$COMPUTERNAME/" \
    "$program/data/install.ini"
  factory=(--factory)
fi

# The simulated instrument on a pseudo-terminal, as scripts/run.sh starts it.
fifo="$work/port.fifo"
mkfifo "$fifo"
"$build/vksim" --model VK300 --records 12 --log "$work/frames.log" >"$fifo" 2>"$work/vksim.out" &
sim_pid=$!
read -r port <"$fifo"
rm -f "$fifo"
echo "Instrument simulator on $port"
"$program/tavrin-setport" "$port"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Qt's own file and printer dialogs, the same on every desktop.
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP NO_AT_BRIDGE
export HOME="$work/home" # LibreOffice and Qt keep their per-user files here
mkdir -p "$HOME"

"$program/tavrin" >"$work/tavrin.out" 2>&1 &
app_pid=$!
status=0
/usr/bin/python3 "$root/tests/smoke/smoke_run.py" "$app_pid" "$work" "$work/screen.png" \
  "${factory[@]}" || status=$?
if ! kill -0 "$app_pid" 2>/dev/null; then
  wait "$app_pid" || echo "smoke: the program ended with status $?" >&2
  app_pid=
  status=1
fi
if [ "$status" -ne 0 ]; then
  [ -e "$work/screen.png" ] || import -window root "$work/screen.png" || true
  echo "--- program output (tail)"
  tail -n 30 "$work/tavrin.out" || true
  echo "--- simulator output (tail)"
  tail -n 10 "$work/vksim.out" || true
fi
exit "$status"
