# Sourced by the build scripts: the compiler cache, with paths taken relative
# to the checkout and the working folder left out of the key, so that a clean
# clone in another folder compiles from what this checkout already cached.
# The precompiled headers are cached too; their defines and time stamps need
# the sloppiness below to be hashed by content.
#   vkd_ccache ROOT  -> sets VKD_LAUNCHER (CMake arguments) and the cache's variables
vkd_ccache() {
  VKD_LAUNCHER=()
  command -v ccache >/dev/null || return 0
  export CCACHE_BASEDIR=$1 CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  # Three build folders (tests, sanitizers, benchmarks) of one checkout fit.
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
  VKD_LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}
