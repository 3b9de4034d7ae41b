# Sanitizer run-time options for the sanitized test run and the fuzzers;
# sourced by scripts/test-sanitized.sh and scripts/fuzz.sh.
sanitizer_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Memory errors and leaks end the process with a report; a leak report
# makes the exit code non-zero, which fails the test.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$sanitizer_dir/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Undefined behaviour stops the program (it is also built with
# -fno-sanitize-recover) and says where it came from.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
