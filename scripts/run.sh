#!/usr/bin/env bash
# Sets up, builds, starts the instrument simulator on a pseudo-terminal and
# starts Tavrin against it. Set TAVRIN_PORT to use a real instrument instead
# (for example TAVRIN_PORT=/dev/ttyUSB0); VKSIM_OPTIONS passes options to the
# simulator (for example VKSIM_OPTIONS="--model VK100 --records 40").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"

# Only what running needs: a few minutes on a fresh clone, where the tests
# and benchmarks would add half an hour.
TAVRIN_BUILD_TARGETS=running "$root/scripts/build.sh" "$build"

sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

port="${TAVRIN_PORT:-}"
if [ -z "$port" ]; then
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  # shellcheck disable=SC2086
  "$build/vksim" --model VK300 --records 12 ${VKSIM_OPTIONS:-} >"$fifo" &
  sim_pid=$!
  read -r port <"$fifo"
  rm -f "$fifo"
  echo "Instrument simulator on $port"
fi

if [ -x "$build/tavrin-setport" ]; then
  "$build/tavrin-setport" "$port"
fi
"$build/tavrin"
