#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tavrin in the given
# build folder (default: build/). Extra arguments go to CMake's configure step.
# TAVRIN_BUILD_TARGETS=running builds only what running the program needs
# (the program, its spreadsheet helper, the port tool, the simulator, the
# translations and the data beside them); without it everything is built,
# the tests and the benchmarks included.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true

"$root/scripts/install-deps.sh"
source "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" "$@"
targets=()
if [ "${TAVRIN_BUILD_TARGETS:-}" = running ]; then
  targets=(tavrin tavrin-setport vksim stage_data tavrin_lrelease)
  # The helper exists only where the office's SDK was found.
  grep -q '^tavrin-sheet:' <(ninja -C "$build" -t targets all 2>/dev/null) && targets+=(tavrin-sheet)
  cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build" -j "$(nproc)"
fi
