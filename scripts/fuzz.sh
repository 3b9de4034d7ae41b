#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each from its committed corpus in
# fuzz/corpus/ for a bounded time. Fails on any crash, leak, broken check
# or input that runs longer than 5 s.
#
#   scripts/fuzz.sh [SECONDS per target, default 60]
#
# The build folder is build-fuzz/ (TAVRIN_FUZZ_BUILD overrides it). An input
# that fails is left in <build>/fuzz-findings/<target>/; once the fault is
# fixed, commit it to fuzz/regressions/<target>/, where the normal test run
# (tst_fuzzcorpus) replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVRIN_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"

"$root/scripts/install-deps.sh"
source "$root/scripts/compiler-cache.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIN_FUZZ=ON -DTAVRIN_SANITIZE=ON -DTAVRIN_BENCHMARKS=OFF "${launcher[@]}"
cmake --build "$build" -j "$(nproc)" --target fuzzers

source "$root/tests/sanitizer/options.sh"
failed=()
for target in receive datafile adjdata settings; do
  work="$build/fuzz-work/$target"
  findings="$build/fuzz-findings/$target"
  log="$build/fuzz-findings/$target.log"
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$findings"
  # New inputs go to the scratch corpus; the committed ones are only read.
  seeds=("$root/fuzz/corpus/$target")
  [ -d "$root/fuzz/regressions/$target" ] && seeds+=("$root/fuzz/regressions/$target")
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}" \
      >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds} s, no finding"
  else
    echo "fuzz_$target FAILED; the input is in $findings/"
    grep -E -A40 'ERROR:|Broken:|==[0-9]+==' "$log" | head -60 || tail -40 "$log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
