// Built into the helper only in a sanitized build.
//
// The office's type library keeps the type descriptions it builds for the
// life of the process; its own code has no frame pointers, so the quick
// stack walk of an allocation stops inside it and cannot show the type
// getter that the leak suppressions name. The full walk (from the unwind
// tables) can: the helper takes it, at a cost the helper's few allocations
// do not feel.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
