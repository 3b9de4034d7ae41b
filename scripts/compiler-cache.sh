# Sourced by the build scripts: with ccache installed, a rebuild of the same
# sources (another build folder, the next CI run on this machine) comes from
# the compiler cache. Sets `launcher` to the CMake arguments that use it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths inside the checkout count relative to it, and the build folder
  # does not count, so clones and build folders share the cache (debug
  # information may then name the folder of the first build).
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
