#!/usr/bin/env bash
# Sets up, builds from scratch in build-tests/ and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVRIN_TEST_BUILD:-$root/build-tests}"

rm -rf "$build"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"

source "$root/scripts/headless-env.sh"
cd "$build"
ctest --output-on-failure --timeout 600 -j 2
