#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tavrin in the given
# build folder (default: build/). Extra arguments go to CMake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true

"$root/scripts/install-deps.sh"
source "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" "$@"
cmake --build "$build" -j "$(nproc)"
