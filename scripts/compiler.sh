# Sourced by the build scripts. A new Debug build folder (the tests', the sanitizers') is configured
# with clang, which compiles the kit about a third faster than GCC; a new folder of any other type
# (the kit as it ships, the benchmarks) with the default compiler, GCC, whose code paints the key
# editor's notes faster. $CC and $CXX choose another; a folder configured before keeps its compiler.
if [[ "${OV_BUILD_TYPE:-Debug}" == Debug ]]; then
  export CC="${CC:-clang}" CXX="${CXX:-clang++}"
fi
