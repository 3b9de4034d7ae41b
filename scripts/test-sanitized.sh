#!/usr/bin/env bash
# Builds the program and the whole test suite with AddressSanitizer (leak
# checking included) and UndefinedBehaviorSanitizer, and runs every test
# under them. A memory error, a leak or undefined behaviour fails the test
# in which it happens.
#
#   scripts/test-sanitized.sh [extra CMake arguments]
#
# The build folder is build-asan/ (TAVRIN_ASAN_BUILD overrides it). Leaks
# inside system libraries (Qt's plug-ins, fontconfig, ...) are suppressed by
# tests/sanitizer/lsan.supp; ours never are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVRIN_ASAN_BUILD:-$root/build-asan}"

"$root/scripts/install-deps.sh"
source "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIN_SANITIZE=ON -DTAVRIN_BENCHMARKS=OFF "${launcher[@]}" "$@"
cmake --build "$build" -j "$(nproc)"

source "$root/tests/sanitizer/options.sh"
source "$root/scripts/headless-env.sh"
cd "$build"
# The sanitized programs run two to three times slower than the plain ones.
ctest --output-on-failure --timeout 900 -j 2
